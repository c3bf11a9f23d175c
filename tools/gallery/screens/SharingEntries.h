#pragma once

#include "tools/gallery/Gallery.h"

#include <vector>

namespace zuviva::gallery {

/// The share and invite buttons, and the share pictures the composer makes of the table.
void AppendSharingEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
