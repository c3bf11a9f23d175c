#pragma once

#include "tools/gallery/Gallery.h"

#include <vector>

namespace zuviva::gallery {

/// The toolkit's spare parts, each on a panel of its own as a screen would place it.
void AppendToolkitEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
