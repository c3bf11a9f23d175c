#pragma once

#include "zuviva/match/controller/MatchAddOns.h"

#include <memory>
#include <vector>

namespace zuviva {

class CompositeParam;
struct CollectiblesPackModel;

/// The card packs won, from position 11 of the first block of a match result's players, non-joker packs first and
/// otherwise in the message's order. None when the block lists none or has no list at all; a malformed pack throws the
/// codec's `MessageReadError`.
std::vector<std::shared_ptr<CollectiblesPackModel>> ReadPacksWon(const CompositeParam& players);

/// The packs a match won, in the results' row of prizes: a clone of the row's template each, with its picture by
/// rarity and its badge, made from the albums' template in a copy of the row's place for a prize. As the results close
/// they leave their places, and once the lobby is back they fly to the album's button. No packs show nothing.
ResultsRow ShowPacksWon(std::vector<std::shared_ptr<CollectiblesPackModel>> packs);

/// The results' views of the packs, for content.
void RegisterResultsPacks();

} // namespace zuviva
