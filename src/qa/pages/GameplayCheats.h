#pragma once

#include "qa/CheatOptions.h"

#include "comms/codec/MMessage.h"
#include "engine/async/Task.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// The cheats of a running match: the test server bends the match ("X3"), and the rest works on the screen alone: a
/// preset or typed board, a tile for the hand, a tile material, a title. The features' values and actions join those
/// of "QA".
class GameplayCheats final : public CheatGroup {
public:
    // The cheat type, the second item of "X3".
    static constexpr int CHEAT_TYPE_WIN_ROUND = 0;
    static constexpr int CHEAT_TYPE_WIN_GAME_ZUVIVA = 1;
    static constexpr int CHEAT_TYPE_WIN_GAME_TARGET = 2;
    static constexpr int CHEAT_TYPE_LOSE_ROUND = 3;
    static constexpr int CHEAT_TYPE_LOSE_GAME_ZUVIVA = 4;
    static constexpr int CHEAT_TYPE_LOSE_GAME_TARGET = 5;
    static constexpr int CHEAT_TYPE_UPDATE_POINTS = 6;
    static constexpr int CHEAT_TYPE_POINTS_GAP_WIN = 7;
    static constexpr int CHEAT_TYPE_POINTS_GAP_LOSE = 8;
    static constexpr int CHEAT_REPLACE_HAND_TILE_WITH_JOKER = 9;
    static constexpr int CHEAT_REPLACE_NEXT_BONEYARD_TILE_WITH_JOKER = 10;
    static constexpr int CHEAT_REPLACE_OPPONENT_TILE_WITH_JOKER = 11;
    static constexpr int CHEAT_OPPONENT_RESIGN = 12;

    /// The boards that "Zuviva Tree Presets" lays, in the board text form.
    static constexpr std::array<std::string_view, 8> TREE_PRESETS{
        "26L(19L(14L(25FL(21L(10FL(12L(17FL(16L(22FL(27L(24)))))))))))R(23FR(5R(8R(13R(11FR(1FR(15R(20R(18FR(6FR(0R("
        "3))))))))))))",
        "25L(19FL(20))R(23FR(17R(15FR(3))))",
        "18L(9L(8L(23FL(25L(19FL(20L(26FL(24L(13FL(11L(7FL(6L(1F)))))))))))))R(17FR(4FR(22R(21FR(3R(5R(12R(10FR(0R("
        "15R(16FR(2))))))))))))",
        "20SL(19L(25FL(21L(6FL(13FL(14L(10L(0L(3FL(8F))))))))))R(26R(22FR(11R(12FR(5R(17R(18FR(9R(7FR(2))))))))))",
        "20SL(17L(23FL(26)))R(15FR(3R(12R(13FR(9R(24))))))U(16L(11FL(19F)))D(18FR(6FR(21R(25F))))",
        "27SL(23L(12FL(10L(15FL(20L(17L(8F)))))))R(25FR(19R(16FR(7))))U(22)D(21FR(0))",
        "2SL(11FL(14L(19F)))R(1FR(10R(13FR(7FR(16R(20R(17FR(5))))))))D(22R(23FR(3FR(6R(18R(15FR(21R(24F))))))))",
        "25R(24FR(9SR(8F)))",
    };
    /// The tile materials that "Tile Skin" picks, by number: "Tile Material_" and the number.
    static constexpr std::string_view TILE_MATERIAL_TEMPLATE = "zuviva/screen/tile/tile_material_{}";
    static constexpr int MAX_TILE_SKIN = 4;

    /// The "X3" request for the running match: its game id and the cheat type; none without a match.
    static std::optional<MMessage> CreateCheatCommand(int cheatType);

    int TileSkin() const { return _tileSkin; }
    std::uint32_t TreeIndex() const { return _treeIndex; }
    const std::string& TreeAsString() const { return _treeAsString; }

    /// Lays preset `index`; an index past the presets changes nothing.
    void SetTreeIndex(std::uint32_t index);
    /// Lays the typed board; a text that does not read is logged and leaves the board as it was.
    void SetTreeAsString(std::string text);
    void SetTileSkin(int skin);

protected:
    void OnCreated() override;

private:
    void SendGameplayCheatCommand(int cheatType);
    void SendGameplayCheatCommand(int cheatType, std::int64_t first, std::optional<std::int64_t> second = {});
    /// Reads the board into the match's model and lays it on the screen; false, and nothing changed, when the text
    /// does not read or there is no match to lay it on.
    bool LayBoard(std::string_view text);
    engine::Task<> AddTileToPlayerHand();
    void ApplyTileSkin(int skin);
    void ShowTitle();

    int _tileSkin = 0;
    std::uint32_t _playerPoints = 0;
    std::uint32_t _opponentPoints = 0;
    std::uint32_t _gapPoints = 0;
    std::string _tileToAdd;
    std::uint32_t _treeIndex = 0;
    std::string _treeAsString;
    int _titleType = 0;
};

} // namespace zuviva
