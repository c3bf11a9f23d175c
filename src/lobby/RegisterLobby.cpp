/*
 * Registers the lobby's components with the engine, pairing a type with the string name it is
 * known by. It only fills the registry and creates no component, so it has to run before anything
 * looks one of these names up.
 */
#include "lobby/RegisterLobby.h"

#include "engine/scene/Component.h"
#include "lobby/bonus/BonusPopups.h"
#include "lobby/bonus/HourlyBonusView.h"
#include "lobby/findgame/FindGamePopup.h"
#include "lobby/footer/ChooseYourGameTypePopup.h"
#include "lobby/footer/LobbyBanner.h"
#include "lobby/footer/LobbyFooterLayout.h"
#include "lobby/ingame/ConnectionQualityLevelView.h"
#include "lobby/screen/GameTableTargetPicker.h"
#include "lobby/screen/GameTableVariantPicker.h"
#include "lobby/screen/GameTypeRibbonView.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/TableVoucherView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"

namespace zuviva {

// The compiler checks the type but not the string. Renaming a class therefore leaves its
// registered name as it was, and a mistyped name shows up only when a lookup fails. A new lobby
// component needs its own line here as well as its header above.
void RegisterLobby() {
    engine::RegisterComponent<LobbyTableView>("LobbyTableView");
    engine::RegisterComponent<LobbyFooterLayout>("LobbyFooterLayout");
    engine::RegisterComponent<GameTypeRibbonView>("GameTypeRibbonView");
    engine::RegisterComponent<ConnectionQualityLevelView>("ConnectionQualityLevelView");
    // Several types, this one among them, have no header of their own name in the list above; they
    // arrive through another component's header, so an include that looks spare may still be
    // needed.
    engine::RegisterComponent<LobbyTableJokerFrameView>("LobbyTableJokerFrameView");
    engine::RegisterComponent<TableVoucherView>("TableVoucherView");
    engine::RegisterComponent<ZuvivaRoomsView>("ZuvivaRoomsView");
    engine::RegisterComponent<GameTableTargetView>("GameTableTargetView");
    engine::RegisterComponent<GameTableTargetPicker>("GameTableTargetPicker");
    engine::RegisterComponent<TableVariantToggle>("TableVariantToggle");
    engine::RegisterComponent<GameTableVariantPicker>("GameTableVariantPicker");
    engine::RegisterComponent<LobbyTablesSwiper>("LobbyTablesSwiper");
    // LobbyController finds this component by type on the lobby node; without it there, its screen
    // updates are skipped.
    engine::RegisterComponent<ZuvivaLobbyView>("ZuvivaLobbyView");
    engine::RegisterComponent<LobbyVisualSettings>("LobbyVisualSettings");
    engine::RegisterComponent<FindGamePlayerBox>("FindGamePlayerBox");
    engine::RegisterComponent<FindGamePopup>("FindGamePopup");
    engine::RegisterComponent<HourlyBonusView>("HourlyBonusView");
    engine::RegisterComponent<HourlyBonusInfoPopup>("HourlyBonusInfoPopup");
    engine::RegisterComponent<MegaBonusPopup>("MegaBonusPopup");
    engine::RegisterComponent<ClaimVideoRewardPopup>("ClaimVideoRewardPopup");
    engine::RegisterComponent<LobbyBannerStaticTextView>("LobbyBannerStaticTextView");
    engine::RegisterComponent<LobbyBannerRotatingTextView>("LobbyBannerRotatingTextView");
    engine::RegisterComponent<LobbyBanner>("LobbyBanner");
    // The lobby view hands this component to the footer controller through the hook set in
    // InstallLobby.
    engine::RegisterComponent<LobbyFooterView>("LobbyFooterView");
    engine::RegisterComponent<RotatingBannerDefault>("RotatingBannerDefault");
    engine::RegisterComponent<ChooseYourGameTypePopup>("ChooseYourGameTypePopup");
    engine::RegisterComponent<GameVersionView>("GameVersionView");
    engine::RegisterComponent<ZuvivaSharedAvatar>("ZuvivaSharedAvatar");
}

} // namespace zuviva
