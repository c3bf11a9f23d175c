#pragma once

#include "tools/gallery/Gallery.h"

#include <vector>

namespace zuviva::gallery {

/// The board game's pieces: its lounge over the plan's scenery, the match bar empty, filling and full, and the
/// lobby tables' badges.
void AppendTollmereEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
