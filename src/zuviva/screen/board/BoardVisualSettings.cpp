#include "zuviva/screen/board/BoardVisualSettings.h"

#include "core/config/InitParams.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace zuviva {

BoardVisualSettings BoardVisualSettings::FromXml(const pugi::xml_node& element) {
    BoardVisualSettings settings;
    for (const auto& look : element.children("look"))
        settings.Settings.push_back({.BoardElements = look.attribute("BoardElements").as_string(),
                                     .BoardFrame = look.attribute("BoardFrame").as_string(),
                                     .BoardMaterial = look.attribute("BoardMaterial").as_string()});
    return settings;
}

const BoardVisualSettings& BoardVisualSettings::Shipped() {
    // Read before the app starts: the view root counts the looks when it chooses a table's board.
    static const BoardVisualSettings looks = [] {
        try {
            auto shipped = FromXml(InitParams::LoadFromContent().Section("boardVisualSettings"));
            if (!shipped.Settings.empty())
                return shipped;
            engine::LogError("The start-up settings list no board looks; the board shows its bare surface");
        } catch (const std::exception& error) {
            engine::LogError("The board looks could not be read: {}", error.what());
        }
        // One bare look, so that every board id still has one to fall back on.
        return BoardVisualSettings{.Settings = {BoardVisualAssets{}}};
    }();
    return looks;
}

const TilesLayoutByNumberOfTiles::TilesLayoutSettings*
TilesLayoutByNumberOfTiles::Find(std::span<const TilesLayoutByNumberOfTiles> entries, int numberOfTiles) {
    const auto entry = std::ranges::find(entries, numberOfTiles, &TilesLayoutByNumberOfTiles::NumberOfTiles);
    return entry == entries.end() ? nullptr : &entry->DiffDetails;
}

} // namespace zuviva
