/*
 * Stages the match screen at chosen moments, from the opening to the end of the game. MakeMatch
 * fills the models and creates the screen, Deal starts it, LayBoard puts a tree into both the
 * model and the view, and PlayersTurn opens the turn; entries keep to that order and leave out
 * what their moment lacks. The models are shared with the screen, so a later change to the game is
 * made to the very object the screen was given. Moves, draws and endings run in small coroutines
 * that wait a moment first; entries start them and return without awaiting.
 */
#include "tools/gallery/match/MatchEntries.h"
#include "tools/gallery/match/BoardEntries.h"

#include "app/GameComponents.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "zuviva/match/controller/MatchModels.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>
#include <array>

namespace zuviva::gallery {
namespace {

constexpr int PLAYER_ID = 1001;
constexpr int OPPONENT_ID = 2002;

struct Match {
    std::shared_ptr<MatchModels> models;
    std::shared_ptr<ZuvivaGameScreen> screen;
};

/// The match screen as the gameplay scene builds it, with a match of the given variant.
Match MakeMatch(engine::Application& app, ZuvivaGameVariant variant, std::vector<std::string> hand, int opponentTiles,
                std::shared_ptr<const MatchAddOns> addOns = nullptr) {
    RegisterGameComponents();
    auto models = std::make_shared<MatchModels>();
    models->player->SetUserId(PLAYER_ID);
    models->player->SetNickname("Guest 4821");
    models->player->SetLevel(3);
    models->player->SetCountry("GB");
    models->opponent->SetNickname("Marisol");
    models->opponent->SetLevel(7);
    models->opponent->SetCountry("ES");
    auto& game = *models->game;
    game.GameId = 7001;
    game.Variant = variant;
    game.ScoreTarget = 100;
    game.Bet = 1000;
    game.RoundIndex = 2;
    game.CurrentPlayerScore = 45;
    game.CurrentOpponentScore = 30;
    game.StartingPlayerId = PLAYER_ID;
    game.PlayerTiles = HandTiles(hand.begin(), hand.end());
    game.OpponentInitialNumOfTiles = opponentTiles;
    game.BoneyardSettings.HasBoneyard = variant != ZuvivaGameVariant::Block;
    // The boneyard entries pass slot lists of this same length, 14, so change them together.
    game.BoneyardSettings.InitialTilesCount = 14;

    auto screen = app.Library().Instantiate("zuviva/screen/game_screen")->GetComponent<ZuvivaGameScreen>().Lock();
    screen->SetMatch({}, models, std::move(addOns));
    return {models, screen};
}

/// Starts the screen as a match does, without its opening flight, and deals the hand.
void Deal(Match& match) {
    // Nothing is awaited: the three tasks are started one after another and their results dropped,
    // so Deal may return before work that needs later frames is done.
    static_cast<void>(match.screen->StartGame(false));
    static_cast<void>(match.screen->MainPlayerPanel().ShowTilesOnStartRound(false));
    static_cast<void>(match.screen->OpponentPanel().ShowTilesOnStartRound(false));
}

void LayBoard(Match& match, std::shared_ptr<ZuvivaTree> board) {
    // The model keeps the tree itself, so nodes added to `board` later are in the game too, while
    // the view gets a temporary visual copy. HandleTileSoon and ScoreSoon read this field, so a
    // board must be laid before they get to it.
    match.models->game->ZuvivaTree = board;
    const ZuvivaTree visual = board->CreateTempVisualTreeForCurrentMove();
    static_cast<void>(match.screen->CreateBoardFromTree(visual.RootNode()));
}

/// Your turn: the playable tiles lit, the rest greyed, the timer a third gone.
void PlayersTurn(Match& match) {
    // One reading of the clock serves all three times: 5 seconds gone and 10 to go make a turn of
    // 15, and the global end falls 60 seconds after the turn's.
    const auto now = engine::Time::Utc();
    static_cast<void>(match.screen->StartTurn(true, ZuvivaTurnType::Put, false,
                                              {.NormalTurnStart = now - std::chrono::seconds(5),
                                               .NormalTurnEnd = now + std::chrono::seconds(10),
                                               .GlobalTurnEnd = now + std::chrono::seconds(70)}));
}

/// The round's end starts once the screen has woken, as it does in a match.
engine::Task<> EndRoundSoon(engine::Ref<ZuvivaGameScreen> screen, std::shared_ptr<EndRoundData> data) {
    // Both parameters are taken by value because the coroutine outlives the entry that starts it;
    // references to the entry's locals would dangle after this wait. The other delayed coroutines
    // here do the same.
    co_await engine::Delay(engine::Seconds(0.2));
    co_await screen->EndRound(std::move(data));
}

/// The player holds a tile over the board: its places light, and the scoring ones show their score. The tile is the
/// first of the hand that scores somewhere.
engine::Task<> HandleTileSoon(engine::Ref<ZuvivaGameScreen> screen, std::shared_ptr<GameModel> game) {
    co_await engine::Delay(engine::Seconds(0.6));
    // Kept outside the loop: after the break it still holds the scoring tile's matches, which feed
    // both the highlights and the indicators. If no tile scores, it holds what the last one left;
    // with an empty hand it stays as constructed.
    CandidateMatches candidates;
    for (const std::string& index : game->PlayerTiles->Tiles()) {
        candidates.FillAndScore(game->ZuvivaTree.get(), ZuvivaTileFactory::CreateZuvivaTile(index));
        const bool scores = std::ranges::any_of(candidates.Matches(), [&](const ZuvivaMatch& match) {
            const auto score = candidates.TryGetScoreByMatch(match);
            return score && Helper::ShouldGiveAll5sScore(*score, game->Variant, game->VariantScoreDivider);
        });
        if (scores)
            break;
    }
    screen->ShowHighlights(BoardHighlights::ForCurrentTile(candidates, HighlightType::ByScore, true, game->Variant,
                                                           game->VariantScoreDivider));
    screen->ShowScoreIndicators(candidates);
}

} // namespace

void MatchOpening(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::AllFives, {"13", "3", "26", "1", "24", "8", "21"}, 7);
    Deal(match);
    PlayersTurn(match);
}

void MatchOpeningMotion(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::Draw, {"13", "3", "26", "1", "24", "8", "21"}, 7);
    // Set before StartGame, which this entry calls itself because Deal would pass false and leave
    // out the opening flight.
    match.models->game->BoardId = 2;
    static_cast<void>(match.screen->StartGame(true));
}

ShownMatch OpeningMatch(engine::Application& app, const std::function<void(std::shared_ptr<GameModel>)>& ready,
                        std::shared_ptr<const MatchAddOns> addOns) {
    Match match =
        MakeMatch(app, ZuvivaGameVariant::AllFives, {"13", "3", "26", "1", "24", "8", "21"}, 7, std::move(addOns));
    // `ready` is called without a test, so it must hold a function. It runs after the screen has
    // been given the models and before Deal starts it.
    ready(match.models->game);
    Deal(match);
    PlayersTurn(match);
    return {match.screen, match.models->game};
}

namespace {

/// Lays the board once the table's opening reset of the camera has eased out, as a match's first move comes after it.
engine::Task<> LayBoardAfterTheOpening(Match match, std::shared_ptr<ZuvivaTree> board) {
    // `match` is a copy held by the coroutine, so the screen stays alive through the wait. The
    // board is laid before the turn starts, because which tiles are playable depends on it.
    co_await engine::Delay(engine::Seconds(0.6));
    LayBoard(match, std::move(board));
    PlayersTurn(match);
}

} // namespace

ShownMatch LongLineMatch(engine::Application& app, const std::function<void(ZuvivaGameScreen&)>& dress) {
    Match match = MakeMatch(app, ZuvivaGameVariant::Block, {"13", "24", "8", "21"}, 3);
    Deal(match);
    dress(*match.screen);
    auto board = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::Block));
    const ZuvivaNodePtr root = board->RootNode();
    // Lays 1|6, 1|3, 3|5, 2|5, 2|4, 0|4, 0|6 and 3|6, so this arm ends on a 3; the other adds 2|6
    // and the double 2|2.
    Line(*board, root, TileSide::TAIL, {1, 3, 5, 2, 4, 0, 6, 3});
    Line(*board, root, TileSide::HEAD, {2, 2});
    // Only started here: when the function returns, the model does not hold this tree yet. A
    // caller that plays a move onto it has to wait until the delay is over.
    std::ignore = LayBoardAfterTheOpening(match, board);
    return {engine::Ref<ZuvivaGameScreen>(match.screen), match.models->game};
}

void MatchCrowded(engine::Application& app) {
    static_cast<void>(CrowdedMatch(app));
}

ShownMatch CrowdedMatch(engine::Application& app, bool handleTile) {
    Match match = MakeMatch(app, ZuvivaGameVariant::AllFives, {"2", "9", "17", "22", "27", "4", "11"}, 4);
    Deal(match);
    auto board = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(5, 5), ZuvivaGameVariant::AllFives));
    const ZuvivaNodePtr root = board->RootNode();
    // The arms end on 6, 3, 4 and 0, in the order laid. The root is a double, so either side
    // offers a 5 and each is used twice.
    Line(*board, root, TileSide::TAIL, {3, 1, 6});
    Line(*board, root, TileSide::HEAD, {0, 2, 3});
    Line(*board, root, TileSide::HEAD, {6, 4});
    Line(*board, root, TileSide::TAIL, {4, 0});
    LayBoard(match, board);
    PlayersTurn(match);
    if (handleTile)
        static_cast<void>(HandleTileSoon(match.screen, match.models->game));
    return {engine::Ref<ZuvivaGameScreen>(match.screen), match.models->game};
}

namespace {

engine::Task<> ScoreSoon(engine::Ref<ZuvivaGameScreen> screen, std::shared_ptr<GameModel> game) {
    co_await engine::Delay(engine::Seconds(0.3));
    co_await screen->HandleMidGameScore(10, true, game->ZuvivaTree->RootNode());
}

} // namespace

void MatchScoreFlight(engine::Application& app) {
    // The move that scores has been laid: no tile is in hand, so no placement badge pops up under the flight.
    const ShownMatch shown = CrowdedMatch(app, false);
    static_cast<void>(ScoreSoon(shown.screen, shown.game));
}

namespace {

/// A draw game on a short board, dealt, with the boneyard opening for whoever draws.
Match DrawGame(engine::Application& app, std::vector<bool> slots, bool isMainPlayerDrawing) {
    Match match = MakeMatch(app, ZuvivaGameVariant::Draw, {"2", "9", "27"}, 5);
    Deal(match);
    auto board = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::Draw));
    // With 3|6 and 1|3 on one side and 4|6 on the other, the line ends on 1 and 4. GetEdgesPips
    // takes the open pips from the tree for the boneyard.
    Line(*board, board->RootNode(), TileSide::TAIL, {3, 1});
    Line(*board, board->RootNode(), TileSide::HEAD, {4});
    LayBoard(match, board);
    static_cast<void>(
        match.screen->OpenBoneyardAsync(std::move(slots), board->GetEdgesPips(), isMainPlayerDrawing, true));
    return match;
}

} // namespace

void MatchBoneyard(engine::Application& app) {
    // A slot is true while its tile is still there. Four are cleared, so ten of the 14 remain;
    // each index in the list must be below 14.
    std::vector<bool> slots(14, true);
    for (int taken : {2, 5, 9, 11})
        slots[static_cast<std::size_t>(taken)] = false;
    DrawGame(app, slots, true);
}

namespace {

/// The player picks a slot once the boneyard has slid in, and is given `tile`.
engine::Task<> DrawSoon(engine::Ref<ZuvivaGameScreen> screen, std::shared_ptr<GameModel> game, std::string tile) {
    co_await engine::Delay(engine::Seconds(1.0));
    // The call below names only a slot, so the tile drawn must already be in the model. Slot 3 is
    // there to take because MatchBoneyardDraw opens the boneyard with all 14 slots full.
    game->BoneyardGivenTileIndex = std::move(tile);
    co_await screen->GiveBoneyardTileToMainPlayer(3);
}

} // namespace

void MatchBoneyardDraw(engine::Application& app, std::string tile) {
    Match match = DrawGame(app, std::vector<bool>(14, true), true);
    static_cast<void>(DrawSoon(match.screen, match.models->game, std::move(tile)));
}

namespace {

engine::Task<> OpponentDrawsSoon(engine::Ref<ZuvivaGameScreen> screen) {
    co_await engine::Delay(engine::Seconds(1.0));
    co_await screen->GiveBoneyardTileToOpponent(4, false);
}

} // namespace

void MatchOpponentDraw(engine::Application& app) {
    Match match = DrawGame(app, std::vector<bool>(14, true), false);
    static_cast<void>(OpponentDrawsSoon(match.screen));
}

void MatchLongDraw(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::Draw,
                            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "12", "15", "16", "17"}, 6);
    match.models->game->BoardId = 2;
    Deal(match);
    LayBoard(match, std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::Draw)));
    std::vector<bool> slots(14, true);
    // Eight slots are taken and six left. With 15 tiles in the hand, 6 with the opponent and the
    // 6|6 on the table, that makes the 28 of a double-six set.
    std::fill_n(slots.begin(), 8, false);
    static_cast<void>(match.screen->OpenBoneyardAsync(slots, {6}, true, true));
}

void MatchPipChoice(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::AllFives, {"2", "9", "22", "27"}, 4);
    Deal(match);
    auto board = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(3, 4), ZuvivaGameVariant::AllFives));
    Line(*board, board->RootNode(), TileSide::TAIL, {1, 6});
    Line(*board, board->RootNode(), TileSide::HEAD, {5});
    const ZuvivaNodePtr six = board->FindNode(ZuvivaTile(1, 6).UniqueIndex());
    const ZuvivaMatch onSix{six, six->GetFreeSides()};
    // The joker goes into the tree before LayBoard takes its visual copy; added later, it would be
    // missing from the table.
    six->AddChild(Rules::MakeNodeForMatch(Rules::GetFirstPipForSuperByMatch(onSix, "J1"), onSix, *board, {}),
                  onSix.Type);
    LayBoard(match, board);
    auto picker =
        match.screen->OpenPipSelectionView({.ScoreIndicators = PipSelectionViewData::ScoreIndicatorsState::On});
    const std::array<std::pair<int, bool>, 7> scores{
        {{10, true}, {0, false}, {0, false}, {15, true}, {0, false}, {5, true}, {0, false}}};
    for (int pip = 0; pip <= HIGHEST_PIP; ++pip)
        picker->SetScoreForPip(pip, scores.at(pip).first, scores.at(pip).second);
}

void MatchRoundEnd(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::AllFives, {"2", "9", "22"}, 3);
    Deal(match);
    auto data = std::make_shared<EndRoundData>();
    data->EndRoundType = EndRoundType::BlockedGame;
    data->WinningPlayerId = PLAYER_ID;
    data->MainPlayerId = PLAYER_ID;
    // The totals carry on from MakeMatch: 45 + 15 = 60 for the player, and the opponent's 30 is
    // unchanged.
    data->PlayersData = {
        {.PlayerId = PLAYER_ID, .RemainingTiles = {"2", "9", "22"}, .DeltaPoints = 15, .TotalScore = 60},
        {.PlayerId = OPPONENT_ID, .RemainingTiles = {"13", "26", "8"}, .TotalScore = 30}};
    static_cast<void>(EndRoundSoon(match.screen, data));
}

namespace {

engine::Task<> PlayOpponentTileSoon(engine::Ref<ZuvivaGameScreen> screen, ZuvivaNodePtr node) {
    co_await engine::Delay(engine::Seconds(0.2));
    co_await screen->AddOpponentTileToBoard(0, std::move(node));
}

/// A short Block board, dealt, and the node of 2|4 laid on its 4 and laid out, ready to fly there.
ZuvivaNodePtr BlockBoardWithAMove(Match& match) {
    // Deals the hand itself, so callers must not call Deal as well.
    Deal(match);
    auto board = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::Block));
    Line(*board, board->RootNode(), TileSide::TAIL, {3, 1});
    Line(*board, board->RootNode(), TileSide::HEAD, {4});
    LayBoard(match, board);
    const ZuvivaNodePtr four = board->FindNode(ZuvivaTile(4, 6).UniqueIndex());
    const ZuvivaMatch onFour{four, four->GetFreeSides()};
    auto node = Rules::MakeNodeForMatch(ZuvivaTile(2, 4), onFour, *board, {});
    // The order matters: LayBoard has already built the tiles, so this node is in the tree but not
    // yet on the table, free to fly there. The visual tree made next does include it, which lets
    // the screen work out where it lands.
    four->AddChild(node, onFour.Type);
    match.screen->FillTilePlacementDetailsForNodesInTree(board->CreateTempVisualTreeForCurrentMove().RootNode());
    return node;
}

} // namespace

void MatchLastTile(engine::Application& app) {
    // One tile for the opponent makes this move its last; with 4, MatchOpponentMove plays the same
    // node as an ordinary move.
    Match match = MakeMatch(app, ZuvivaGameVariant::Block, {"2", "9", "22"}, 1);
    static_cast<void>(PlayOpponentTileSoon(match.screen, BlockBoardWithAMove(match)));
}

void MatchOpponentMove(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::Block, {"2", "9", "22"}, 4);
    static_cast<void>(PlayOpponentTileSoon(match.screen, BlockBoardWithAMove(match)));
}

namespace {

engine::Task<> PlayPlayerTileSoon(engine::Ref<ZuvivaGameScreen> screen, ZuvivaNodePtr node) {
    co_await engine::Delay(engine::Seconds(0.2));
    // `node` is copied here and moved only in the next call; moving it first would leave nothing
    // to pass on.
    screen->PrepareTileForPlacement(node, true);
    co_await screen->AddMainPlayerTileToBoard(std::move(node));
}

} // namespace

void MatchPlayerMove(engine::Application& app) {
    // 2|4 has to be in the hand, as it is the tile BlockBoardWithAMove makes ready; UniqueIndex()
    // gives it in the same form as the other entries of the list.
    Match match = MakeMatch(app, ZuvivaGameVariant::Block, {"2", "9", ZuvivaTile(2, 4).UniqueIndex(), "22"}, 4);
    static_cast<void>(PlayPlayerTileSoon(match.screen, BlockBoardWithAMove(match)));
}

void MatchRoundEndDomino(engine::Application& app) {
    Match match = MakeMatch(app, ZuvivaGameVariant::AllFives, {}, 3);
    Deal(match);
    auto data = std::make_shared<EndRoundData>();
    data->EndRoundType = EndRoundType::Zuviva;
    data->WinningPlayerId = PLAYER_ID;
    data->MainPlayerId = PLAYER_ID;
    // 3|4, 0|3 and 1|2 count 13, rounded to 15; going out earns 10 more.
    data->PlayersData = {{.PlayerId = PLAYER_ID,
                          .DeltaPoints = 15,
                          .TotalScore = 70,
                          .ScoreRoundData = {.ScoreType = ScoreRoundingType::ROUND, .RoundedScore = 15},
                          .BonusData = EndRoundData::BonusData{.BonusDelta = 10, .ScoreAfterBonus = 25}},
                         {.PlayerId = OPPONENT_ID, .RemainingTiles = {"13", "6", "4"}, .TotalScore = 30}};
    static_cast<void>(EndRoundSoon(match.screen, data));
}

namespace {

engine::Task<> EndGameSoon(engine::Ref<ZuvivaGameScreen> screen, std::shared_ptr<EndGameData> data) {
    co_await engine::Delay(engine::Seconds(0.2));
    co_await screen->EndGame(std::move(data), {});
}

} // namespace

void MatchEnd(engine::Application& app, GameEndType type, bool won) {
    Match match = MakeMatch(app, ZuvivaGameVariant::Draw, {"2", "9", "22"}, 4);
    Deal(match);
    // The screen was started with the 45 and 30 set in MakeMatch, so the UpdateScore calls below
    // are what bring these to the panels. Keep them equal to the TotalPoints in the data.
    match.models->game->CurrentPlayerScore = 105;
    match.models->game->CurrentOpponentScore = 120;
    auto board = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::Draw));
    Line(*board, board->RootNode(), TileSide::TAIL, {3, 1});
    Line(*board, board->RootNode(), TileSide::HEAD, {4});
    LayBoard(match, board);
    static_cast<void>(match.screen->MainPlayerPanel().UpdateScore(false));
    static_cast<void>(match.screen->OpponentPanel().UpdateScore(false));
    auto data = std::make_shared<EndGameData>();
    data->Type = type;
    data->MainPlayerId = PLAYER_ID;
    data->WinningPlayerId = won ? PLAYER_ID : OPPONENT_ID;
    data->TargetScore = 100;
    data->PlayersData = {{.PlayerId = PLAYER_ID, .TotalPoints = 105}, {.PlayerId = OPPONENT_ID, .TotalPoints = 120}};
    static_cast<void>(EndGameSoon(match.screen, data));
}

} // namespace zuviva::gallery
