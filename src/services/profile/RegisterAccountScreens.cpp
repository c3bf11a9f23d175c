/*
 * Ties each component class of these screens to the name by which content refers to it, and leaves
 * the tile skin views to their own registration function.
 */
#include "services/profile/RegisterAccountScreens.h"

#include "assets/skins/TileSkinViews.h"
#include "engine/scene/Component.h"
#include "services/ads/AdPlaceholderScreen.h"
#include "services/profile/EditProfilePopup.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/profile/PlayerSettingsPopup.h"
#include "services/profile/SelectableAvatarView.h"
#include "services/profile/WouldYouLikeToSaveYourChangesPopup.h"
#include "services/rateus/RateUsPopup.h"
#include "services/social/AppleButton.h"
#include "services/social/FacebookButton.h"

namespace zuviva {

void RegisterAccountScreens() {
    // The string is a key of its own, separate from the C++ type. Renaming a class does not need a
    // new string, while changing a string cuts off content that still uses the old one.
    engine::RegisterComponent<PlayerSettingsPopup>("PlayerSettingsPopup");
    engine::RegisterComponent<PlayerProfilePopup>("PlayerProfilePopup");
    engine::RegisterComponent<EditProfilePopup>("EditProfilePopup");
    engine::RegisterComponent<SelectableAvatarView>("SelectableAvatarView");
    engine::RegisterComponent<WouldYouLikeToSaveYourChangesPopup>("WouldYouLikeToSaveYourChangesPopup");
    engine::RegisterComponent<RateUsPopup>("RateUsPopup");
    engine::RegisterComponent<FacebookButton>("FacebookButton");
    engine::RegisterComponent<AppleButton>("AppleButton");
    engine::RegisterComponent<AdPlaceholderView>("AdPlaceholderView");
    RegisterTileSkinViews();
}

} // namespace zuviva
