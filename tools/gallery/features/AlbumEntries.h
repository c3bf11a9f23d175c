#pragma once

#include "engine/object/Object.h"

#include <cstdint>

namespace engine {
class Application;
}

namespace zuviva {
class CollectiblesView;
}

namespace zuviva::gallery {

/// The album that the lobby's footer and the album popup show: three sets of five cards, the first complete, two packs
/// and a few stars. `endsIn` and `postViewIn` are seconds from now; an album that ended shows its post-view days.
void UseAlbum(std::int64_t endsIn, std::int64_t postViewIn = 3 * 24 * 3600);
/// No album: the footer says it is coming soon.
void UseNoAlbum();
/// The album popup over whatever is on screen.
engine::Ref<CollectiblesView> AlbumPopup(engine::Application& app);
/// The album with one set's page open.
void AlbumSetPage(engine::Application& app, int setIndex);
/// The album with a set's or the album's prize dialog up.
void AlbumPrizeDialog(engine::Application& app, bool isSet);
void AlbumInfoPage(engine::Application& app, int page);
/// The packs inventory, idle or dealing a pack of five.
void AlbumPacks(engine::Application& app, bool deal);
/// The joker flow at a step: 0 the inventory, 1 the album page picking a set, 2 the switch menu over a set's card.
void AlbumJokers(engine::Application& app, int step);
/// The album page in the states its header and strip tell: 0 a set prize collected (the collected-of-total strip),
/// 1 the album's prize claimed, 2 ended and in its post-view, 3 a message box up, 4 the gifts cooling down.
void AlbumPageState(engine::Application& app, int state);
/// A set's page with the tooltip of a card already held.
void AlbumCardTooltip(engine::Application& app);

} // namespace zuviva::gallery
