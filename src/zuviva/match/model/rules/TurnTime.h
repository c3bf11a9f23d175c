#pragma once

#include <chrono>

namespace zuviva {

/// The deadlines of a turn, as the server set them. They are read against the match clock, which corrects the
/// device's clock towards the server's, so a device whose clock is off still counts down right.
struct TurnTime {
    using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

    TimePoint NormalTurnStart{};

    /// The end of the player's own time for the turn.
    TimePoint NormalTurnEnd{};

    /// The end of the match's time for the player.
    TimePoint GlobalTurnEnd{};

    /// Negative once the global time is over.
    double RemainingGlobalSeconds(TimePoint now) const {
        return std::chrono::duration<double>(GlobalTurnEnd - now).count();
    }

    bool IsNormalTurnTimeLeft(TimePoint now) const { return NormalTurnEnd > now; }
};

} // namespace zuviva
