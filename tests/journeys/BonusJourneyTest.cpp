/*
 * Walks once through the life of the hourly bonus in the lobby: the widget shows its info while
 * the bonus counts down, pays when it is ready, and a claim made too early is refused without
 * blocking the lobby. The test makes the bonus ready on the sandbox server and lets the server
 * push that to the app, then compares balances on both sides. WaitForTaps stands between the
 * steps, because taps are lost while the lobby's input lock is visible.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/bonus/BonusController.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "lobby/bonus/BonusPopups.h"
#include "sandbox/Sandbox.h"

namespace zuviva {
namespace {

/// The lobby's bonuses in the whole app against the sandbox.
class BonusJourneyTest : public testing::SandboxJourney {
protected:
    engine::Journey& StartInLobby(std::string name) {
        Start(std::move(name));
        WaitForTaps();
        return *journey;
    }

    /// Until its entry, or a claim, is over the lobby takes no taps.
    void WaitForTaps() {
        // HasC comes first, so that the lobby and the lock are looked at only once the controllers
        // exist.
        journey->WaitUntil(
            [this] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && !journey->FindVisible("InputLock"); },
            "the lobby to take taps", engine::Seconds(60));
    }

    // Needs a device id that the server already knows, so call it after the login.
    std::int64_t AccountId() const { return server->FindAccountByDevice(Bg::M().device->deviceId.value_or(""))->id; }

    static bool Shows(std::string_view name) { return bool(Bg::V().BgPopupsLayer->FindDescendant(name)); }
};

TEST_F(BonusJourneyTest, TheHourlyWidgetInformsWhileCountingClaimsWhenReadyAndARefusalLeavesTheLobbyUsable) {
    auto& j = StartInLobby("hourly_widget");
    for (int i = 0; i < 8; ++i)
        j.ExpectError("");
    ASSERT_FALSE(Bg::C().bonus->IsBonusReady());
    j.Tap("Hourly");
    j.WaitUntil([] { return Shows("HourlyBonusInfoPopup"); }, "the hourly bonus's info");
    j.Picture("info");
    j.Tap("Close");
    j.WaitUntil([] { return !Shows("HourlyBonusInfoPopup"); }, "the info to close");

    // The order matters: the server's state changes first, and the push then carries the ready
    // bonus to the app.
    ASSERT_TRUE(server->MakeHourlyBonusReady(AccountId()));
    ASSERT_TRUE(server->PushBonusData(AccountId()));
    j.WaitUntil([] { return Bg::C().bonus->IsBonusReady(); }, "the ready bonus");
    const auto before = Bg::M().player->balance();
    j.Tap("Hourly");
    j.WaitUntil([before] { return Bg::M().player->balance() > before; }, "the award", engine::Seconds(10));
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(AccountId())->balance);
    WaitForTaps();
    EXPECT_FALSE(Bg::C().bonus->IsBonusReady()) << "the countdown runs again";

    // A press that the server finds too early is refused: the lobby stays usable.
    const auto awarded = Bg::M().player->balance();
    // Goes straight to the controller, because a tap on the widget during the countdown would open
    // the info instead of claiming.
    Bg::C().bonus->OnBonusClaim();
    // A refusal changes nothing that could be waited for, so a fixed time passes before the
    // balance is compared.
    j.Wait(engine::Seconds(3));
    WaitForTaps();
    EXPECT_EQ(Bg::M().player->balance(), awarded);
    std::size_t refusals = 0;
    for (const auto& line : j.LogLines())
        refusals += line.contains("not aligable to the bonus") ? 1 : 0;
    EXPECT_EQ(refusals, 1U);
    j.Tap("Plus");
    j.WaitUntil([] { return bool(Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>()); },
                "the cashier, through the lobby", engine::Seconds(10));
}

} // namespace
} // namespace zuviva
