#pragma once

#include "comms/models/lobby/TableModel.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Event.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuviva {

/// The kind of a tile quest, named by one letter.
class QuestType {
public:
    static const QuestType Dice;
    static const QuestType Saga;
    static const QuestType Board;
    static const QuestType Cannon;
    static const QuestType Tile;

    /// Throws `std::invalid_argument` for a name that is none of the kinds.
    static const QuestType& FromDisplayName(std::string_view name);

    std::string_view Name() const { return _name; }
    bool operator==(const QuestType& other) const { return this == &other; }

private:
    constexpr explicit QuestType(std::string_view name) : _name(name) {}
    std::string_view _name;
};

/// One stage of a quest: a points range and its prize.
struct QuestStageModel {
    int questId = 0;
    int stageId = 0;
    /// From 1.
    int index = 0;
    /// "C": complete, prize to collect; "A" once collected.
    std::optional<std::string> state;
    std::shared_ptr<IMSGoodsList> goods;
    std::int64_t startingDicePoints = 0;
    std::int64_t targetDicePoints = 0;
    std::vector<int> uvsLevels;
};

/// The momentum stage in progress: points earned while it multiplies.
struct MomentumStageModel {
    int index = 0;
    int currentPoints = 0;
    int targetPoints = 0;
    std::int64_t endDate = 0;
    float factor = 0;
    float nextStageFactor = 0;

    float percentageComplete() const {
        return targetPoints < 1 ? 0.0f : static_cast<float>(currentPoints) / static_cast<float>(targetPoints);
    }
};

/// One tile quest: its stages, tables, dates and the player's points.
struct QuestModel {
    static constexpr int DICE_QUEST_STATUS_RUNNING = 1;
    static constexpr int DICE_QUEST_STATUS_COMPLETED = 2;
    static constexpr std::string_view CONFIG_IN_GAME = "I";
    static constexpr std::string_view CONFIG_END_GAME = "E";

    int id = 0;
    const zuviva::QuestType* questType = nullptr;
    int status = 0;
    bool isSpecial = false;
    int skinId = 0;
    int stagesNum = 0;
    int currentStageIndex = 0;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::optional<std::vector<int>> tableList;
    std::optional<std::vector<std::shared_ptr<QuestStageModel>>> questStages;
    std::shared_ptr<MomentumStageModel> currentMomentumStage;
    std::vector<std::int64_t> targetPointsList;
    std::int64_t currentQuestPoints = 0;
    std::optional<std::string> boostConfigType;
    std::string loungeBundlePath;
    std::string inGameBundlePath;
    std::string boostIconPath;
    std::string QuestName;

    std::shared_ptr<QuestStageModel> currentStage() const;
    bool isCompleted() const { return status == DICE_QUEST_STATUS_COMPLETED; }
    bool isBoostQuest() const { return boostConfigType == CONFIG_IN_GAME; }
    bool isGalleryQuest() const { return skinId == 1 && questType == &QuestType::Dice; }
    /// (stage from 1, whole percent of it, at most 100).
    std::pair<int, int> currentProgressPoint() const;

    /// The completion of a stage from 0 to 1. A stage whose range is a single point counts as passed or not.
    float GetStagePercentageComplete(const QuestStageModel* stage) const;
    float GetStagePercentageComplete(int stageId) const;

    std::string ToString() const;
};

/// Which tables a quest boost applies to, and how strong it is.
struct QuestBoostConfigModel {
    std::int64_t minBet = 0;
    std::int64_t maxBet = 0;
    /// A first id of -1 means every table.
    std::vector<int> tableList;
    /// Empty means every variant.
    std::vector<ZuvivaGameVariant> tableGameVariants;
    SpecialTableType specialTableType = SpecialTableType::All;
    /// The boost level, 1 to 5.
    int bagId = 0;
    std::int64_t bagMaxDp = 0;

    int CurrentBoostLevel() const { return bagId; }
};

/// Boosted quest points awarded after a match.
struct QuestBoostModel {
    QuestBoostModel(int questId, int bagId, int questPoints, float momentumFactor)
        : questId(questId), bagId(bagId), questPoints(questPoints), momentumFactor(momentumFactor) {}
    int questId = 0;
    int bagId = 0;
    int questPoints = 0;
    int levelsPassed = 0;
    float momentumFactor = 0;
};

/// The quests of the last quest data message and the boost configurations.
class QuestsModel {
public:
    std::vector<std::shared_ptr<QuestModel>> quests;

    const std::vector<QuestBoostConfigModel>& boostConfigs() const { return _boostConfigs; }
    /// Tells every time, also of an empty list.
    void SetBoostConfigs(std::vector<QuestBoostConfigModel> configs) {
        _boostConfigs = std::move(configs);
        onBoostConfigsUpdate.Raise();
    }
    engine::Event<> onBoostConfigsUpdate;

private:
    std::vector<QuestBoostConfigModel> _boostConfigs;
};

} // namespace zuviva
