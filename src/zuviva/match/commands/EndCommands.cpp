#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "progression/results/ResultMessages.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

/// The mission update in the user's own block of the players at `playersIndex`. A damaged update costs only the
/// mission's progress, never the results.
void ApplyMissionUpdate(const MMessage& message, int playersIndex, std::int64_t userId, int missionIndex) {
    namespace Read = MessageReadExtensions;
    try {
        for (const auto& entry : Read::GetComp(message, playersIndex).Params()) {
            const auto* block = dynamic_cast<const CompositeParam*>(entry.get());
            if (block && Read::GetLong(block->Params(), 0) == userId) {
                missions::MissionAdapter::ApplyPlayerMissionData(*block, missionIndex);
                return;
            }
        }
    } catch (const std::exception& error) {
        AppLog::ReportError(
            fmt::format("The mission update of {} could not be read: {}", message.Code(), error.what()));
    }
}

} // namespace

void EndRoundCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> EndRoundCommand::Flow(MMessage message) {
    // The hold covers the reading too: a malformed result must not hold the queue until the time-out.
    auto hold = Commander().Hold();
    auto& models = Controller().Models();
    auto game = models.game;
    auto data = std::make_shared<EndRoundData>(
        ResultMessages::ReadEndRound(message, models.player->user_id(), game->StarsSettings.get()));
    game->WinnerRoundedScore = data->WinnerData().ScoreRoundData.RoundedScore;
    game->CurrentPlayerScore = data->MainPlayerData().TotalScore;
    for (const auto& entry : data->PlayersData)
        if (entry.PlayerId != data->MainPlayerId) {
            game->CurrentOpponentScore = entry.TotalScore;
            break;
        }
    // TODO(quest): check the quest points of each block against the current quest's.
    ApplyMissionUpdate(message, 4, models.player->user_id(), 7);
    AppLog::Report("Starting End Round flow");
    co_await Controller().EndRound(data);
    AppLog::Report("Finished End Round flow");
}

void EndGameCommand::Execute(const MMessage& message) {
    if (HasRunningMatch(true))
        static_cast<void>(Flow(message));
}

engine::Task<> EndGameCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    auto& models = Controller().Models();
    auto data = std::make_shared<EndGameData>(
        ResultMessages::ReadEndGame(message, models.player->user_id(), models.game->StarsSettings.get()));
    // TODO(quest): the user's quest results at position 10.
    ApplyMissionUpdate(message, 3, models.player->user_id(), 13);
    // The packs of the last match never show again: a result without packs clears them. Packs that cannot be read
    // cost the player their pictures only, not the results.
    models.game->obtainedPacks.emplace();
    try {
        models.game->obtainedPacks = ResultMessages::ReadObtainedPacks(message);
    } catch (const MessageReadError& error) {
        AppLog::ReportError(fmt::format("The packs won could not be read: {}", error.what()));
    }
    // The albums take the packs won from the game model when the game ends.
    co_await Controller().EndGame(data);
}

} // namespace zuviva
