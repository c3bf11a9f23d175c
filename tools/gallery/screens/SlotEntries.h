#pragma once

#include "tools/gallery/Gallery.h"

namespace zuviva::gallery {

/// The slot module's host window, and the slot machines of the sandbox's bundles, each idle, mid-spin, paying a line
/// and with its pay table, and the five-reel machine's big win.
void AppendSlotEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
