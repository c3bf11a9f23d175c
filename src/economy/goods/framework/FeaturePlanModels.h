#pragma once

#include "comms/models/lobby/TableModel.h"
#include "economy/goods/framework/QuorvaleGood.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

class CompositeParam;
class MMessage;

/// What a feature plan awarded after a match: items toward the current stage and where its markers sit.
struct AwardDataModel {
    int planId = 0;
    int iconAssetIndex = -1;
    int gameEvent = 0;
    int awardedItemsAmount = 0;
    int stageThreshold = 0;
    int gameItemsBalance = 0;
    int chestAssetIndex = 0;
    std::vector<std::string> goodsTrianglesPositionsString;
    std::vector<int> goodsTrianglesPositions;
    std::string gameId;
    int awardedGameItemsAmount = 0;

    /// How full the stage is, 0 to 1; a stage without a threshold counts as full.
    float progress() const;
};

/// The remote paths of a feature's bundles and images.
struct AssetsPaths {
    std::string loungePath;
    std::string ingamePath;
    std::string iconImagePath;
    std::string buttonImagePath;
};

/// A feature plan's dates as the server sends them.
struct FeatureDates {
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::int64_t previewDate = 0;
    std::int64_t postviewDate = 0;
};

/// Items that one game event gives.
struct GameEvent {
    int gameEvent = 0;
    int itemValue = 0;
};

/// One table rule of a feature plan: the bets and tables it covers and what their games give.
struct TableConfigData {
    std::int64_t minBet = 0;
    std::int64_t maxBet = 0;
    /// The single id -1 means every table.
    std::vector<int> tableList;
    float itemsFactor = 0;
    std::vector<GameEvent> gameEvents;
    SpecialTableType specialTableType = SpecialTableType::All;
};

/// The table rules of a feature plan.
struct TablePlanConfigModel {
    static constexpr int CONFIG_MIN_BET = 0;
    static constexpr int CONFIG_MAX_BET = 1;
    static constexpr int CONFIG_TABLE_IDS = 2;
    static constexpr int CONFIG_ITEMS_FACTOR = 3;
    static constexpr int CONFIG_GAME_EVENTS = 4;
    static constexpr int CONFIG_SPECIAL_TABLE_TYPE = 5;
    static constexpr int CONFIG_EVENT_TYPE = 0;
    static constexpr int CONFIG_EVENT_EXTRA_VALUE = 1;
    static constexpr int CONFIG_EVENT_ITEM_VALUE = 2;

    int planId = 0;
    std::vector<TableConfigData> configs;
    std::vector<framework::TableFilterData> tableFilterData;

    /// One rule per item, each itself a block. Read failures reach the caller, except in a table list, where they
    /// mean every table.
    static std::vector<TableConfigData> ParseTableConfiguration(const CompositeParam& configs);
};

namespace TableConfigDataExtension {

bool HasEvent(const TableConfigData& config, int gameEventType);
/// The rule's first event of that id.
std::optional<GameEvent> GetEvent(const TableConfigData& config, int gameEventType);

} // namespace TableConfigDataExtension

/// Reads the common parts of a feature's socket replies.
namespace BaseFeatureParser {

/// None without a block; missing parts stay empty.
std::optional<AssetsPaths> ParseAssetPaths(const CompositeParam* paths);
/// A negative position gives 0 for that date. Never throws: a failed read is logged and gives four zeros.
FeatureDates ParseFeatureDates(const MMessage& message, int startDateIdx, int endDateIdx, int previewDateIdx,
                               int postviewDateIdx);
/// The plan id at position 1 and the rules at 2; missing rules are logged under the feature's name, with the
/// feature's own words for it, and left empty.
TablePlanConfigModel ParseTablePlanConfig(const MMessage& message, std::string_view featureName,
                                          std::string_view emptyText = "table configs are empty comp");

} // namespace BaseFeatureParser

} // namespace zuviva
