/*
 * Fills the options panel's gameplay group with rows that bend a running match. Server cheats pass
 * through CreateCheatCommand, which binds them to the current game's id, and may carry point
 * values; the DEV rows work on the local model and screen instead. Value rows write fields that
 * the action rows read when they are triggered, so a value has to be set before its action.
 * Actions that need a match log a warning and stop when there is none.
 */
#include "qa/pages/GameplayCheats.h"

#include "assets/skins/TileMaterialAsset.h"
#include "assets/skins/TileSkinsController.h"
#include "assets/skins/TileSkinsModel.h"
#include "comms/codec/BgMessages.h"
#include "comms/commands/CheatCommands.h"
#include "comms/models/game/GameModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/log/Log.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/hud/banners/ZuvivaTitle.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace zuviva {
namespace {

// Null when the screen is gone and also when the current one is not a match screen, so callers
// need only one check.
std::shared_ptr<ZuvivaGameScreen> Screen() {
    return std::dynamic_pointer_cast<ZuvivaGameScreen>(Bg::V().gameScreen.lock());
}

// The names keep the enum table's order. The choice row stores an index into this list and
// ShowTitle looks it up in a fresh one, so both have to come from here.
std::vector<std::string> TitleNames() {
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::EnumNames<TitleType>::values)
        names.emplace_back(name);
    return names;
}

} // namespace

std::optional<MMessage> GameplayCheats::CreateCheatCommand(int cheatType) {
    const auto& game = Bg::M().game;
    // A game model may exist without a match; an id of 0 counts as none, and no command is made
    // for it.
    if (!game || game->GameId == 0) {
        engine::LogWarning("Gameplay cheat {}: there is no match to bend", cheatType);
        return std::nullopt;
    }
    return GameplayCheatCommand::Create(game->GameId, cheatType);
}

void GameplayCheats::OnCreated() {
    CheatGroup::OnCreated();
    MakeFeatureParts(&FeatureCheats::match);
    AddInt(
        "TileSkin", "Tile Skin", [this] { return _tileSkin; }, [this](std::int64_t v) { SetTileSkin(int(v)); })
        .Range(0, MAX_TILE_SKIN);

    // Both callbacks keep a reference to the value, so it has to live as long as the row. The
    // fields of this group do; a local variable passed here would not.
    auto points = [this](std::string name, std::uint32_t& value) {
        // The upper limit is the largest 32-bit unsigned number, so the cast in the setter loses
        // nothing within the range.
        AddInt(
            std::move(name), "QA", [&value] { return std::int64_t{value}; },
            [&value](std::int64_t v) { value = static_cast<std::uint32_t>(v); })
            .Range(0, 4294967295.0);
    };
    points("PlayerPoints", _playerPoints);
    points("OpponentPoints", _opponentPoints);
    points("GapPoints", _gapPoints);
    AddFeatureRows(CheatPlace::MatchValues);

    struct Plain {
        const char* name;
        const char* category;
        const char* display;
        int type;
    };
    static constexpr Plain PLAIN[] = {
        {"WinRound", "QA", "Win Round", CHEAT_TYPE_WIN_ROUND},
        {"WinGameByZuviva", "QA", "Win Game By Zuviva", CHEAT_TYPE_WIN_GAME_ZUVIVA},
        {"WinGameByTarget", "QA", "Win Game By Target", CHEAT_TYPE_WIN_GAME_TARGET},
        {"LoseRound", "QA", "Lose Round", CHEAT_TYPE_LOSE_ROUND},
        {"LoseGameByZuviva", "QA", "Lose Game By Zuviva", CHEAT_TYPE_LOSE_GAME_ZUVIVA},
        {"LoseGameByTarget", "QA", "Lose Game By Target", CHEAT_TYPE_LOSE_GAME_TARGET},
    };
    // The type is copied into each callback, so every button keeps its own cheat after the loop
    // has moved on.
    for (const Plain& cheat : PLAIN)
        AddAction(cheat.name, cheat.category, [this, type = cheat.type] {
            SendGameplayCheatCommand(type);
        }).Display(cheat.display);
    AddAction("UpdatePoints", "QA", [this] {
        // The points are read at the click, not when the row is made. The player's go first and
        // the opponent's second.
        SendGameplayCheatCommand(CHEAT_TYPE_UPDATE_POINTS, _playerPoints, _opponentPoints);
    }).Display("Update Points");
    AddAction("UpdateGapPointsPlayerWin", "QA", [this] {
        // The gap cheats send a single number; whether the player wins or loses by it lies in the
        // cheat type alone.
        SendGameplayCheatCommand(CHEAT_TYPE_POINTS_GAP_WIN, _gapPoints);
    }).Display("Update Gap Points - Player Win");
    AddAction("UpdateGapPointsPlayerLose", "QA", [this] {
        SendGameplayCheatCommand(CHEAT_TYPE_POINTS_GAP_LOSE, _gapPoints);
    }).Display("Update Gap Points - Player Lose");
    AddFeatureRows(CheatPlace::MatchActions);
    AddAction("OpponentResign", "QA", [this] {
        SendGameplayCheatCommand(CHEAT_OPPONENT_RESIGN);
    }).Display("Opponent resign");

    static constexpr Plain SUPER[] = {
        {"ReplaceHandTileWithSuperTile", "Super", "Replace Hand Tile With Super Tile",
         CHEAT_REPLACE_HAND_TILE_WITH_JOKER},
        {"ReplaceBoneyardTileWithSuperTile", "Super", "Replace Next Boneyard Tile With Super Tile",
         CHEAT_REPLACE_NEXT_BONEYARD_TILE_WITH_JOKER},
        {"ReplaceOpponentHandTileWithSuperTile", "Super", "Replace Opponent Hand Tile With Super Tile",
         CHEAT_REPLACE_OPPONENT_TILE_WITH_JOKER},
    };
    for (const Plain& cheat : SUPER)
        AddAction(cheat.name, cheat.category, [this, type = cheat.type] {
            SendGameplayCheatCommand(type);
        }).Display(cheat.display);

    AddText(
        "TileToAdd", "DEV", [this] { return _tileToAdd; }, [this](std::string v) { _tileToAdd = std::move(v); })
        .Display("Tile Index:");
    AddAction("AddTileToPlayerHand", "DEV", [this] {
        std::ignore = AddTileToPlayerHand();
    }).Display("Add Tile To Player Hand");
    // Setting the index lays that preset at once, with no separate action. Negative values are
    // raised to 0 before the cast, since -1 would otherwise turn into 4294967295.
    AddInt(
        "TreeIndex", "DEV", [this] { return std::int64_t{_treeIndex}; },
        [this](std::int64_t v) { SetTreeIndex(static_cast<std::uint32_t>(std::max<std::int64_t>(v, 0))); })
        .Display("Zuviva Tree Presets")
        .Min(0)
        .Step(1);
    // Setting the text lays the board at once as well.
    AddText(
        "TreeAsString", "DEV", [this] { return _treeAsString; }, [this](std::string v) { SetTreeAsString(v); })
        .Display("Tree String: ");
    AddChoice(
        "TitleType", "DEV", TitleNames(), [this] { return _titleType; },
        [this](std::int64_t v) { _titleType = static_cast<int>(v); })
        .Display("Choose Title:");
    AddAction("ShowTitle", "DEV", [this] { ShowTitle(); }).Display("Show Title");

    AddTimeScaleOptions();
}

void GameplayCheats::SendGameplayCheatCommand(int cheatType) {
    if (auto message = CreateCheatCommand(cheatType))
        SendCheat(*message);
}

void GameplayCheats::SendGameplayCheatCommand(int cheatType, std::int64_t first, std::optional<std::int64_t> second) {
    auto message = CreateCheatCommand(cheatType);
    if (!message)
        return;
    // This asks whether a second value was given, not whether it is zero: opponent points of 0 are
    // still sent as the second parameter.
    if (second)
        AddParamsToMessage(*message, first, *second);
    else
        AddParamsToMessage(*message, first);
    SendCheat(*message);
}

void GameplayCheats::SetTreeIndex(std::uint32_t index) {
    // The index is unsigned, so one comparison covers the range: with 5 presets, 0 to 4 pass. A
    // refused index leaves both the stored one and the board as they were.
    if (index >= TREE_PRESETS.size()) {
        engine::LogWarning("There is no board preset {}: {} presets", index, TREE_PRESETS.size());
        return;
    }
    _treeIndex = index;
    LayBoard(TREE_PRESETS[index]);
}

void GameplayCheats::SetTreeAsString(std::string text) {
    // The text is kept before it is read, so a string that does not parse stays in the field to be
    // corrected while the board remains unchanged.
    _treeAsString = std::move(text);
    LayBoard(_treeAsString);
}

bool GameplayCheats::LayBoard(std::string_view text) {
    const auto& game = Bg::M().game;
    const auto screen = Screen();
    if (!game || !screen) {
        engine::LogWarning("A board can only be laid in a match");
        return false;
    }
    std::shared_ptr<ZuvivaTree> tree;
    try {
        // The text is parsed into a local tree first. Reading it may throw, and the match has to
        // be untouched until the whole board is known to be good.
        tree = std::make_shared<ZuvivaTree>(ZuvivaTree::StringToTree(text));
    } catch (const std::exception& error) {
        engine::LogWarning("The board \"{}\" does not read, and the board stays: {}", text, error.what());
        return false;
    }
    // The model gets the tree before the screen is reset and the views are built from its root, so
    // model and screen show the same board. The result of the building call is not waited for.
    game->ZuvivaTree = tree;
    screen->InitializeBoard(true);
    std::ignore = screen->CreateBoardFromTree(tree->RootNode());
    return true;
}

engine::Task<> GameplayCheats::AddTileToPlayerHand() {
    const auto screen = Screen();
    if (!screen) {
        engine::LogWarning("A tile can only be added to a hand in a match");
        co_return;
    }
    // Declared outside the try block so that the tile outlives it; past the catch it always holds
    // a value.
    std::optional<ZuvivaTile> tile;
    try {
        tile = ZuvivaTileFactory::CreateZuvivaTile(_tileToAdd);
    } catch (const std::exception& error) {
        engine::LogWarning("\"{}\" names no tile: {}", _tileToAdd, error.what());
        co_return;
    }
    // A screen may exist without a hand or a tile factory, so both are checked before a view is
    // made.
    const auto& hand = screen->Hand();
    const auto& factory = screen->TileFactory();
    if (!hand || !factory) {
        engine::LogWarning("The match screen has no hand to add a tile to");
        co_return;
    }
    // The view is made under the hand's own parent and then handed over to the hand. No cheat
    // command is sent on this path.
    auto view = factory->GetGameplayTileView({.Tile = *tile}, true, hand->TilesParent());
    std::ignore = hand->AddTileToHand(std::move(view));
}

void GameplayCheats::SetTileSkin(int skin) {
    // Clamped here as well as by the row's range, so that other callers cannot ask for a material
    // outside it: MAX_TILE_SKIN + 1 becomes MAX_TILE_SKIN.
    _tileSkin = std::clamp(skin, 0, MAX_TILE_SKIN);
    ApplyTileSkin(_tileSkin);
}

void GameplayCheats::ApplyTileSkin(int skin) {
    // The skin's number is put into the template to name the material. If the material or the
    // skins controller is missing, the tiles keep what they wear, though _tileSkin already holds
    // the new number.
    const auto material = TileMaterialAsset::Load(fmt::format(TILE_MATERIAL_TEMPLATE, skin));
    auto skins = TileSkinsController::Current().Lock();
    if (!material || !skins) {
        engine::LogWarning("The tile material {} cannot be worn", skin);
        return;
    }
    // Every tile view follows the skins' material, the hidden ones too, and so does every tile made from now on.
    // The player's selected skin stays: the skins follow it, and would dress the tiles in that skin again.
    skins->Model()->SetTileSkinMaterial(material);
}

void GameplayCheats::ShowTitle() {
    const auto screen = Screen();
    const auto names = TitleNames();
    // The sign is checked before the index is cast to an unsigned type. With 3 names, 0 to 2 pass;
    // a bad index gives the same warning as a missing screen.
    if (!screen || _titleType < 0 || _titleType >= static_cast<int>(names.size())) {
        engine::LogWarning("A title can only be shown in a match");
        return;
    }
    std::ignore = screen->ShowTitle(names[static_cast<std::size_t>(_titleType)]);
}

} // namespace zuviva
