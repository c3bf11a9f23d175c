#pragma once

#include <cstdint>

#include "engine/async/Event.h"

namespace zuviva::slots {

/// How a slot game and its host talk: static, as the game is made from a bundle and the host never holds it. The
/// game raises all but `UpdateBalance` and `UpdateVolume`, which the host raises and the game hears while enabled.
struct SlotGameEvents {
    /// The machine was initialised with its service.
    static inline engine::Event<> GameInitialised;
    /// The game's object has started.
    static inline engine::Event<> GameLoaded;
    /// The player left the game; the loader hides the container and lets the bundle go.
    static inline engine::Event<> GameClosed;
    /// A spin was sent with this bet.
    static inline engine::Event<std::int64_t> TransactionStarted;
    /// A spin's display has finished; the balance after it.
    static inline engine::Event<std::int64_t> GameTransactionComplete;
    /// A new balance from the host.
    static inline engine::Event<std::int64_t> UpdateBalance;
    /// A volume from 0 to 1 from the host.
    static inline engine::Event<float> UpdateVolume;
    /// The selected bet, then the balance that does not cover it.
    static inline engine::Event<std::int64_t, std::int64_t> InsufficientBalance;
    /// The pay table was shown (true) or hidden (false).
    static inline engine::Event<bool> onPaytableToggle;
};

} // namespace zuviva::slots
