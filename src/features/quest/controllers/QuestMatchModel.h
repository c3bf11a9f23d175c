#pragma once

#include "features/quest/models/QuestModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace zuviva {

/// What the tile quest keeps of the match on screen: whether it counts for a quest, the quest's stage and bar when
/// it began, and what its end brought. A plain record, made anew at each match's opening.
struct QuestMatchModel {
    bool hasQuestSupport = false;
    int currentDiceQuestId = 0;
    int lastDiceQuestId = 0;
    std::shared_ptr<QuestStageModel> lastDiceQuestStageModel;
    std::int64_t diceQuestDeltaBalance = 0;
    /// (stage, percent) of the quest bar when the match started.
    std::optional<std::pair<int, float>> barStateOnStartGame;
    int boostBagId = 0;
    int boostBagsAmount = 0;
    float questMomentumFactor = 1;
    std::shared_ptr<QuestBoostModel> lastBoostModel;
};

} // namespace zuviva
