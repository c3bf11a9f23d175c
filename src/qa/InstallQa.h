#pragma once

#include <memory>

namespace zuviva {

class BgController;
class CheatOptions;

/// The cheat menus of a test build: the debug options panel with its cheat groups, and the cheat replies "X1" and
/// "X2". A build for players gets none of them.
void InstallQa(BgController& root);

/// The options root with the cheat groups of every screen.
std::shared_ptr<CheatOptions> MakeCheatOptions();

/// Makes the components that the panel's content names known to the loader.
void RegisterQaComponents();

} // namespace zuviva
