#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace zuviva::gallery {

/// The older popup stack over the lobby: its message popups, the waiting indicator and the toasts.
void AppendLegacyPopupEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int level)> lobby);

} // namespace zuviva::gallery
