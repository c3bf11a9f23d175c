#include "services/profile/RegisterAccountScreens.h"

#include "assets/skins/TileSkinViews.h"
#include "engine/scene/Component.h"
#include "services/profile/EditProfilePopup.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/profile/PlayerSettingsPopup.h"
#include "services/profile/SelectableAvatarView.h"
#include "services/profile/WouldYouLikeToSaveYourChangesPopup.h"

namespace zuviva {

void RegisterAccountScreens() {
    engine::RegisterComponent<PlayerSettingsPopup>("PlayerSettingsPopup");
    engine::RegisterComponent<PlayerProfilePopup>("PlayerProfilePopup");
    engine::RegisterComponent<EditProfilePopup>("EditProfilePopup");
    engine::RegisterComponent<SelectableAvatarView>("SelectableAvatarView");
    engine::RegisterComponent<WouldYouLikeToSaveYourChangesPopup>("WouldYouLikeToSaveYourChangesPopup");
    RegisterTileSkinViews();
}

} // namespace zuviva
