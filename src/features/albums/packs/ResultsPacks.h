#pragma once

#include "zuviva/match/controller/MatchAddOns.h"

#include <memory>
#include <vector>

namespace zuviva {

struct CollectiblesPackModel;

/// The packs a match won, in the results' row of prizes: a clone of the row's template each, with its picture by
/// rarity and its badge. As the results close they leave their places, and once the lobby is back they fly to the
/// album's button. No packs show nothing.
ResultsRow ShowPacksWon(std::vector<std::shared_ptr<CollectiblesPackModel>> packs);

} // namespace zuviva
