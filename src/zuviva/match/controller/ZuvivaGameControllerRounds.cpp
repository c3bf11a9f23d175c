/*
 * Takes the match through its larger steps: starting or rejoining a game, its rounds and turns,
 * and its end. Starting and rejoining both renew the cancellation source, sync the clock and load
 * a fresh gameplay scene before the screen is used. The later steps update the shared models and
 * then have the screen present them, with events raised for listeners along the way.
 */
#include "zuviva/match/controller/Bound.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include "comms/models/game/GameModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "progression/stars/StarsModel.h"
#include "zuviva/match/model/rules/GameVariantNames.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {

// The cancellation source is renewed before the token is taken, so the waits below belong to this
// game and not to the one before.
engine::Task<> ZuvivaGameController::StartGame() {
    CreateNewCancellationSource();
    SyncGameUTCTime();
    const auto token = GameCancellationToken();
    auto game = _services.models->game;
    game->IsGameEnded = false;
    Shell().StopLobbyTimers();
    // Finishes the search popup's own presentation first, and notes the game's id just for games
    // found through it.
    if (Shell().IsFindGamePopupActive()) {
        co_await Bound(Shell().OnGameFound(token), token);
        Models().collection->firstGameId = game->GameId;
    }
    // A scene left from an earlier game has to go before the new one is loaded.
    if (Shell().HasGame()) {
        AppLog::Report("Unloading existing gameplay scene");
        co_await Shell().UnloadGameplaySceneAsync(token);
    }
    co_await Shell().LoadGameplayScene(token);
    co_await Shell().ShowGame(token);
    Shell().StartGameplayMusic();
    co_await Bound(View()->StartGame(!Shell().IsRematchOn()), token);
}

// Dropping the tree makes the next tile a first move, as an absent tree is how the move code
// recognises an empty board.
engine::Task<> ZuvivaGameController::StartRound() {
    Game().ZuvivaTree.reset();
    AppLog::Report("Starting new Round");
    const auto token = GameCancellationToken();
    co_await Bound(View()->StartRound(), token);
}

// A turn message that arrives without a gameplay scene is ignored, since View() would throw.
engine::Task<> ZuvivaGameController::StartTurn(StartTurnData turnData) {
    if (!Shell().HasGame())
        co_return;
    const bool isMainPlayerTurn = turnData.StartingPlayerId == Models().player->user_id();
    TurnTime time;
    time.NormalTurnStart = GetUtcTime();
    // The end stamp is in milliseconds and the global remainder in seconds, counted from the
    // normal end. A stamp of 1,000,000 with a remainder of 30 gives ends at 1,000 s and 1,030 s.
    time.NormalTurnEnd = TurnTime::TimePoint{std::chrono::milliseconds{turnData.EndTimeStamp}};
    time.GlobalTurnEnd = time.NormalTurnEnd + std::chrono::seconds{turnData.RemainingGlobalTime};
    TurnStarted.Raise(turnData);
    // Candidates from an earlier turn would otherwise still be there when the player handles a
    // tile.
    if (isMainPlayerTurn)
        ClearScoreByMatchDictionary();
    const auto token = GameCancellationToken();
    co_await Bound(View()->StartTurn(isMainPlayerTurn, turnData.TurnType, true, time), token);
}

engine::Task<> ZuvivaGameController::ReconnectToGame(std::shared_ptr<ReconnectGameData> data) {
    AppLog::Report("Reconnecting to game");
    CreateNewCancellationSource();
    SyncGameUTCTime();
    Shell().StopLobbyTimers();
    const auto token = GameCancellationToken();
    if (Shell().HasGame()) {
        AppLog::Report("Unloading existing gameplay scene");
        co_await Shell().UnloadGameplaySceneAsync(token);
    }
    co_await Shell().LoadGameplayScene(token);
    co_await Shell().ShowGame(token);
    // The screen restores the board from this root; with no tiles laid, the data is passed on as
    // it came.
    if (const auto& tree = Game().ZuvivaTree)
        data->VisualTreeRoot = tree->CreateTempVisualTreeForCurrentMove().RootNode();
    AppLog::Report("Gameplay displayed");
    Shell().StartGameplayMusic();
    co_await View()->ReconnectToGame(data);
    // Lowered last, so the lobby model shows a reconnection until the screen has restored the
    // match.
    Models().lobby->IsReconnectingToGame = false;
}

engine::Task<> ZuvivaGameController::EndRound(std::shared_ptr<EndRoundData> data) {
    OnEndRoundFlowStarted.Raise();
    const auto token = GameCancellationToken();
    co_await Bound(View()->EndRound(data), token);
    OnEndRoundFlowEnded.Raise();
}

engine::Task<> ZuvivaGameController::EndGame(std::shared_ptr<EndGameData> data) {
    auto game = _services.models->game;
    auto& player = *Models().player;
    game->IsGameEnded = true;
    GameEnded.Raise();
    Shell().ClearAllPopups();
    // Captured before the totals are overwritten, so that the screen has both the old and the new
    // values to present.
    const PlayerViewData before{player.balance(), player.level(), player.xpProgressRatio};
    const auto& own = data->MainPlayerData();
    player.SetBalance(own.BalanceTotal);
    player.SetXp(static_cast<float>(own.XpTotal));
    player.xpProgressRatio = own.XpProgressRatio;
    SetWinOrLoseData(*data);
    co_await HandleIMSEndGameEvent();
    Shell().StartCoinsBoostTimer();
    // Checked again here because the scene may have gone during the wait above.
    if (Shell().HasGame())
        co_await View()->EndGame(data, before);
    Shell().ReportEndGame(EndGameProperties(*game, player, data->HasMainPlayerWon()));
}

engine::Task<> ZuvivaGameController::HandleIMSEndGameEvent() {
    const int bet = Models().game->Bet;
    AppLog::Report(fmt::format("[CoinsBoost] end game data sent to ims: {}", bet));
    co_await Shell().RequestEndGameEvent(bet, Models().lobby->SelectedTableId);
}

// Works from its arguments alone. The list has six entries, or seven when the game has stars
// settings.
std::vector<std::pair<std::string, std::string>>
ZuvivaGameController::EndGameProperties(const GameModel& game, const PlayerModel& player, bool won) {
    std::vector<std::pair<std::string, std::string>> properties{{"Variant", std::string(GameVariantName(game.Variant))},
                                                                {"Target", std::to_string(game.ScoreTarget)},
                                                                {"Outcome", won ? "Yes" : "No"},
                                                                {"Bet", std::to_string(game.Bet)}};
    if (game.StarsSettings)
        properties.emplace_back("Game Multiplier", std::to_string(game.StarsSettings->StarsData.CurrentMultiplier));
    properties.emplace_back("GPS", fmt::format("{}", player.gpsLevel));
    properties.emplace_back("Rounds", std::to_string(game.RoundIndex));
    return properties;
}

// One streak grows while the other restarts: after three wins, a loss leaves 0 wins and 1 loss in
// a row.
void ZuvivaGameController::SetWinOrLoseData(const EndGameData& data) {
    auto& player = *Models().player;
    if (data.HasMainPlayerWon()) {
        ++player.numWinRow;
        player.numLooseRow = 0;
    } else {
        ++player.numLooseRow;
        player.numWinRow = 0;
    }
}

} // namespace zuviva
