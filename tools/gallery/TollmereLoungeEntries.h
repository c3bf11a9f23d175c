#pragma once

#include "tools/gallery/Gallery.h"

#include <vector>

namespace zuviva::gallery {

/// The board game's lounge screens: in prison, the tier and plan collections and the gumball machine with its
/// legend, full and not yet full.
void AppendTollmereLoungeEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
