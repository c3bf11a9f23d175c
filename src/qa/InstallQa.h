#pragma once

namespace zuviva {

class BgController;

/// The cheat menus of a test build: the debug options panel with its cheat groups, and the cheat replies "X1" and
/// "X2". A build for players gets none of them.
void InstallQa(BgController& root);

/// Makes the components that the panel's content names known to the loader.
void RegisterQaComponents();

} // namespace zuviva
