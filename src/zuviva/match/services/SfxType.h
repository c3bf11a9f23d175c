#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zuviva {

/// The game's own sound effects. Each plays the mixer's sound group of exactly its name; a feature's effects are
/// named by the feature (`AudioController::AddSounds`).
enum class SfxType {
    Tile_Drop = 0,
    Paging_Between_Rooms,
    Lobby_Table_Flip_Variant,
    Boneyard_Close,
    Boneyard_Drag,
    Boneyard_Open,
    Boneyard_Tile_Taken,
    Game_Won,
    Game_Lost,
    Global_Timer_Start,
    Global_Timer_End,
    Global_Timer_10_Sec,
    Mid_Game_Score,
    Tiles_Deal,
    Opponent_Found,
    VS_Opponent,
    Final_Tile,
    Target_Reached,
    Player_Blocked,
    Round_Lost,
    Round_Won,
    Round_Blocked,
    End_Round_Board_Clearance,
    Game_End_Score,
    Coins_Added,
    Store_Open,
    Start_Game_Clicked,
    Coins_Appear,
    Spinner_Tile,
    IMS_Popup
};

/// The sound group that plays the effect.
constexpr std::string_view GroupName(SfxType type) {
    constexpr std::array<std::string_view, 30> names{
        "Tile_Drop",
        "Paging_Between_Rooms",
        "Lobby_Table_Flip_Variant",
        "Boneyard_Close",
        "Boneyard_Drag",
        "Boneyard_Open",
        "Boneyard_Tile_Taken",
        "Game_Won",
        "Game_Lost",
        "Global_Timer_Start",
        "Global_Timer_End",
        "Global_Timer_10_Sec",
        "Mid_Game_Score",
        "Tiles_Deal",
        "Opponent_Found",
        "VS_Opponent",
        "Final_Tile",
        "Target_Reached",
        "Player_Blocked",
        "Round_Lost",
        "Round_Won",
        "Round_Blocked",
        "End_Round_Board_Clearance",
        "Game_End_Score",
        "Coins_Added",
        "Store_Open",
        "Start_Game_Clicked",
        "Coins_Appear",
        "Spinner_Tile",
        "IMS_Popup",
    };
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : std::string_view{};
}

/// The effect whose sound group is `name`, as clips and popups name their sounds.
constexpr std::optional<SfxType> SfxByName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(SfxType::IMS_Popup); ++i)
        if (GroupName(static_cast<SfxType>(i)) == name)
            return static_cast<SfxType>(i);
    return std::nullopt;
}

} // namespace zuviva
