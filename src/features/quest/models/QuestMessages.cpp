/*
 * Decodes the quest messages into models, reading fields by fixed position. A quest list is read
 * block by block, and a block that throws is reported through a callback while the others are
 * kept. Boost configurations have no such guard, so one failure abandons the whole list. Within a
 * quest, the header fields come first, then the completed stages and prizes are collected, and one
 * loop merges them with the target points into numbered stages. The momentum stage is filled last,
 * with its points counted from its own start.
 */
#include "features/quest/models/QuestMessages.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/models/parsing/BgModelParser.h"

#include <fmt/format.h>

#include <functional>
#include <stdexcept>

namespace zuviva::quest_messages {
namespace Read = MessageReadExtensions;

namespace {

// A quest block of "D1".
constexpr int DICE_QUEST_ID_IDX = 0;
constexpr int DICE_QUEST_STAGES_NUMBER_IDX = 1;
constexpr int QUEST_SKIN_ID_IDX = 2;
constexpr int DICE_QUEST_START_DATE_IDX = 3;
constexpr int DICE_QUEST_END_DATE_IDX = 4;
constexpr int DICE_QUEST_TABLE_LIST_IDX = 5;
constexpr int DICE_QUEST_STATUS_IDX = 6;
constexpr int DICE_QUEST_CURRENT_STAGE_IDX = 7;
constexpr int DICE_QUEST_MOMENTUM_IDX = 8;
constexpr int DICE_QUEST_IS_SPECIAL_IDX = 9;
constexpr int QUEST_TYPE_IDX = 10;
constexpr int DICE_QUEST_COMPLETED_STAGES_DATA_IDX = 11;
constexpr int DICE_QUEST_STAGES_PRIZES_LIST_IDX = 12;
constexpr int DICE_QUEST_STAGES_TARGET_POINTS_IDX = 13;
constexpr int DICE_QUEST_CONFIG_TYPE_IDX = 14;
constexpr int DICE_QUEST_ASSETS_PATH_LIST_IDX = 15;
constexpr int DICE_QUEST_NAME = 16;

// The stage in progress.
constexpr int CURRENT_STAGE_INDEX_IDX = 0;
constexpr int CURRENT_STAGE_START_POINTS_IDX = 1;
constexpr int CURRENT_STAGE_CURRENT_POINTS_IDX = 2;
constexpr int CURRENT_STAGE_TARGET_POINTS_IDX = 3;
// Position 4 of the stage block is not read.
constexpr int CURRENT_STAGE_UVS_LEVELS = 5;
constexpr int CURRENT_STAGE_ID_IDX = 6;

// The momentum stage.
constexpr int MOMENTUM_CURRENT_STAGE_IDX = 0;
constexpr int MOMENTUM_START_POINTS_IDX = 1;
constexpr int MOMENTUM_CURRENT_POINTS_IDX = 2;
constexpr int MOMENTUM_TARGET_POINTS_IDX = 3;
constexpr int MOMENTUM_END_DATE_IDX = 4;
constexpr int MOMENTUM_FACTOR_IDX = 5;
constexpr int MOMENTUM_NEXT_STAGE_FACTOR_IDX = 6;

/// More stages than any of the quest's screens lays out: a count above it is a damaged block, not a quest.
constexpr int MAX_STAGES = 100;

// A boost configuration of "D6".
constexpr int MIN_BET = 0;
constexpr int MAX_BET = 1;
constexpr int TABLE_IDS = 2;
constexpr int TABLE_GAME_VARIANT = 3;
constexpr int SPECIAL_VALUE = 4;
constexpr int BAG_DATA = 5;

// "D5".
constexpr int USER_ID = 0;
// Position 1 of the message is not read.
constexpr int QUEST_ID = 2;
constexpr int BAG_ID = 3;
constexpr int QUEST_POINTS = 4;
constexpr int MOMENTUM_FACTOR = 5;

// Null both for a null parameter and for a plain value, so callers need one check to skip either.
const CompositeParam* AsBlock(const ParamPtr& param) {
    return dynamic_cast<const CompositeParam*>(param.get());
}

/// The children of an optional block that are blocks with items.
std::vector<const CompositeParam*> FullChildren(const CompositeParam& block, int x) {
    // The pointers refer to items inside `block`, so they must not outlive it.
    std::vector<const CompositeParam*> children;
    if (!Read::IsFullComp(block, x))
        return children;
    for (const auto& child : Read::GetComp(block, x).Params())
        if (const auto* entry = AsBlock(child); entry && !entry->Params().empty())
            children.push_back(entry);
    return children;
}

/// The first non-empty text of child `x` of the assets block, or none.
std::string FirstPath(const CompositeParam& assets, int x) {
    if (!Read::IsFullComp(assets, x))
        return {};
    for (const auto& item : Read::GetComp(assets, x).Params())
        if (!AsBlock(item) && item && !item->Value().empty())
            return item->Value();
    return {};
}

// `index` counts from 1, as the server sends it, and is matched against the loop position plus
// one.
struct CompletedStage {
    int stageId = 0;
    int index = 0;
    std::string state;
};

// Also numbered from 1. The goods are shared with the stage that takes them.
struct StageGoods {
    int index = 0;
    std::shared_ptr<IMSGoodsList> goods;
};

} // namespace

// Fixed tables for gallery quests, replacing whatever list the block carried; the two environments
// have different ids.
std::vector<int> GalleryTableIds(bool production) {
    return production ? std::vector<int>{180, 182, 181} : std::vector<int>{148, 149, 150};
}

// Builds a whole quest or throws; the caller gets no half-filled model. The order matters: the
// stage count, the target list and the current index must be set before the loop that builds the
// stages from them.
std::shared_ptr<QuestModel> ParseDiceQuest(const CompositeParam& block, bool production) {
    auto quest = std::make_shared<QuestModel>();
    quest->id = Read::GetInt(block, DICE_QUEST_ID_IDX);
    quest->stagesNum = Read::GetInt(block, DICE_QUEST_STAGES_NUMBER_IDX);
    // The stages are built one by one from this count, so it is checked before anything is made of it.
    if (quest->stagesNum < 0 || quest->stagesNum > MAX_STAGES)
        throw std::invalid_argument(
            fmt::format("a quest of {} stages; at most {} are shown", quest->stagesNum, MAX_STAGES));
    quest->skinId = Read::GetInt(block, QUEST_SKIN_ID_IDX);
    quest->startDate = Read::GetLong(block, DICE_QUEST_START_DATE_IDX);
    quest->endDate = Read::GetLong(block, DICE_QUEST_END_DATE_IDX);
    quest->tableList = Read::ToIntList(Read::GetComp(block, DICE_QUEST_TABLE_LIST_IDX));
    quest->status = Read::GetInt(block, DICE_QUEST_STATUS_IDX);
    quest->isSpecial = Read::GetBool(block, DICE_QUEST_IS_SPECIAL_IDX);
    // Only the address is kept, so the object behind the returned reference must outlive the
    // quest.
    quest->questType = &QuestType::FromDisplayName(Read::GetString(block, QUEST_TYPE_IDX));
    // Engages the optional even for a quest of zero stages, and the loop below dereferences it
    // without a check.
    quest->questStages.emplace();
    // An end-game quest unless the server says otherwise.
    const auto configType = Read::TryGetString(block, DICE_QUEST_CONFIG_TYPE_IDX, "");
    quest->boostConfigType = configType.empty() ? std::string(QuestModel::CONFIG_END_GAME) : configType;
    quest->QuestName = Read::GetString(block, DICE_QUEST_NAME);
    // Child 0 of the assets block holds candidates for the bundle path and child 1 for the boost
    // icon; the first usable text of each is taken.
    if (Read::IsFullComp(block, DICE_QUEST_ASSETS_PATH_LIST_IDX)) {
        const auto& assets = Read::GetComp(block, DICE_QUEST_ASSETS_PATH_LIST_IDX);
        quest->inGameBundlePath = FirstPath(assets, 0);
        quest->boostIconPath = FirstPath(assets, 1);
    }
    if (Read::IsFullComp(block, DICE_QUEST_STAGES_TARGET_POINTS_IDX)) {
        auto targets = Read::ToLongList(Read::GetComp(block, DICE_QUEST_STAGES_TARGET_POINTS_IDX));
        // Targets are matched to stages by position, so a list of another length is dropped rather
        // than applied to the wrong stages.
        if (static_cast<int>(targets.size()) == quest->stagesNum)
            quest->targetPointsList = std::move(targets);
    }
    if (quest->isGalleryQuest())
        quest->tableList = GalleryTableIds(production);

    const auto& current = Read::GetComp(block, DICE_QUEST_CURRENT_STAGE_IDX);
    std::vector<CompletedStage> completed;
    for (const auto* entry : FullChildren(block, DICE_QUEST_COMPLETED_STAGES_DATA_IDX))
        completed.push_back({Read::GetInt(*entry, 0), Read::GetInt(*entry, 1), Read::GetString(*entry, 2)});
    std::vector<StageGoods> prizes;
    for (const auto* entry : FullChildren(block, DICE_QUEST_STAGES_PRIZES_LIST_IDX))
        prizes.push_back({Read::GetInt(*entry, 0), BgModelParser::ParseGoodsListJavaServer(Read::GetComp(*entry, 1))});

    // The server counts stages from 1 and the model's index from 0: a received 3 becomes 2. A
    // received 0 becomes -1, which matches no stage in the loop.
    quest->currentStageIndex = Read::GetInt(current, CURRENT_STAGE_INDEX_IDX) - 1;
    const bool hasTargets = static_cast<int>(quest->targetPointsList.size()) == quest->stagesNum;
    for (int i = 0; i < quest->stagesNum; ++i) {
        auto stage = std::make_shared<QuestStageModel>();
        stage->index = i + 1;
        stage->questId = quest->id;
        // A stage starts where the one before it ended. With targets 100, 250 and 400, the second
        // stage runs from 100 to 250 and the first from 0 to 100. The current stage is left out
        // because its bounds come from its own block.
        if (i != quest->currentStageIndex && hasTargets) {
            stage->startingDicePoints = i == 0 ? 0 : quest->targetPointsList[static_cast<std::size_t>(i - 1)];
            stage->targetDicePoints = quest->targetPointsList[static_cast<std::size_t>(i)];
        }
        // Only the current stage's block carries the player's points, so `currentQuestPoints` is
        // set here and nowhere else in the parse.
        if (i == quest->currentStageIndex && current.Params().size() > 2) {
            stage->startingDicePoints = Read::GetLong(current, CURRENT_STAGE_START_POINTS_IDX);
            stage->targetDicePoints = Read::GetLong(current, CURRENT_STAGE_TARGET_POINTS_IDX);
            quest->currentQuestPoints = Read::GetLong(current, CURRENT_STAGE_CURRENT_POINTS_IDX);
            if (Read::IsComp(current, CURRENT_STAGE_UVS_LEVELS))
                stage->uvsLevels = Read::ToIntList(Read::GetComp(current, CURRENT_STAGE_UVS_LEVELS));
            stage->stageId = Read::TryGetInt(current, CURRENT_STAGE_ID_IDX, 0);
        }
        // Runs after the current stage's block is read, so a completed entry with the same index
        // overrides its `stageId`. The first match wins if an index is repeated.
        for (const auto& entry : completed)
            if (entry.index == i + 1) {
                stage->stageId = entry.stageId;
                stage->state = entry.state;
                break;
            }
        // The first prize entry for a stage wins; a stage without one keeps its default `goods`.
        for (const auto& entry : prizes)
            if (entry.index == i + 1) {
                stage->goods = entry.goods;
                break;
            }
        quest->questStages->push_back(std::move(stage));
    }

    const auto& momentum = Read::GetComp(block, DICE_QUEST_MOMENTUM_IDX);
    auto stage = std::make_shared<MomentumStageModel>();
    // An empty block leaves the stage at its defaults, but `currentMomentumStage` still points to
    // a model.
    if (!momentum.Params().empty()) {
        const int start = Read::GetInt(momentum, MOMENTUM_START_POINTS_IDX);
        stage->index = Read::GetInt(momentum, MOMENTUM_CURRENT_STAGE_IDX);
        // Points arrive as running totals and are stored relative to the stage's start. With start
        // 200, current 260 and target 300, the stage holds 60 of 100.
        stage->currentPoints = Read::GetInt(momentum, MOMENTUM_CURRENT_POINTS_IDX) - start;
        stage->targetPoints = Read::GetInt(momentum, MOMENTUM_TARGET_POINTS_IDX) - start;
        stage->endDate = Read::GetLong(momentum, MOMENTUM_END_DATE_IDX);
        stage->factor = Read::GetFloat(momentum, MOMENTUM_FACTOR_IDX);
        stage->nextStageFactor = Read::GetFloat(momentum, MOMENTUM_NEXT_STAGE_FACTOR_IDX);
    }
    quest->currentMomentumStage = std::move(stage);
    return quest;
}

std::vector<std::shared_ptr<QuestModel>>
ReadQuestList(const MMessage& message, bool production,
              const std::function<void(const std::string& block, const std::string& error)>& onFailed) {
    std::vector<std::shared_ptr<QuestModel>> quests;
    // Items that are not blocks, or are empty, are skipped without a report. This outer read is
    // outside the `try`, so a failure here goes to the caller and not to `onFailed`.
    for (const auto& item : Read::GetComp(message, 0).Params()) {
        const auto* block = AsBlock(item);
        if (!block || block->Params().empty())
            continue;
        try {
            // The quest is added only once parsing has returned, so a failed block leaves no entry
            // in the list.
            quests.push_back(ParseDiceQuest(*block, production));
        } catch (const std::exception& error) {
            if (onFailed)
                onFailed(block->ToString(), error.what());
        }
    }
    return quests;
}

std::vector<QuestBoostConfigModel> ReadBoostConfigs(const MMessage& message) {
    std::vector<QuestBoostConfigModel> configs;
    for (const auto& item : Read::GetComp(message, 0).Params()) {
        const auto* block = AsBlock(item);
        if (!block || block->Params().empty())
            continue;
        QuestBoostConfigModel config;
        config.minBet = Read::GetLong(*block, MIN_BET);
        config.maxBet = Read::GetLong(*block, MAX_BET);
        // Tables come either as a block of ids or as the plain value -1, which is kept as a
        // one-item list. Any other plain value leaves the list as it was constructed.
        if (Read::IsComp(*block, TABLE_IDS))
            config.tableList = Read::ToIntList(Read::GetComp(*block, TABLE_IDS));
        else if (Read::TryGetInt(*block, TABLE_IDS, 0) == -1)
            config.tableList = {-1};
        if (Read::IsComp(*block, TABLE_GAME_VARIANT)) {
            for (const int variant : Read::ToIntList(Read::GetComp(*block, TABLE_GAME_VARIANT)))
                config.tableGameVariants.push_back(static_cast<ZuvivaGameVariant>(variant));
            // One variant stands for all of them.
            if (config.tableGameVariants.size() == 1)
                config.tableGameVariants.clear();
        }
        const std::string special = Read::TryGetString(*block, SPECIAL_VALUE, "");
        // Any text other than "0" or "1" selects `All`, so an unknown value restricts nothing.
        config.specialTableType = special == "0"   ? SpecialTableType::NonSpecial
                                  : special == "1" ? SpecialTableType::OnlySpecial
                                                   : SpecialTableType::All;
        const auto& bag = Read::GetComp(*block, BAG_DATA);
        config.bagId = Read::GetInt(bag, 0);
        config.bagMaxDp = Read::GetLong(bag, 1);
        configs.push_back(std::move(config));
    }
    return configs;
}

std::optional<QuestBoostModel> ReadQuestPointsAward(const MMessage& message, std::int64_t userId) {
    // The user id is checked before the other fields are read, so another player's award yields no
    // value.
    if (Read::GetLong(message, USER_ID) != userId)
        return std::nullopt;
    return QuestBoostModel(Read::GetInt(message, QUEST_ID), Read::GetInt(message, BAG_ID),
                           Read::GetInt(message, QUEST_POINTS), Read::GetFloat(message, MOMENTUM_FACTOR));
}

} // namespace zuviva::quest_messages
