#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/lounge/cheats/TollmereTester.h"
#include "features/tollmere/views/TollmerePopup.h"

#include <initializer_list>

namespace zuviva {
namespace {

/// The lounge's prison, collections and gumball machine in the whole app against a sandbox that obeys the tester's
/// cheats. The tester sets the dice that the sandbox then rolls, as the QA menu does; the screens are tapped.
class TollmereLoungeJourneyTest : public testing::SandboxJourney {
protected:
    bool BoardGameCheats() const override { return true; }

    int _turnsEnded = 0;
    bool _counting = false;

    static BgTollmereController& Controller() { return *Bg::C().tollmere; }
    static engine::Ref<TollmerePopup> Popup() { return Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>(); }

    engine::Journey& OpenLounge(std::string name) {
        auto& j = Start(std::move(name));
        WaitForLobby();
        // The board's own pieces come with the board; until then the turn skips what it cannot find.
        j.ExpectError("Could not find a suitable");
        j.ExpectError("Couldnt change ftue hand state,no roll button view found");
        j.Tap("Tollmere");
        j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge", engine::Seconds(20));
        j.WaitFor("BOARD GAME");
        // The plan that the rolls cheat asks for again comes before its progress, and the scenery asks for the
        // tier in between.
        j.ExpectError("Invalid tier");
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
    void RollAndSee(engine::Journey& j, int die, std::string_view text, std::string_view picture = {}) {
        if (!_counting) {
            Controller().onTurnEnd.Subscribe(Controller(), [this] { ++_turnsEnded; });
            _counting = true;
        }
        {
            j.WaitUntil([] { return Controller().isInteractable(); }, "the controls");
            // Each turn looks for the board's pieces that it plays on, which come with the board.
            for (int piece = 0; piece < 8; ++piece)
                j.ExpectError("Could not find a suitable");
            j.ExpectError("Couldnt change ftue hand state,no roll button view found");
            const int ended = _turnsEnded;
            TollmereTester::SetNextDiceValue(die);
            if (!text.empty())
                j.WaitFor(text);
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

TEST_F(TollmereLoungeJourneyTest, EachBeatenBossPaysItsTierAndTheLastThePlan) {
    auto& j = OpenLounge("tollmere_prizes");
    for (int tier = 1; tier <= 4; ++tier) {
        TollmereTester::SetBossHp(0);
        j.WaitFor("BOSS BEATEN!");
        if (tier == 1)
            j.Picture("tier beaten");
        j.Tap("Collect");
        j.WaitUntil([&j] { return !j.FindVisible("BOSS BEATEN!"); }, "the tier screen to close");
        if (tier < 4)
            j.WaitUntil([tier] { return Controller().currentTier() == tier + 1; }, "the next tier");
    }
    j.WaitFor("PLAN COMPLETE!");
    j.Picture("plan complete");
    j.Tap("Collect");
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

    TollmereTester::SetGoBarFillPercentage(100);
    j.WaitUntil([] { return Controller().isGoBarFull(); }, "a full go bar");
    TollmereTester::instance()->OpenGacha();
    j.WaitFor("GUMBALL PRIZE");
    j.Tap("Handle");
    j.Wait(engine::Seconds(1.6));
    j.Picture("capsule");
    j.WaitUntil([&j] { return !j.FindVisible("GUMBALL PRIZE"); }, "the machine to close after the prize",
                engine::Seconds(10));
    EXPECT_EQ(Controller().goBarBalance(), 0);
    EXPECT_TRUE(Controller().isInteractable());
}

} // namespace
} // namespace zuviva
