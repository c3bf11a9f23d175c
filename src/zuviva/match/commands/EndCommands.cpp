#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"

#include <stdexcept>

#include "engine/async/ScopeGuard.h"

namespace zuviva {

namespace In = MessageReadExtensions;

namespace {

int IntOrZero(const CompositeParam& block, int index) {
    return In::TryGetInt(block, index, 0);
}

} // namespace

std::shared_ptr<EndRoundData> EndRoundCommand::Read(const MMessage& message, std::int64_t userId) {
    auto data = std::make_shared<EndRoundData>();
    data->MainPlayerId = userId;
    data->EndRoundType = static_cast<EndRoundType>(In::GetInt(message, IDX_ENDING_TYPE));
    data->WinningPlayerId = In::GetLong(message, IDX_WINNING_PLAYER_ID);
    data->EndRoundScoringType = static_cast<EndRoundScoringType>(In::TryGetInt(message, IDX_SCORE_CALCULATION_TYPE));
    const auto& players = In::GetComp(message, IDX_PLAYERS_DATA);
    for (int i = 0; i < static_cast<int>(players.Params().size()); ++i) {
        const auto& block = In::GetComp(players, i);
        EndRoundData::PlayerData entry;
        entry.PlayerId = In::GetLong(block, 0);
        entry.RemainingTiles = In::ToStringList(In::GetComp(block, 1));
        entry.DeltaPoints = IntOrZero(block, 2);
        entry.TotalScore = IntOrZero(block, 3);
        if (In::IsComp(block, 4) && !In::IsEmptyComp(block, 4)) {
            const auto& rounding = In::GetComp(block, 4);
            entry.ScoreRoundData.ScoreType = static_cast<ScoreRoundingType>(In::TryGetInt(rounding, 0, -1));
            entry.ScoreRoundData.RoundedScore = In::TryGetInt(rounding, 1, 0);
        }
        // TODO(quest): compare the quest points at position 5 with the current quest's.
        if (In::IsComp(block, 6) && !In::IsEmptyComp(block, 6)) {
            const auto& bonus = In::GetComp(In::GetComp(block, 6), 0);
            entry.BonusData = EndRoundData::BonusData{In::GetInt(bonus, 0), In::GetInt(bonus, 1)};
        }
        // TODO(missions): the user's missions block at position 7.
        data->PlayersData.push_back(std::move(entry));
    }
    return data;
}

void EndRoundCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> EndRoundCommand::Flow(MMessage message) {
    Commander().Lock();
    // The guard covers the reading too: a malformed result must not hold the queue until the time-out.
    auto unlock = engine::Defer([this] { Commander().Unlock(); });
    auto& models = Controller().Models();
    auto data = Read(message, models.player->user_id());
    auto& game = *models.game;
    game.WinnerRoundedScore = data->WinnerData().ScoreRoundData.RoundedScore;
    game.CurrentPlayerScore = data->MainPlayerData().TotalScore;
    for (const auto& entry : data->PlayersData)
        if (entry.PlayerId != data->MainPlayerId) {
            game.CurrentOpponentScore = entry.TotalScore;
            break;
        }
    AppLog::Report("Starting End Round flow");
    co_await Controller().EndRound(data);
    AppLog::Report("Finished End Round flow");
}

std::shared_ptr<EndGameData> EndGameCommand::Read(const MMessage& message, std::int64_t userId) {
    auto data = std::make_shared<EndGameData>();
    data->WinningPlayerId = In::GetLong(message, IDX_WINNER_ID);
    data->TargetScore = In::GetInt(message, IDX_TARGET_POINTS);
    data->Type = static_cast<GameEndType>(In::GetInt(message, IDX_GAME_END_TYPE));
    data->HasMainPlayerWon = data->WinningPlayerId == userId;
    const auto& players = In::GetComp(message, IDX_PLAYERS_DATA);
    for (int i = 0; i < static_cast<int>(players.Params().size()); ++i) {
        const auto& block = In::GetComp(players, i);
        EndGameData::PlayerData entry;
        entry.PlayerId = In::GetLong(block, 0);
        entry.NumOfWinningTimes = In::GetInt(block, 1);
        entry.TotalPoints = In::GetInt(block, 2);
        entry.XpDelta = In::GetInt(block, 3);
        entry.XpTotal = In::GetInt(block, 4);
        entry.BalanceDelta = In::GetLong(block, 5);
        entry.BalanceTotal = In::GetLong(block, 6);
        entry.Level = IntOrZero(block, 7);
        entry.XpProgressRatio = IntOrZero(block, 8);
        entry.HasLeveledUp = In::GetBool(block, 9);
        entry.ReceivedPacks =
            In::IsComp(block, PLAYER_DATA_IDX_PACKS) && In::IsComp(In::GetComp(block, PLAYER_DATA_IDX_PACKS), 0);
        // TODO(quest): the user's quest results at position 10.
        // TODO(missions): the user's missions block at position 13.
        data->PlayersData.push_back(std::move(entry));
    }
    // TODO(albums): the packs of the first player block become the game's obtained packs.
    return data;
}

void EndGameCommand::Execute(const MMessage& message) {
    if (HasRunningMatch(true))
        static_cast<void>(Flow(message));
}

engine::Task<> EndGameCommand::Flow(MMessage message) {
    Commander().Lock();
    auto unlock = engine::Defer([this] { Commander().Unlock(); });
    auto data = Read(message, Controller().Models().player->user_id());
    co_await Controller().EndGame(data);
}

} // namespace zuviva
