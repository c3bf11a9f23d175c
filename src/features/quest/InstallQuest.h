#pragma once

namespace zuviva {

class BgController;

/// Makes the tile quest's controller and registers its messages and screens: the quest list, the boosts and the
/// points awards, the stage claims, the lobby banner, the table marks, the match's bar and the quest popups.
void InstallQuest(BgController& root);

} // namespace zuviva
