#pragma once

namespace zuviva {

class BgController;

/// The collectible albums: their host and logic, their server commands, and the hooks by which won packs and
/// prizes reach them.
void InstallAlbums(BgController& root);

/// The announcement of unlocked content and the trophies room that the settings open.
void InstallAlbumAnnouncements(BgController& root);

/// The albums' components, which content names.
void RegisterAlbums();

} // namespace zuviva
