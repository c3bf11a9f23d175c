/*
 * Works out how far the player has come in a quest from its points and its list of stages. The
 * current stage is found by index, its share done comes from the stage's points range, and that
 * share becomes a whole percent for display. The five quest kinds are shared constants compared by
 * address, so code must hold a pointer to one of them; a copy would compare unequal.
 */
#include "features/quest/models/QuestModel.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

const QuestType QuestType::Dice{"D"};
const QuestType QuestType::Saga{"S"};
const QuestType QuestType::Board{"B"};
const QuestType QuestType::Cannon{"C"};
const QuestType QuestType::Tile{"T"};

const QuestType& QuestType::FromDisplayName(std::string_view name) {
    for (const QuestType* type : std::array{&Dice, &Saga, &Board, &Cannon, &Tile})
        if (type->_name == name)
            return *type;
    throw std::invalid_argument(fmt::format("'{}' is not a valid display name in QuestType", name));
}

std::shared_ptr<QuestStageModel> QuestModel::currentStage() const {
    if (!questStages || currentStageIndex < 0 || currentStageIndex >= static_cast<int>(questStages->size()))
        return nullptr;
    return (*questStages)[static_cast<std::size_t>(currentStageIndex)];
}

std::pair<int, int> QuestModel::currentProgressPoint() const {
    const auto stage = currentStage();
    // Rounds down: 1999 points in a stage of 0..2000 give 99.95, shown as 99. Without a current
    // stage the percent is 0.
    const int percent = static_cast<int>(std::floor(100.0f * GetStagePercentageComplete(stage.get())));
    return {currentStageIndex + 1, std::min(100, percent)};
}

float QuestModel::GetStagePercentageComplete(const QuestStageModel* stage) const {
    if (!stage) {
        engine::LogError("GetStagePercentageComplete --> stage is null");
        return 0;
    }
    const auto start = stage->startingDicePoints;
    // With a range of 100..300, 150 points give 50 / 200 = 0.25.
    const auto target = stage->targetDicePoints;
    // A stage of one point, such as the 0..0 stages of a fresh quest, has no range to divide by.
    if (start <= currentQuestPoints && currentQuestPoints <= target && target > start)
        return static_cast<float>((static_cast<double>(currentQuestPoints) - static_cast<double>(start)) /
                                  (static_cast<double>(target) - static_cast<double>(start)));
    // Reached for points outside the range or a range without width: 1 once the target is passed
    // or the quest is completed, otherwise 0.
    return isCompleted() || target < currentQuestPoints ? 1.0f : 0.0f;
}

float QuestModel::GetStagePercentageComplete(int stageId) const {
    const QuestStageModel* found = nullptr;
    if (questStages)
        for (const auto& stage : *questStages)
            if (stage && stage->stageId == stageId) {
                found = stage.get();
                break;
            }
    // An unknown id arrives as null, which is logged and counts as 0.
    return GetStagePercentageComplete(found);
}

std::string QuestModel::ToString() const {
    return fmt::format("DiceQuestModel id:{} questType:{} status:{} isSpecial:{} skinId:{} stagesNum:{} "
                       "currentStageIndex:{} endDate:{} tableList:{}",
                       id, questType ? questType->Name() : "", status, isSpecial, skinId, stagesNum, currentStageIndex,
                       endDate, fmt::join(tableList.value_or(std::vector<int>{}), ","));
}

} // namespace zuviva
