/*
 * Runs the lobby's bonus widget end to end in the started app, with the sandbox server holding the
 * account. Both tests set the account's bonus ready on the server, push that state to the client
 * and then act through taps, so the bonus controller, the popups and the player model are checked
 * against the server's own balance. The balance is read before a claim, because an award is
 * recognised by its growth.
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
#include "engine/scene/Node.h"
#include "lobby/bonus/BonusPopups.h"
#include "sandbox/Sandbox.h"
#include "tests/support/Journey.h"

namespace zuviva {
namespace {

/// The lobby's bonuses in the whole app against the sandbox.
class BonusJourneyTest : public testing::SandboxJourney {
protected:
    engine::Journey& StartInLobby(std::string name) {
        Start(std::move(name));
        WaitForLobby();
        return *journey;
    }

    // Searches the popups layer afresh at every call, so the same helper can be polled for a popup
    // to come and for it to go.
    static bool Shows(std::string_view name) { return bool(Bg::V().BgPopupsLayer->FindDescendant(name)); }
};

TEST_F(BonusJourneyTest, TheHourlyWidgetInformsWhileCountingClaimsWhenReadyAndARefusalLeavesTheLobbyUsable) {
    auto& j = StartInLobby("hourly_widget");
    // The refusal of the early press below.
    j.ExpectError("Server response you are not eligible to the bonus, updating timer");
    ASSERT_FALSE(Bg::C().bonus->IsBonusReady());
    j.Tap("Hourly");
    j.WaitUntil([] { return Shows("HourlyBonusInfoPopup"); }, "the hourly bonus's info");
    j.Picture("info");
    j.Tap("Close");
    j.WaitUntil([] { return !Shows("HourlyBonusInfoPopup"); }, "the info to close");

    ASSERT_TRUE(server->MakeHourlyBonusReady(AccountId()));
    // The line before changes only the server's account; this push brings the change to the
    // client, whose IsBonusReady is polled next.
    ASSERT_TRUE(server->PushBonusData(AccountId()));
    j.WaitUntil([] { return Bg::C().bonus->IsBonusReady(); }, "the ready bonus");
    const auto before = Bg::M().player->balance();
    j.Tap("Hourly");
    j.WaitUntil([before] { return Bg::M().player->balance() > before; }, "the award", engine::Seconds(10));
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(AccountId())->balance);
    WaitForLobby();
    EXPECT_FALSE(Bg::C().bonus->IsBonusReady()) << "the countdown runs again";

    // A press that the server finds too early is refused: the lobby stays usable.
    const auto awarded = Bg::M().player->balance();
    // Calls the controller directly, because a tap on the widget while it counts down opens the
    // info popup, as above.
    Bg::C().bonus->OnBonusClaim();
    j.Wait(engine::Seconds(3));
    WaitForLobby();
    EXPECT_EQ(Bg::M().player->balance(), awarded);
    EXPECT_EQ(LinesWith("not eligible to the bonus"), 1U);
    OpenCashierFromTheLobby(j);
}

TEST_F(BonusJourneyTest, TheMegaWheelKeepsTheCounterAtTheOldBalanceUntilItsCoinsLand) {
    auto& j = StartInLobby("mega_wheel");
    // Past the last stage: the server counts it as the final one, whose claim spins the wheel.
    server->FindAccount(AccountId())->hourlyStage = 99;
    ASSERT_TRUE(server->MakeHourlyBonusReady(AccountId()));
    ASSERT_TRUE(server->PushBonusData(AccountId()));
    j.WaitUntil([] { return Bg::C().bonus->IsBonusReady(); }, "the ready bonus");
    const auto before = Bg::M().player->balance();
    j.Tap("Hourly");
    j.WaitUntil([] { return Shows("MegaBonusPopup"); }, "the mega wheel");
    j.Wait(engine::Seconds(2));
    j.Tap("Spin");
    j.WaitUntil([before] { return Bg::M().player->balance() > before; }, "the award", engine::Seconds(10));
    // The balance grows when the award arrives, while the displayed one is held until COLLECT. The
    // counter must therefore still read the old value after these eight seconds.
    j.Wait(engine::Seconds(8));
    j.Picture("won");
    EXPECT_EQ(Bg::M().player->DisplayedCoinsBalance, before) << "the prize is still on the wheel";

    j.Tap("COLLECT");
    j.WaitUntil([] { return Bg::M().player->DisplayedCoinsBalance == Bg::M().player->balance(); }, "the coins to land",
                engine::Seconds(10));
    WaitForLobby();
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(AccountId())->balance);
}

} // namespace
} // namespace zuviva
