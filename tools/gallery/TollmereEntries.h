#pragma once

#include "tools/gallery/Gallery.h"

#include "features/tollmere/models/TollmereModels.h"

#include <memory>
#include <vector>

namespace zuviva::gallery {

/// The board game's pieces: its lounge over the plan's scenery, the match bar empty, filling and full, and the
/// lobby tables' badges.
void AppendTollmereEntries(std::vector<Entry>& entries);

/// The progress of the lounge's pictures: the sandbox's board with every kind of tile, rolls in hand and the go bar
/// part filled, with the piece on `tile`.
std::shared_ptr<TollmereProgressModel> BoardProgress(int tile);

} // namespace zuviva::gallery
