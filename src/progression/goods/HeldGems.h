#pragma once

#include "engine/async/Task.h"

#include <functional>

namespace zuviva {

/// How the app learns the gems the player holds. The mini-game's server keeps them, so the mini-game feature
/// installs the reader, which leaves them in the mini-game model's purse; without a reader nothing is read.
struct HeldGems {
    static std::function<engine::Task<>()>& Reader();
};

} // namespace zuviva
