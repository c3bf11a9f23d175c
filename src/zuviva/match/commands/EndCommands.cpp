#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/quest/controllers/DiceQuestController.h"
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

/// The user's own block among the players at `playersIndex`, or none.
const CompositeParam* UserBlock(const MMessage& message, int playersIndex, std::int64_t userId) {
    namespace Read = MessageReadExtensions;
    for (const auto& entry : Read::GetComp(message, playersIndex).Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(entry.get());
        if (block && Read::GetLong(block->Params(), 0) == userId)
            return block;
    }
    return nullptr;
}

/// The round's quest points of every player block against the app's: a difference is reported, nothing changed.
void CheckQuestPoints(const MMessage& message, const DiceQuestController* controller) {
    namespace Read = MessageReadExtensions;
    constexpr int IDX_PLAYERDATA_QUEST_DATA = 5;
    const auto quest = controller ? controller->GetCurrentQuest() : nullptr;
    for (const auto& entry : Read::GetComp(message, 4).Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(entry.get());
        if (!block || !Read::IsFullComp(*block, IDX_PLAYERDATA_QUEST_DATA))
            continue;
        if (!quest) {
            AppLog::HandleError("EndRoundCommand: Quest data recieved but current Quest is null");
            continue;
        }
        const auto points = Read::GetLong(Read::GetComp(*block, IDX_PLAYERDATA_QUEST_DATA), 0);
        if (points != quest->currentQuestPoints)
            AppLog::HandleError(fmt::format(
                "[QuestPoints] [EndRoundCommand] Current quest points are not synchronized between client and "
                "server.Client Quest Points: {}, Server Quest Points: {}",
                quest->currentQuestPoints, points));
    }
}

/// The quest's results in the user's block of the match's end: its status, stages and the match's boost.
void ProcessDiceQuestUserData(const CompositeParam& user, GameModel& game, DiceQuestController* controller) {
    namespace Read = MessageReadExtensions;
    constexpr int IDX_QUEST = 10;
    constexpr int COMPLETED_STAGE_STRING_MIN_ITEMS = 3;
    if (!Read::IsFullComp(user, IDX_QUEST)) {
        game.currentDiceQuestId = 0;
        return;
    }
    const auto& block = Read::GetComp(user, IDX_QUEST);
    if (!Read::IsFullComp(block, 0)) {
        game.currentDiceQuestId = 0;
    } else if (controller) {
        const auto& data = Read::GetComp(block, 0);
        const int questId = Read::GetInt(data, 0);
        if (const auto quest = controller->GetDiceQuestById(questId)) {
            quest->status = Read::GetInt(data, 1);
            game.diceQuestDeltaBalance = Read::GetLong(data, 2);
            controller->TryUpdateDiceQuestStagesData(questId,
                                                     Read::IsComp(data, 3) ? &Read::GetComp(data, 3) : nullptr);
            if (Read::IsFullComp(data, 5))
                for (const auto& item : Read::GetComp(data, 5).Params()) {
                    const auto* stage = dynamic_cast<const CompositeParam*>(item.get());
                    if (!stage || stage->Params().empty())
                        continue;
                    const bool hasState = stage->Params().size() >= COMPLETED_STAGE_STRING_MIN_ITEMS;
                    controller->UpdateQuestStagesInfo(questId, Read::GetInt(*stage, 1), Read::GetInt(*stage, 0),
                                                      hasState ? Read::GetString(*stage, 2) : std::string("C"));
                }
        } else {
            controller->SendGetDiceQuestDataCommand();
        }
    }
    game.boostBagId = 0;
    game.boostBagsAmount = 0;
    game.questMomentumFactor = 1;
    if (Read::IsFullComp(block, 1) && Read::IsFullComp(Read::GetComp(block, 1), 0)) {
        const auto& boost = Read::GetComp(Read::GetComp(block, 1), 0);
        game.boostBagId = Read::GetInt(boost, 0);
        game.boostBagsAmount = Read::GetInt(boost, 1);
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
    CheckQuestPoints(message, Controller().Quest().get());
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
    if (const auto* user = UserBlock(message, 3, models.player->user_id())) {
        try {
            ProcessDiceQuestUserData(*user, *models.game, Controller().Quest().get());
        } catch (const std::exception& error) {
            AppLog::ReportError(fmt::format("The quest's results could not be read: {}", error.what()));
        }
    }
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
