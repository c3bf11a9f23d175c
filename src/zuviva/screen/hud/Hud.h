#pragma once

namespace zuviva {

/// Makes the match screen's panels known to content: timers, titles, player panels, boneyard, settings menu and
/// info bar. Calling it again is harmless.
void RegisterHud();

} // namespace zuviva
