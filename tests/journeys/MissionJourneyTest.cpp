/*
 * Follows the mission from a locked lobby banner to its popup with tables. A new account first
 * sees the banner locked below level 3; the test then raises the level on the sandbox server and
 * restarts the app so that it logs in with the new progress. After that the popup is opened twice,
 * once with a download and once from what was kept. Banner and Popup look their views up anew at
 * each call, so no reference outlives a restart or a closed popup.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/missions/controllers/RemoteAssetBundle.h"
#include "features/missions/views/banners/AdHocMissionLobbyBanner.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "sandbox/Sandbox.h"

namespace zuviva {
namespace {

/// The missions in the whole app against the sandbox: the lobby banner and the mission popup.
class MissionJourneyTest : public testing::SandboxJourney {
protected:
    // Empty when the lobby has no banner, as during a restart, so the waits test it before they
    // read the ribbon.
    static engine::Ref<missions::AdHocMissionLobbyBannerView> Banner() {
        const auto found = engine::Scene::FindComponents<missions::AdHocMissionLobbyBannerView>();
        return found.empty() ? engine::Ref<missions::AdHocMissionLobbyBannerView>{} : found.front();
    }
    static engine::Ref<missions::IMSMissionOpenTablePopup> Popup() {
        return Bg::V().BgPopupsLayer->GetComponentInChildren<missions::IMSMissionOpenTablePopup>();
    }
};

TEST_F(MissionJourneyTest, TheBannerUnlocksAtLevelThreeCountsDownAndOpensTheMissionWithItsTables) {
    auto& j = Start("mission_banner");
    WaitForLobby();
    j.WaitUntil([] { return Banner() && Banner()->RibbonText() == "Unlock at lvl 3"; }, "the locked banner");
    EXPECT_FALSE(Banner()->IsButtonInteractable());
    EXPECT_TRUE(Banner()->IsLockShown());

    ASSERT_TRUE(server->SetProgress(AccountId(), 3, 0));
    Bg::C().RestartApp();
    // Lets the restart begin, so that the wait for the lobby is not met by the old one.
    j.RunFrames(2);
    WaitForLobby();
    j.WaitUntil([] { return Banner() && Banner()->RibbonText() == "Mission 3 Days"; }, "the mission's countdown");
    EXPECT_TRUE(Banner()->IsButtonInteractable());
    j.Picture("banner");

    // The first opening downloads the mission behind the progress bar, then shows its tabs and tables.
    j.Tap("Missions");
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the mission popup", engine::Seconds(20));
    j.WaitFor("PLAY AT THESE TABLES");
    j.Wait(engine::Seconds(1));
    j.Picture("popup");
    EXPECT_TRUE(missions::RemoteAssetBundle::Shared().IsPrefabInCache("missions/mission_1"));
    j.Tap("Close");
    // The popup must be gone before the second tap, or the next wait could be met by the first
    // one.
    j.WaitUntil([] { return !Popup(); }, "the popup to close");

    // The second opening takes the kept mission and shows it again.
    j.Tap("Missions");
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the mission popup again", engine::Seconds(20));
    j.WaitFor("PLAY AT THESE TABLES");
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close again");
}

} // namespace
} // namespace zuviva
