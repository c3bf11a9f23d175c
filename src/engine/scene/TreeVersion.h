#pragma once

#include <cstdint>

namespace engine {

/// Counts every change to which nodes hang where and in what order, which are active, and which components they
/// hold, across all trees: what keeps a walk of a tree between frames compares it to know the walk still holds.
std::uint64_t TreeVersion();
/// Counts a change: the nodes count their own; a component that turns on or goes, a root added or removed, a scene
/// loaded or unloaded are counted too. What the scene keeps of the trees for its updates is let go at once.
void TreeChanged();

} // namespace engine
