/*
 * Turns the positional blocks of a feature plan's messages into table rules, asset paths and
 * dates, and offers small lookups on the results. `ParseTablePlanConfig` reads the plan id and
 * hands the rules block to `ParseTableConfiguration`, which builds one rule per item with the help
 * of the local readers for tables and special types. The parsers differ in how they treat failure:
 * dates and table ids have fallbacks of their own, while other failed reads in a rule reach the
 * caller.
 */
#include "economy/goods/framework/FeaturePlanModels.h"

#include "comms/codec/MessageReadExtensions.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace zuviva {

namespace {

namespace read = MessageReadExtensions;

/// Any empty or unreadable id means every table. A block with nothing in it names none.
std::vector<int> ReadTableList(const CompositeParam& ids) {
    const auto& items = ids.Params();
    // The wire cannot tell a block without items from one holding a single empty item.
    if (items.empty() || (items.size() == 1 && read::IsEmpty(items.front())))
        return {};
    std::vector<int> tables;
    try {
        for (const auto& item : items) {
            // Drops the ids read so far: 12, an empty item and 15 give just -1, not 12 and 15.
            if (read::IsEmpty(item))
                return {-1};
            // The cast to a reference throws when the item is a nested block, and the handler
            // below then turns that into every table, as it does for a failed number.
            tables.push_back(read::ToInt(dynamic_cast<const SimpleParam&>(*item)));
        }
    } catch (const std::exception&) {
        return {-1};
    }
    return tables;
}

SpecialTableType ReadSpecialTableType(const CompositeParam& config) {
    // "0" names the tables that are not special, not the value 0.
    const auto text = read::TryGetString(config, TablePlanConfigModel::CONFIG_SPECIAL_TABLE_TYPE, "");
    if (text == "0")
        return SpecialTableType::NonSpecial;
    if (text == "1")
        return SpecialTableType::OnlySpecial;
    // Any other text, the empty fallback included, puts no limit on the kind of table.
    return SpecialTableType::All;
}

} // namespace

float AwardDataModel::progress() const {
    // Returning here also keeps the division below from meeting a threshold of 0. With a threshold
    // of 40, a balance of 30 gives 0.75 and a balance of 50 is held at 1.
    if (stageThreshold < 1)
        return 1;
    return std::clamp(static_cast<float>(gameItemsBalance) / static_cast<float>(stageThreshold), 0.0f, 1.0f);
}

std::vector<TableConfigData> TablePlanConfigModel::ParseTableConfiguration(const CompositeParam& configs) {
    std::vector<TableConfigData> rules;
    for (int i = 0; i < static_cast<int>(configs.Params().size()); ++i) {
        const auto& config = read::GetComp(configs, i);
        TableConfigData rule;
        rule.minBet = read::GetInt(config, CONFIG_MIN_BET);
        rule.maxBet = read::GetInt(config, CONFIG_MAX_BET);
        rule.tableList = ReadTableList(read::GetComp(config, CONFIG_TABLE_IDS));
        rule.itemsFactor = read::GetFloat(config, CONFIG_ITEMS_FACTOR);
        // Game events are optional: without a filled block the rule keeps an empty list.
        if (read::IsFullComp(config, CONFIG_GAME_EVENTS))
            for (const auto& item : read::GetComp(config, CONFIG_GAME_EVENTS).Params())
                if (const auto* event = dynamic_cast<const CompositeParam*>(item.get()); event && !read::IsEmpty(item))
                    rule.gameEvents.push_back(
                        {read::GetInt(*event, CONFIG_EVENT_TYPE), read::GetInt(*event, CONFIG_EVENT_ITEM_VALUE)});
        rule.specialTableType = ReadSpecialTableType(config);
        rules.push_back(std::move(rule));
    }
    return rules;
}

namespace TableConfigDataExtension {

bool HasEvent(const TableConfigData& config, int gameEventType) {
    return GetEvent(config, gameEventType).has_value();
}

// Returns a copy, so the result stays valid after the rule is gone or its events change.
std::optional<GameEvent> GetEvent(const TableConfigData& config, int gameEventType) {
    const auto found = std::ranges::find(config.gameEvents, gameEventType, &GameEvent::gameEvent);
    if (found == config.gameEvents.end())
        return std::nullopt;
    return *found;
}

} // namespace TableConfigDataExtension

namespace BaseFeatureParser {

// Block 0 holds the bundle paths and block 1 the image paths, and each is read only if filled.
// Inside a block the second path may be missing and falls back to empty text.
std::optional<AssetsPaths> ParseAssetPaths(const CompositeParam* paths) {
    if (!paths)
        return std::nullopt;
    AssetsPaths parsed;
    if (read::IsFullComp(*paths, 0)) {
        const auto& bundles = read::GetComp(*paths, 0);
        parsed.loungePath = read::GetString(bundles, 0);
        parsed.ingamePath = read::TryGetString(bundles, 1, "");
    }
    if (read::IsFullComp(*paths, 1)) {
        const auto& images = read::GetComp(*paths, 1);
        parsed.iconImagePath = read::GetString(images, 0);
        parsed.buttonImagePath = read::TryGetString(images, 1, "");
    }
    return parsed;
}

FeatureDates ParseFeatureDates(const MMessage& message, int startDateIdx, int endDateIdx, int previewDateIdx,
                               int postviewDateIdx) {
    // The dates stand or fall together: if the third read fails, the two already read are lost
    // with the local object and the caller gets four zeros.
    try {
        FeatureDates dates;
        dates.startDate = read::GetLong(message, startDateIdx);
        dates.endDate = read::GetLong(message, endDateIdx);
        dates.previewDate = previewDateIdx < 0 ? 0 : read::GetLong(message, previewDateIdx);
        dates.postviewDate = postviewDateIdx < 0 ? 0 : read::GetLong(message, postviewDateIdx);
        return dates;
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return {};
    }
}

// Nothing is caught here, unlike in `ParseFeatureDates`: a failed read of the plan id or of a rule
// reaches the caller. A missing or empty rules block is only logged, and the model still carries
// its plan id.
TablePlanConfigModel ParseTablePlanConfig(const MMessage& message, std::string_view featureName,
                                          std::string_view emptyText) {
    TablePlanConfigModel model;
    model.planId = read::GetInt(message, 1);
    if (read::ContainsComp(message, 2) && !read::IsEmptyComp(message, 2))
        model.configs = TablePlanConfigModel::ParseTableConfiguration(read::GetComp(message, 2));
    else
        engine::LogError("{}: {}", featureName, emptyText);
    return model;
}

} // namespace BaseFeatureParser

} // namespace zuviva
