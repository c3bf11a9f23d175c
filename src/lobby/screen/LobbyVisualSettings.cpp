/*
 * Loads the lobby's art settings and turns their raw strings into what the views draw. Load reads
 * the template through the shared settings loader. GetVariantSpriteByType parses the variant list
 * on each call, while RoomVisuals parses the room list once and keeps the result.
 */
#include "lobby/screen/LobbyVisualSettings.h"

#include "core/app/Bg.h"
#include "engine/scene/Node.h"
#include "lobby/screen/LobbyTableView.h"
#include "ui/ContentLists.h"
#include "ui/assets/SettingsTemplate.h"
#include "zuviva/match/model/rules/Helper.h"

#include <fmt/format.h>

namespace zuviva {

void LobbyVisualSettings::Describe(engine::ComponentDescription<LobbyVisualSettings>& description) {
    using S = LobbyVisualSettings;
    description.Required("_variantImages", &S::_variantImages)
        .Required("RoomVisuals", &S::_roomVisuals)
        .Field("DelayBetweenTablesUpdateAnimationInMS", &S::_delayBetweenTablesUpdateAnimationInMS);
}

std::shared_ptr<const LobbyVisualSettings> LobbyVisualSettings::Load(std::string_view name) {
    return LoadSettingsTemplate<LobbyVisualSettings>(name, "lobby art settings", "LobbyVisualSettings");
}

std::string LobbyVisualSettings::GetVariantSpriteByType(ZuvivaGameVariant variant) const {
    const auto pictures = LobbyTableView::ParseVariantSprites(_variantImages);
    const auto found = pictures.find(variant);
    // A variant without an entry, with an empty list or with a blank first name is treated alike:
    // reported, then answered with an empty name.
    if (found == pictures.end() || found->second.empty() || found->second.front().empty()) {
        Bg::ReportError(
            fmt::format("Could not fetch sprite for variant: {}", Helper::GetFormattedGameVariantName(variant)));
        return {};
    }
    return found->second.front();
}

const std::vector<LobbyVisualSettings::LobbyRoomVisualData>& LobbyVisualSettings::RoomVisuals() const {
    // An empty cache means not yet parsed, so settings that list no rooms are parsed again on each
    // call.
    if (_rooms.empty())
        _rooms = ParseRoomVisuals(_roomVisuals);
    return _rooms;
}

std::vector<LobbyVisualSettings::LobbyRoomVisualData> LobbyVisualSettings::ParseRoomVisuals(std::string_view text) {
    std::vector<LobbyRoomVisualData> rooms;
    for (const std::string& entry : ContentLists::Split(text, ';')) {
        // The first equals sign divides the entry: "a=B=C" gives background "a" and title "B=C".
        // Without one the whole entry is the background and the title stays empty.
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            rooms.push_back({entry, {}});
        else
            rooms.push_back(
                {ContentLists::Trim(entry.substr(0, equals)), ContentLists::Trim(entry.substr(equals + 1))});
    }
    return rooms;
}

} // namespace zuviva
