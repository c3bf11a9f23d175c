#pragma once

namespace zuviva {

class BgController;

/// Makes the tile quest's controller and registers its messages and screens: the quest list, the boosts and the
/// points awards, the stage claims, the lobby banner, the table marks, the match's bar and the quest popups.
void InstallQuest(BgController& root);
/// The quest's components, which content names, and its mark on the lobby's table cards.
void RegisterQuest();
/// The quest's mark on the lobby's table cards: the boost's circle and strip on a table whose games carry one. It
/// reads the quest that the views read, so a screen shown alone has it too.
void RegisterQuestTableMark();

} // namespace zuviva
