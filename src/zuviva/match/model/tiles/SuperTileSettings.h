#pragma once

namespace zuviva {

/// How a joker that is drawn from the boneyard is presented.
struct SuperTileBoneyardSettings {
    /// Seconds that the drawn joker takes to reach the middle of the screen.
    float TileToScreenCenterDuration = 0.5F;

    /// Seconds of pause once it is there.
    float DelayBetweenTweens = 2;
};

/// The timing of the joker's animations.
struct SuperTileSettings {
    /// Seconds that the board's tiles take to reach their new places once a joker's pip is chosen.
    float MoveJokerOnBoardDuration = 0.5F;

    zuviva::SuperTileBoneyardSettings SuperTileBoneyardSettings;
};

} // namespace zuviva
