#pragma once

#include <cstdint>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// The album that the lobby's footer and the album popup show: three sets of four cards, two packs and a few stars.
/// `endsIn` and `postViewIn` are seconds from now; an album that ended shows its post-view days.
void UseAlbum(std::int64_t endsIn, std::int64_t postViewIn = 3 * 24 * 3600);
/// No album: the footer says it is coming soon.
void UseNoAlbum();
/// The album popup over whatever is on screen.
void AlbumPopup(engine::Application& app);

} // namespace zuviva::gallery
