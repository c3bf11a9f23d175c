#pragma once

namespace zuviva {

/// Where the tile quest's bar stands.
struct QuestProgressBarState {
    /// The stage, counted from 1.
    int Stage = 0;

    /// How far into that stage, from 0 to 1.
    float Percent = 0;
};

} // namespace zuviva
