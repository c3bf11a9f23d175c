#pragma once

#include <cstdint>

namespace engine {

/// Counts every change to which nodes hang where and in what order, which are active, and which components they
/// hold, across all trees: what keeps a walk of a tree between frames compares it to know the walk still holds.
std::uint64_t TreeVersion();

} // namespace engine
