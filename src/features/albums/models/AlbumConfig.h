#pragma once

namespace zuviva {

/// What the remote configuration sets of the albums, kept in the model root (`BgModel::Get`); its defaults stand
/// until a configuration sets them.
struct AlbumConfig {
    /// The level from which the albums open: below it the footer button is locked and the lobby offers no album.
    int albumMinLevel = 8;
};

/// This root's `albumMinLevel`, or the default while no models are up.
int AlbumMinLevel();

} // namespace zuviva
