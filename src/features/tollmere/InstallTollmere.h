#pragma once

namespace zuviva {

class BgController;

/// Makes the board game's controller and ties it to the goods, the bonuses and the in-app messages.
void InstallTollmere(BgController& root);

} // namespace zuviva
