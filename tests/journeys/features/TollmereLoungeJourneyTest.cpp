#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "features/framework/views/FeatureWheel.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/lounge/prison/TollmerePrisonView.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "qa/features/TollmereTester.h"
#include "tests/support/Journey.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

namespace zuviva {
namespace {

/// The lounge's prison, collections and gumball machine in the whole app against a sandbox that obeys the tester's
/// cheats. The tester sets the dice that the sandbox then rolls, as the QA menu does; the screens are tapped.
class TollmereLoungeJourneyTest : public testing::SandboxJourney {
protected:
    std::set<std::string> Switches() const override { return {"board-game-cheats"}; }

    int _turnsEnded = 0;
    bool _counting = false;

    static BgTollmereController& Controller() { return *Bg::C().Find<BgTollmereController>(); }
    static engine::Ref<TollmerePopup> Popup() { return Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>(); }

    engine::Journey& OpenLounge(std::string name) {
        auto& j = Start(std::move(name));
        // The dice and the piece move for seconds in every turn: a frame of a fifteenth of a second is enough to
        // see each of their texts, at half the frames.
        j.SetMotionStep(engine::Seconds(1.0 / 15));
        WaitForLobby();
        j.Tap("Tollmere");
        j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge", engine::Seconds(20));
        j.WaitFor("BOARD GAME");
        // Twenty of the player's gems, which the progress that the rolls cheat asks for brings.
        server->GrantGoods(AccountId(), "G", 20);
        TollmereTester::SetDicesAmount(60);
        j.Wait(engine::Seconds(1.5));
        return j;
    }
    /// Rolls each die in turn, each turn played out before the next: a turn is over when it has said so.
    void Roll(engine::Journey& j, std::initializer_list<int> dice) {
        for (const int die : dice)
            RollAndSee(j, die, {});
    }
    /// Rolls the die and waits for the text to show during the turn, then for the turn to end.
    void RollAndSee(engine::Journey& j, int die, std::string_view text, std::string_view picture = {},
                    const std::function<void()>& during = {}) {
        if (!_counting) {
            Controller().onTurnEnd.Subscribe(Controller(), [this] { ++_turnsEnded; });
            _counting = true;
        }
        {
            j.WaitUntil([] { return Controller().isInteractable(); }, "the controls");
            const int ended = _turnsEnded;
            TollmereTester::SetNextDiceValue(die);
            if (!text.empty())
                j.WaitFor(text);
            if (during)
                during();
            if (!picture.empty())
                j.Picture(picture);
            j.WaitUntil([this, ended] { return _turnsEnded > ended && Controller().isInteractable(); },
                        "the turn of a " + std::to_string(die), engine::Seconds(20));
        }
    }
    /// From the go tile, three sixes and a three land on the prison.
    void IntoPrison(engine::Journey& j) {
        Roll(j, {6, 6, 6, 3});
        j.WaitFor("PRISON");
        EXPECT_TRUE(Controller().isInPrison());
    }
    /// How many messages of the code, with these parameters when they are given, the app has sent.
    std::size_t Sent(std::string_view code, std::optional<std::string_view> parameters = {}) const {
        const std::string wanted =
            "code=" + std::string(code) + ", params=" + (parameters ? std::string(*parameters) + "]" : std::string());
        return static_cast<std::size_t>(std::ranges::count_if(journey->LogLines(), [&](const std::string& line) {
            return line.contains("SEND ") && line.contains(wanted);
        }));
    }
    static void ScreenGone(engine::Journey& j) {
        j.WaitUntil([&j] { return !j.FindVisible("PRISON"); }, "the prison screen to close", engine::Seconds(10));
        EXPECT_FALSE(Controller().isInPrison());
    }
};

TEST_F(TollmereLoungeJourneyTest, ThePrisonIsLeftByTheRollTheFallingPriceAndTheGems) {
    auto& j = OpenLounge("tollmere_prison");
    IntoPrison(j);
    j.WaitFor("50");
    j.Picture("in prison");

    // A roll that is not a six takes ten off the price and keeps the player in.
    Roll(j, {2});
    j.WaitFor("-10");
    j.WaitFor("40");
    j.Picture("price dropped");

    RollAndSee(j, 6, "You rolled a 6 and broke out!", "freed by the roll");
    ScreenGone(j);

    // From 27, a one goes round to the go tile and the way to the prison starts again; four more twos bring
    // the price to nothing.
    Roll(j, {1});
    IntoPrison(j);
    Roll(j, {2, 2, 2, 2});
    j.WaitFor("10");
    RollAndSee(j, 2, "You are free!", "freed at no price");
    ScreenGone(j);

    // Out where the prison stands: a six and a one bring the go tile round again. Three twos leave a price of 20,
    // which the twenty gems pay.
    Roll(j, {6, 1});
    IntoPrison(j);
    Roll(j, {2, 2, 2});
    j.WaitFor("20");
    const int gems = Controller().gemBalance();
    j.Tap("Pay");
    j.WaitFor("You are free!");
    ScreenGone(j);
    EXPECT_EQ(Controller().gemBalance(), gems - 20);
}

TEST_F(TollmereLoungeJourneyTest, ThePrisonIsLeftByTheAdvertAndByTheTimeRunningOut) {
    auto& j = OpenLounge("tollmere_prison_advert");
    IntoPrison(j);
    j.WaitFor("WATCH AD");
    j.Picture("in prison with the advert");

    // The advert's bonus opens the door: no gem is paid and no bonus popup comes up.
    const int gems = Controller().gemBalance();
    const auto coins = Bg::M().player->balance();
    const auto popups = LinesWith("Adding Popup:");
    j.Tap("Advert");
    j.WaitFor("You are free!", engine::Seconds(15));
    ScreenGone(j);
    EXPECT_EQ(LinesWith("Adding Popup:"), popups) << "the prison's advert shows no bonus popup";
    EXPECT_EQ(Controller().gemBalance(), gems);
    EXPECT_EQ(Bg::M().player->balance(), coins);
    // The server let the player out too: the next roll walks on from the prison.
    Roll(j, {2});
    EXPECT_EQ(Controller().playerCurrentTile(), 23);

    // A five goes round to the go tile, and the way to the prison starts again. Then the hour passes, on the
    // simulated clock, in long frames while nothing is on its way.
    Roll(j, {5});
    IntoPrison(j);
    j.WaitUntil([] { return Controller().isInteractable(); }, "the controls");
    j.SetQuietStep(engine::Seconds(30));
    j.WaitUntil([] { return Controller().prisonRemainingSeconds() <= 4; }, "the prison's last seconds",
                engine::Seconds(3600));
    j.SetQuietStep(testing::QUIET_STEP);
    j.WaitFor("FREE!", engine::Seconds(10));
    EXPECT_FALSE(Controller().isInteractable()) << "the controls wait for the leaving that the time's end plays";
    const auto prison = Popup()->GetNode()->GetComponentInChildren<TollmerePrisonView>(true);
    EXPECT_EQ(prison->GetNode()->Find("Screen/Box/Free/Message")->GetComponent<engine::ui::Text>()->Value(), "")
        << "the time's end frees with no message of a roll";
    j.Picture("freed by the time");
    ScreenGone(j);
    j.WaitUntil([] { return Controller().isInteractable(); }, "the controls after the leaving");
    Roll(j, {1});
    EXPECT_EQ(Controller().playerCurrentTile(), 22);
}

/// What one landing on the wheel tile showed: when the spin started and ended, the segment then under the pointer,
/// and whether the double badge was up.
struct WheelLanding {
    double started = -1;
    double ended = -1;
    int segment = -1;
    bool doubled = false;
};

TEST_F(TollmereLoungeJourneyTest, TheWheelTileSpinsToTheServersSliceAndPaysItDoubledInTheDoublePrize) {
    auto& j = OpenLounge("tollmere_wheel");
    auto wheel = Popup()->GetNode()->GetComponentInChildren<FeatureWheel>();
    ASSERT_TRUE(wheel);
    auto container = wheel->GetNode()->FindChild("Container");
    WheelLanding landing;
    wheel->OnSpinStart = [&] { landing.started = app->Clock()->Elapsed().count(); };
    wheel->OnSpinEnd = [&] {
        landing.ended = app->Clock()->Elapsed().count();
        // The pointer stands at angle 0: the won segment's angle and the disc's turn add up to whole turns.
        const float disc = wheel->GetNode()->Find("Container/Box/Disc")->LocalEulerAngles().z;
        for (std::size_t i = 0; i < wheel->SegmentCount(); ++i) {
            const float off = std::fmod(std::fabs(std::fmod(disc + wheel->SegmentAngle(i), 360.0F)), 360.0F);
            if (std::min(off, 360 - off) < 1)
                landing.segment = static_cast<int>(i);
        }
        landing.doubled = wheel->GetNode()->Find("Container/Box/Double")->ActiveSelf();
    };
    // The sandbox's slices go round 500 coins, 3 gems, 1500 coins and 5 gems; what the won slice pays is what the
    // server credited, so the wheel stopped on the server's slice.
    const auto landOnTheWheel = [&](int die, int factor, std::string_view picture) {
        landing = {};
        const auto coins = Bg::M().player->balance();
        const int gems = Controller().gemBalance();
        RollAndSee(j, die, "PRIZE WHEEL", {}, [&] {
            j.WaitUntil([&] { return landing.started >= 0; }, "the wheel to spin");
            j.Wait(engine::Seconds(2));
            j.Picture(picture);
        });
        ASSERT_GE(landing.segment, 0) << "no segment stood under the pointer";
        EXPECT_NEAR(landing.ended - landing.started, FeatureWheel::SPIN_SECONDS, 0.1);
        EXPECT_EQ(landing.doubled, factor == 2);
        EXPECT_FALSE(container->ActiveSelf()) << "the wheel closes before the turn ends";
        const int slice = landing.segment % 4;
        EXPECT_EQ(Bg::M().player->balance() - coins, slice == 0 ? 500 * factor : slice == 2 ? 1500 * factor : 0);
        EXPECT_EQ(Controller().gemBalance() - gems, slice == 1 ? 3 * factor : slice == 3 ? 5 * factor : 0);
    };

    Roll(j, {6, 6});
    landOnTheWheel(6, 1, "wheel spinning");
    // Round the board to the double tile, and on to the wheel with the double prize on.
    Roll(j, {6, 6, 6, 6});
    EXPECT_TRUE(Controller().isDoublePrizeActive());
    landOnTheWheel(4, 2, "doubled wheel spinning");

    // Once the double prize has run out, the wheel shows and pays single again, though the server's replies still
    // carry the end that has passed.
    for (const int seconds : {300, 290}) {
        app->Clock()->Advance(engine::Seconds(seconds));
        j.RunFrames(3);
        j.Wait(engine::Seconds(1.1));
    }
    // The rest of it passes a second a frame, within the time the connection's keep-alive allows an answer.
    app->Clock()->SetStep(engine::Seconds(1));
    j.WaitUntil([] { return !Controller().isDoublePrizeActive(); }, "the double prize to end", engine::Seconds(60));
    app->Clock()->SetStep(testing::FINE_STEP);
    Roll(j, {6, 6, 6, 5});
    landOnTheWheel(5, 1, "wheel after the double prize");
}

TEST_F(TollmereLoungeJourneyTest, EachBeatenBossPaysItsTierAndTheLastThePlan) {
    auto& j = OpenLounge("tollmere_prizes");
    for (int tier = 1; tier <= 4; ++tier) {
        TollmereTester::SetBossHp(0);
        j.WaitFor("BOSS BEATEN!");
        if (tier == 1)
            j.Picture("tier beaten");
        const auto tiersSent = Sent("Q6", "0");
        j.Tap("Collect");
        EXPECT_EQ(Sent("Q6", "0"), tiersSent + 1) << "tier " << tier;
        j.WaitUntil([&j] { return !j.FindVisible("BOSS BEATEN!"); }, "the tier screen to close");
        if (tier < 4)
            j.WaitUntil([tier] { return Controller().currentTier() == tier + 1; }, "the next tier");
    }
    // After the last tier the plan's screen comes without asking the server for the progress.
    const auto progressSent = Sent("Q4");
    j.WaitFor("PLAN COMPLETE!");
    EXPECT_EQ(Sent("Q4"), progressSent);
    j.Picture("plan complete");
    j.Tap("Collect");
    EXPECT_EQ(Sent("Q6", "1"), 1U);
    j.WaitUntil([&j] { return !j.FindVisible("PLAN COMPLETE!"); }, "the plan screen to close");
    j.WaitUntil([] { return Controller().currentTier() == 1 && Controller().planState() == "I"; },
                "the plan to start over");
}

TEST_F(TollmereLoungeJourneyTest, TheGumballMachineTurnsOnlyAtAFullBar) {
    auto& j = OpenLounge("tollmere_gacha");
    TollmereTester::SetGoBarFillPercentage(34);
    j.WaitUntil([] { return Controller().goBarBalance() == 1; }, "a third of the go bar");
    TollmereTester::instance()->OpenGacha();
    j.WaitFor("GUMBALL PRIZE");
    j.WaitFor("Fill the go bar to turn the handle!");
    j.Tap("Handle");
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(Controller().goBarBalance(), 1) << "the handle sends nothing below a full bar";
    j.Picture("not full");
    j.Tap("Close");
    j.WaitUntil([&j] { return !j.FindVisible("GUMBALL PRIZE"); }, "the machine to close");
    // The back key closes the machine, and leaves the lounge under it.
    TollmereTester::instance()->OpenGacha();
    j.WaitFor("GUMBALL PRIZE");
    j.Back();
    j.WaitUntil([&j] { return !j.FindVisible("GUMBALL PRIZE"); }, "the back key to close the machine");
    j.Wait(engine::Seconds(0.5));
    EXPECT_TRUE(Popup() && Popup()->IsDisplayed() && !Popup()->IsClosing()) << "the lounge stays";
    EXPECT_TRUE(Controller().isInteractable());

    TollmereTester::SetGoBarFillPercentage(100);
    j.WaitUntil([] { return Controller().isGoBarFull(); }, "a full go bar");
    TollmereTester::instance()->OpenGacha();
    j.WaitFor("GUMBALL PRIZE");
    j.Tap("Handle");
    j.Wait(engine::Seconds(1.6));
    j.Picture("capsule");
    // While the capsule opens the back key does nothing: neither the machine nor the lounge goes.
    j.Back();
    j.Wait(engine::Seconds(0.2));
    EXPECT_TRUE(j.FindVisible("GUMBALL PRIZE"));
    EXPECT_TRUE(Popup() && !Popup()->IsClosing());
    j.WaitUntil([&j] { return !j.FindVisible("GUMBALL PRIZE"); }, "the machine to close after the prize",
                engine::Seconds(10));
    EXPECT_EQ(Controller().goBarBalance(), 0);
    EXPECT_TRUE(Controller().isInteractable());
    // The prize's coins were paid once: the app's balance is the server's.
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(AccountId())->balance);

    // A machine opened at a full bar that the server has emptied meanwhile: its refusal closes the machine and
    // gives the controls back.
    TollmereTester::SetGoBarFillPercentage(100);
    j.WaitUntil([] { return Controller().isGoBarFull(); }, "a full go bar again");
    TollmereTester::instance()->OpenGacha();
    j.WaitFor("GUMBALL PRIZE");
    EXPECT_FALSE(Controller().isInteractable()) << "the lounge waits while the machine is open";
    TollmereTester::SetGoBarFillPercentage(0);
    j.WaitUntil([] { return Controller().goBarBalance() == 0; }, "the emptied go bar");
    j.Tap("Handle");
    j.WaitUntil([&j] { return !j.FindVisible("GUMBALL PRIZE"); }, "the refused machine to close");
    EXPECT_TRUE(Controller().isInteractable());
}

} // namespace
} // namespace zuviva
