#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// The mission banner locked, coming soon and counting down, the marked tables, the mission popup downloading and
/// with its tabs, the mission prize locked, open and collected, the expired mission, the end-game banner and the
/// daily widget.
void AppendMissionEntries(std::vector<Entry>& entries, const Screens& screens);
/// Drops the missions an entry stored, so that the next entry starts with none.
void ForgetMissions();

} // namespace zuviva::gallery
