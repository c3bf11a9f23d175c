#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// The saga quest's popup over the lobby, running and completed, and the quest's rules in both layouts.
void AppendSagaQuestEntries(std::vector<Entry>& entries,
                            std::function<void(engine::Application&, int playerLevel)> lobby);

} // namespace zuviva::gallery
