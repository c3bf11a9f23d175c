/*
 * Walks from the lobby's footer banner into the lounge, through its info page and out, then in and
 * out once more. Each step waits for what the tap should bring, since popups come and go over
 * several frames of the simulated clock.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/Text.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "lobby/footer/LobbyBanner.h"

namespace zuviva {
namespace {

/// The board game in the whole app against the sandbox: the footer's banner, the tables' badges and the lounge.
class TollmereJourneyTest : public testing::SandboxJourney {
protected:
    // Null while the layer holds no such popup, so the waits test it before asking IsDisplayed.
    static engine::Ref<TollmerePopup> Popup() { return Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>(); }
    static std::string BannerTimer() {
        // The first banner view with a timer text wins; an empty result means that none has one
        // yet.
        for (const auto& text : engine::Scene::FindComponents<LobbyBannerRotatingTextView>())
            if (!text->TimerText().empty())
                return text->TimerText();
        return {};
    }
};

TEST_F(TollmereJourneyTest, TheBannerShowsTheRollsAndCountdownAndOpensTheLoungeWhoseExitClosesIt) {
    auto& j = Start("tollmere_lounge");
    WaitForLobby();
    j.WaitFor("Board Game");
    j.WaitUntil([] { return !BannerTimer().empty(); }, "the plan's countdown");
    EXPECT_THAT(BannerTimer(), ::testing::StartsWith("1Day"));
    j.WaitFor("1.5");
    j.Picture("lobby");

    j.Tap("Tollmere");
    j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge", engine::Seconds(20));
    j.WaitFor("BOARD GAME");
    j.Wait(engine::Seconds(1));
    j.Picture("lounge");

    j.Tap("Info");
    j.WaitFor("HOW TO PLAY");
    j.Picture("info");
    j.Tap("Close");
    j.Wait(engine::Seconds(1));

    j.Tap("Exit");
    // Waits for the popup to be gone, not just hidden: one left in the layer could satisfy the
    // next wait for the lounge without a new one having opened.
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    // It opens again after it has gone.
    j.Tap("Tollmere");
    j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge again", engine::Seconds(20));
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close again");
}

} // namespace
} // namespace zuviva
