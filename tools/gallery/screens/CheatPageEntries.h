#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// The debug view's album page with three albums to choose from, and its tile quest page, over the lobby.
void AppendCheatPageEntries(std::vector<Entry>& entries,
                            std::function<void(engine::Application&, int playerLevel)> lobby);

} // namespace zuviva::gallery
