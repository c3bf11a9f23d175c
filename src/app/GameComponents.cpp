#include "app/GameComponents.h"

#include "core/app/Features.h"
#include "core/formerclient/FlashSharedObjectUtils.h"
#include "core/gamecenter/GameCentersManager.h"
#include "core/sound/SoundsController.h"
#include "core/views/AppScenes.h"
#include "economy/RegisterEconomyViews.h"
#include "features/albums/InstallAlbums.h"
#include "features/framework/host/RegisterFeatureHost.h"
#include "features/framework/views/RegisterFeatureViews.h"
#include "features/minigames/InstallMiniGames.h"
#include "features/missions/InstallMissions.h"
#include "features/missions/views/RegisterMissionViews.h"
#include "features/quest/InstallQuest.h"
#include "features/quest/views/RegisterQuestViews.h"
#include "features/tollmere/InstallTollmere.h"
#include "features/tollmere/views/RegisterTollmereViews.h"
#include "ims/RegisterIMS.h"
#include "lobby/RegisterLobby.h"
#include "lobby/ingame/InMatchPopups.h"
#include "progression/RegisterProgressionViews.h"
#include "qa/InstallQa.h"
#include "services/account/AccountPopups.h"
#include "services/invites/InviterBase.h"
#include "services/profile/RegisterAccountScreens.h"
#include "services/sharing/SocialBase.h"
#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/hud/Hud.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

namespace zuviva {

void RegisterGameComponents() {
    // Each feature is one line: every root installs them in this order.
    UseFeatures({
        &InstallMissions,
        &InstallQuest,
        &InstallTollmere,
        &InstallAlbums,
        &InstallMiniGames,
    });
    UseFinalInstalls({&InstallQa});
    RegisterUiComponents();
    RegisterProgressionViews();
    RegisterPopups();
    RegisterTileViews();
    RegisterCore();
    RegisterHud();
    RegisterGameScreen();
    RegisterInMatchPopups();
    RegisterLobby();
    RegisterAccountScreens();
    RegisterSharing();
    RegisterInvites();
    RegisterIMS();
    RegisterEconomyViews();
    RegisterAccountPopups();
    RegisterFeatureHost();
    RegisterFeatureViews();
    RegisterAlbums();
    RegisterMiniGames();
    missions::RegisterMissionViews();
    RegisterQuestViews();
    RegisterTollmereViews();
    RegisterQaComponents();
    RegisterSounds();
    RegisterFormerClient();
    RegisterGameCenters();
}

} // namespace zuviva
