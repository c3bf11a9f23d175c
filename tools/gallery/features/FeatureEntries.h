#pragma once

#include "tools/gallery/Gallery.h"

#include <vector>

namespace zuviva::gallery {

/// The feature views over a test host built on the app's: the prize wheel, the bars, the info pages and the message
/// box.
void AppendFeatureEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
