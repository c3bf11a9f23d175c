#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// The tile quest's lobby banner locked, active with stages to claim and coming soon, and the boosted tables.
void AppendQuestEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int playerLevel)> lobby);
/// The tile quest popup over the hidden lobby with a stage to claim, and its press working that stage's card.
void AppendQuestPopupEntries(std::vector<Entry>& entries,
                             std::function<void(engine::Application&, int playerLevel)> lobby);
/// The quest's panel beside the results of a won match that completed a stage, with the match's boost.
void AppendQuestEndGameEntries(std::vector<Entry>& entries, std::function<void(engine::Application&)> endGame);
/// The quest's bar in a match: a received boost's circle in flight, and the bar filling after it.
void AppendQuestMatchEntries(std::vector<Entry>& entries);
/// Drops the quest an entry set up, so that the next entry starts with none.
void ForgetQuest();

} // namespace zuviva::gallery
