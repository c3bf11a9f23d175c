/*
 * Turns three server messages into changes on the dice quest controller. Each handler holds a
 * `CommandLock` until it returns, decodes through `quest_messages`, and touches the controller
 * only if its reference still locks. Registration hands the commander the three commands with the
 * objects they work on.
 */
#include "features/quest/controllers/QuestCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestMessages.h"

#include <fmt/format.h>

namespace zuviva {
namespace Read = MessageReadExtensions;

void GetDiceQuestDataCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    AppLog::Report("Dice Quests: " + Read::GetComp(message, 0).ToString());
    // An empty `_isProduction` counts as not production. The callback logs a failed block, and
    // reading goes on with the next.
    auto quests = quest_messages::ReadQuestList(
        message, _isProduction && _isProduction(), [](const std::string& block, const std::string& error) {
            AppLog::HandleError("Parse DiceQuest error. compp:" + block + " error:" + error);
        });
    for (const auto& quest : quests) {
        if (quest->isGalleryQuest())
            AppLog::Report(fmt::format("Adding Gallery Dice hard coded table ids:{}",
                                       fmt::join(quest->tableList.value_or(std::vector<int>{}), ",")));
        AppLog::Report("Got new QuestModel:" + quest->ToString());
    }
    if (auto quest = _quest.Lock())
        quest->OnServerResponse(std::move(quests));
}

void GetQuestBoostConfigCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    // Reading comes before any change, so an exception here leaves the model's previous
    // configurations in place.
    auto configs = quest_messages::ReadBoostConfigs(message);
    if (auto quest = _quest.Lock())
        quest->model()->SetBoostConfigs(std::move(configs));
}

void AwardQuestPointsCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    // Empty when the award names another user; nothing is logged or awarded then.
    auto boost = quest_messages::ReadQuestPointsAward(message, _player->user_id());
    auto quest = _quest.Lock();
    if (!boost || !quest)
        return;
    // Logged before the award, so the figures are those it starts from. A quest that isn't found
    // skips only the report; the boost is still passed on.
    if (const auto held = quest->GetDiceQuestById(boost->questId)) {
        std::string report = fmt::format("currentPoints: {}\n", held->currentQuestPoints);
        if (held->questStages)
            for (const auto& stage : *held->questStages)
                report += fmt::format("stage: {}, start: {}, target: {}\n", stage->index, stage->startingDicePoints,
                                      stage->targetDicePoints);
        AppLog::Report(report);
    }
    quest->AwardQuestBoost(*boost);
}

void RegisterQuestCommands(BgCommander& commander, engine::Ref<DiceQuestController> quest,
                           std::shared_ptr<PlayerModel> player, std::function<bool()> isProduction) {
    commander.Create<GetDiceQuestDataCommand>(false, {}, quest, std::move(isProduction));
    commander.Create<GetQuestBoostConfigCommand>(false, {}, quest);
    // `player` is moved because this is its last use, while `quest` is copied into each command.
    commander.Create<AwardQuestPointsCommand>(false, {}, quest, std::move(player));
}

} // namespace zuviva
