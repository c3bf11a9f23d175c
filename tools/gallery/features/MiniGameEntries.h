#pragma once

#include "tools/gallery/Gallery.h"

namespace zuviva::gallery {

/// The mini-game: its loading view, the entry prompt with the fee, the chests mid-reveal, game over with a revive,
/// the claim prompt, and the collect screen with the jackpot and the crown.
void AppendMiniGameEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
