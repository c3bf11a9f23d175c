#pragma once

#include "features/quest/models/QuestModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class CompositeParam;
class MMessage;

/// The readers of the tile quest's messages. Each turns one server message into the quest records; a required item
/// that is missing or ill-formed throws the codec's read error.
namespace quest_messages {

/// The tables of the gallery quest, which the server does not name.
std::vector<int> GalleryTableIds(bool production);

/// One quest block of "D1", with its stages, prizes and momentum stage. A quest type outside the five throws
/// `std::invalid_argument`.
std::shared_ptr<QuestModel> ParseDiceQuest(const CompositeParam& block, bool production);

/// Every quest of "D1" in order. A quest block that fails is handed to `onFailed` with its display form and the
/// failure, and left out; a list that is not a block throws.
std::vector<std::shared_ptr<QuestModel>>
ReadQuestList(const MMessage& message, bool production,
              const std::function<void(const std::string& block, const std::string& error)>& onFailed);

/// "D6": the boost configurations. One that fails to read fails the whole list.
std::vector<QuestBoostConfigModel> ReadBoostConfigs(const MMessage& message);

/// "D5": the award, or none when it is another player's.
std::optional<QuestBoostModel> ReadQuestPointsAward(const MMessage& message, std::int64_t userId);

} // namespace quest_messages

} // namespace zuviva
