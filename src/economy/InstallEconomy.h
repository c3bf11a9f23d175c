#pragma once

namespace zuviva {

class BgController;

/// The store with its purchase validation and the multiplier wheel after a purchase. It makes the goods
/// controller, which takes its place in the list with `InstallGoods`.
void InstallStore(BgController& root);
/// The lobby's bonuses and their commands.
void InstallBonus(BgController& root);
/// The balance and packs mini headers that goods fly to.
void InstallCometEffects(BgController& root);
void InstallGoods(BgController& root);

} // namespace zuviva
