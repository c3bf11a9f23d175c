#include "zuviva/screen/board/BoardVisualSettings.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace zuviva {

namespace {

constexpr int DEFAULT_BOARD_ID = 1;

} // namespace

int BoardVisualSettings::ChooseBoardId(int boardId) const {
    if (boardId >= 1 && boardId <= static_cast<int>(Settings.size()))
        return boardId;

    engine::LogError("Could not find board visual settings for board id {}", boardId);
    return DEFAULT_BOARD_ID;
}

const BoardVisualSettings& BoardVisualSettings::Shipped() {
    static const BoardVisualSettings looks{.Settings = {{.BoardElements = "zuviva/screen/board/green_elements",
                                                         .BoardFrame = "zuviva/screen/board/oak_frame",
                                                         .BoardMaterial = "zuviva/screen/board/felt_green"},
                                                        {.BoardElements = "zuviva/screen/board/blue_elements",
                                                         .BoardFrame = "zuviva/screen/board/walnut_frame",
                                                         .BoardMaterial = "zuviva/screen/board/felt_blue"}}};
    return looks;
}

const TilesLayoutByNumberOfTiles::TilesLayoutSettings*
TilesLayoutByNumberOfTiles::Find(std::span<const TilesLayoutByNumberOfTiles> entries, int numberOfTiles) {
    const auto entry = std::ranges::find(entries, numberOfTiles, &TilesLayoutByNumberOfTiles::NumberOfTiles);
    return entry == entries.end() ? nullptr : &entry->DiffDetails;
}

} // namespace zuviva
