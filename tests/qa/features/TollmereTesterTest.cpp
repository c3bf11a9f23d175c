/*
 * Drives the board game's tester with its sender replaced by a list, so that each cheat can be
 * compared with the message it would send. Values are limited before sending, and simulated time
 * is then run forward to see which data the tester asks for again. Other tests cover the hold on
 * the controls, the stored hint flags and the mock plan. A plan is given before the cheats that
 * send messages.
 */
#include "qa/features/TollmereTester.h"

#include "comms/codec/BgMessages.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The board game's tester over a lounge, its messages caught as they would leave.
class TollmereTesterTest : public LoungeFixture {
protected:
    void SetUp() override {
        LoungeFixture::SetUp();
        // The sender is static and captures this fixture, so TearDown has to clear it before the
        // fixture goes away. Returning true reports the message as sent.
        TollmereTester::Sender() = [this](const MMessage& message) {
            sent.push_back(message.ToString());
            return true;
        };
    }
    void TearDown() override {
        TollmereTester::Sender() = {};
        LoungeFixture::TearDown();
    }
    // The expected text takes the same route through Message and ToString as the caught one, so
    // both have the same form.
    static std::string Text(std::string_view message) { return Message(message).ToString(); }

    std::vector<std::string> sent;
};

TEST_F(TollmereTesterTest, TheTesterSendsItsCheatsAndAsksAgainForWhatTheyChanged) {
    GivePlan({});
    TollmereTester::SetBossHp(30);
    TollmereTester::SetBossHp(150);
    TollmereTester::SetBossHp(-20);
    // The message carries 100 minus the hit points, with these first kept within 0 to 100: 30
    // gives 70, 150 counts as 100 and gives 0, and -20 counts as 0 and gives 100.
    EXPECT_THAT(sent, ElementsAre(Text("X8{1,70}"), Text("X8{1,0}"), Text("X8{1,100}")));
    sent.clear();
    RunFor(0.6);
    EXPECT_THAT(sent, ElementsAre(Text("Q4"), Text("Q4"), Text("Q4")));

    sent.clear();
    TollmereTester::SetDicesAmount(7);
    // The two requests come apart: Q1 has left by 0.6 seconds and Q4 only by 1.1, so the time is
    // run in two steps.
    RunFor(0.6);
    EXPECT_THAT(sent, ElementsAre(Text("X8{0,7}"), Text("Q1")));
    RunFor(0.5);
    EXPECT_THAT(sent, ElementsAre(Text("X8{0,7}"), Text("Q1"), Text("Q4")));

    sent.clear();
    TollmereTester::SetGoBarFillPercentage(140);
    TollmereTester::SetTier(3);
    TollmereTester::PurgePlan();
    EXPECT_THAT(sent, ElementsAre(Text("X8{5,100}"), Text("X8{2,3}"), Text("X8{4}")));
    EXPECT_EQ(TollmereTester::instance()->GetNode()->Name(), "Tollmere");
}

TEST_F(TollmereTesterTest, TheNextDiceValueHoldsTheControlsUntilTheRoll) {
    GivePlan({});
    TollmereTester::SetNextDiceValue(9);
    EXPECT_THAT(sent, ElementsAre(Text("X8{3,6}")));
    EXPECT_FALSE(controller->isInteractable());
    // The controls are still held by the first value, so this call sends nothing and logs an
    // error. Once they are released, the same 0 is raised to 1 and sent, just as 9 was lowered to
    // 6.
    TollmereTester::SetNextDiceValue(0);
    EXPECT_THAT(sent, ElementsAre(Text("X8{3,6}")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("tollmere controller is currently not interactable")));
    controller->SetInteractable(true);
    TollmereTester::SetNextDiceValue(0);
    EXPECT_EQ(sent.back(), Text("X8{3,1}"));
}

TEST_F(TollmereTesterTest, ResettingTheHintsShowsEachAgain) {
    const std::vector<std::string> flags{"tollmere ftue first go", "tollmere ftue go bar", "tollmere ftue gumball",
                                         "tollmere ftue prison"};
    for (const auto& flag : flags)
        host->SaveKeyValue(flag, true);
    TollmereTester::ResetLocalFtues();
    for (const auto& flag : flags)
        EXPECT_FALSE(host->LoadKeyValue(flag)) << flag;
}

TEST_F(TollmereTesterTest, TheMockPlanRunsToTheLargestDateWithoutItsCountdownsOverflowing) {
    auto plan = TollmereTester::instance()->CreateMockPlan();
    EXPECT_EQ(plan->dates.endDate, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(plan->isActive());
    ASSERT_TRUE(plan->goLegend);
    EXPECT_EQ(plan->goLegend->size(), 4U);
    EXPECT_EQ(plan->progress->tierState, "I");
    EXPECT_EQ(plan->progress->spinGoods.size(), 6U);
    controller->OnPlanMessageReceived(plan);
    // Two seconds let the countdowns run against the largest end date. A sum that overflowed would
    // turn negative and fail the check for more than a billion seconds left.
    RunFor(2);
    EXPECT_GT(controller->remainingSeconds(), 1'000'000'000);
    EXPECT_TRUE(controller->activePlan()->isActive());
}

} // namespace
} // namespace zuviva
