#pragma once

#include <memory>

namespace zuviva {

class BgController;
class ZuvivaPlayerProfileController;

/// The end-game coins boost that a rewarded video pays for.
void InstallRewardedVideo(BgController& root);
/// The level-up, the tables it unlocks, and the progression's commands.
void InstallLevels(BgController& root);
/// The flights of collected goods to their counters.
void InstallGoodsFlights(BgController& root);
void InstallStars(BgController& root);
/// Places the profile controller that `MakePlayerProfile` made for the store in the list.
void InstallPlayerProfile(BgController& root);

/// The one path by which the player's balance, level, name and avatar change; made before its place in the list,
/// since the store is handed it.
std::shared_ptr<ZuvivaPlayerProfileController> MakePlayerProfile(BgController& root);

} // namespace zuviva
