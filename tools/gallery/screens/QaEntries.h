#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace zuviva::gallery {

/// The debug options panel of a test build, open over the lobby that `lobby` builds.
void AppendQaEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int playerLevel)> lobby);

} // namespace zuviva::gallery
