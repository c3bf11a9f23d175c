#pragma once

#include "tools/gallery/Gallery.h"

#include <functional>
#include <vector>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// The album's gift screen ready, cooling down and revealing its prizes, the gift level-up, the tutorial's welcome
/// and its first act, the trophies room alone and as the profile's tab, the reactivation offer, the new-album
/// announcement, and the debug view's album page alone and with its set list open. `lobby` sets up the lobby for a
/// player of that level.
void AppendAlbumMetaEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int)> lobby);

/// Albums for the trophies room: one complete, one made for reactivation, two on their way.
void UseTrophyAlbums();

} // namespace zuviva::gallery
