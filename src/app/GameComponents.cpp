/*
 * Wires the game's parts together in one call: it hands over the features' install functions, then
 * runs the register functions of the shared parts, the features and the remaining services in a
 * fixed order. The feature list is included three times under different meanings of FEATURE,
 * giving declarations, addresses and calls from the same lines.
 */
#include "app/GameComponents.h"

#include "core/app/Features.h"
#include "core/formerclient/FlashSharedObjectUtils.h"
#include "core/gamecenter/GameCentersManager.h"
#include "core/sound/SoundsController.h"
#include "core/views/AppScenes.h"
#include "economy/RegisterEconomyViews.h"
#include "features/framework/host/RegisterFeatureHost.h"
#include "features/framework/views/RegisterFeatureViews.h"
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

// A forward declaration is enough, since the install functions take it by reference.
class BgController;

// Each feature's two entry points, declared from its one line in the list.
#define FEATURE(Name)                                                                                                  \
    void Install##Name(BgController& root);                                                                            \
    void Register##Name();
#include "app/FeatureList.inc"
#undef FEATURE

void RegisterGameComponents() {
    // Passes addresses without calling them here; the entries keep the order of the list. A listed
    // name whose install function is not defined fails at link time.
    UseFeatures({
#define FEATURE(Name) &Install##Name,
#include "app/FeatureList.inc"
#undef FEATURE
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
// An entry FEATURE(Foo) becomes the call RegisterFoo(); here, so features register in list order,
// after the feature host and views.
#define FEATURE(Name) Register##Name();
#include "app/FeatureList.inc"
#undef FEATURE
    RegisterQaComponents();
    RegisterSounds();
    RegisterFormerClient();
    RegisterGameCenters();
}

} // namespace zuviva
