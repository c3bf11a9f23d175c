#pragma once

#include "engine/async/Task.h"

#include <cstdint>
#include <functional>

namespace zuviva {

/// The gems the player holds, as the areas reach them. A feature's server keeps them, so that feature installs the
/// purse that holds them and the reader that asks its server; without a purse the player holds none and gems given
/// are lost, and without a reader nothing is read.
struct HeldGems {
    struct Purse {
        std::function<std::int64_t()> balance;
        /// Adds gems; `show` also moves the gem counters on screen to the new balance.
        std::function<void(std::int64_t gems, bool show)> add;
    };

    static std::function<engine::Task<>()>& Reader();
    static Purse& Keeper();

    static std::int64_t Balance();
    static void Add(std::int64_t gems, bool show = false);
};

} // namespace zuviva
