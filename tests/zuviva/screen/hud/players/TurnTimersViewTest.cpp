#include "zuviva/screen/hud/players/TurnTimersView.h"

#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"

namespace zuviva::testing {
namespace {

using namespace std::chrono_literals;

class TurnTimersViewTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        timer = hud->GetComponentInChildren<MainPlayerView>(true)->TurnTimer();
        // The match clock runs ten minutes ahead of the device's, as after a correction towards the server's.
        timer->SetClock([this] { return Now(); });
        timer->OnTimeUp.Subscribe(*timer, [this] { timeUps.push_back(Now()); });
        seconds = hud->Find("PlayerPanel/Timer/Global/Seconds")->GetComponent<engine::ui::Text>();
        ring = hud->Find("PlayerPanel/Timer/Ring")->GetComponent<engine::ui::Image>();
    }
    TurnTime::TimePoint Now() const { return engine::Time::Utc() + 10min; }
    /// Normal time left and global time left, from now.
    TurnTime Turn(std::chrono::milliseconds normal, std::chrono::milliseconds global) const {
        const auto now = Now();
        return {.NormalTurnStart = now - 5s, .NormalTurnEnd = now + normal, .GlobalTurnEnd = now + normal + global};
    }
    /// Runs for about `duration`, keeping each new text of the seconds counter.
    std::vector<std::string> Watch(double duration) {
        std::vector<std::string> shown;
        for (int frame = 0; frame < static_cast<int>(duration * 60); ++frame) {
            RunFrames(1);
            if (seconds->GetNode()->ActiveInHierarchy() && (shown.empty() || shown.back() != seconds->Value()))
                shown.push_back(seconds->Value());
        }
        return shown;
    }

    engine::Ref<engine::Node> hud;
    engine::Ref<TurnTimersView> timer;
    engine::Ref<engine::ui::Text> seconds;
    engine::Ref<engine::ui::Image> ring;
    std::vector<TurnTime::TimePoint> timeUps;
};

// A reserve of 12.5 s counts 12 down to 0 in whole seconds, warns once at 10 and runs out a second after showing 0.
TEST_F(TurnTimersViewTest, GlobalTimeCountsWholeSecondsDownAndRunsOut) {
    const auto turn = Turn(-1s, 13500ms);
    timer->SetTurnTime(turn);
    EXPECT_TRUE(hud->Find("PlayerPanel/Timer/Global")->ActiveSelf()) << "the global counter shows at once";

    const auto shown = Watch(15);

    EXPECT_EQ(shown, (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(effects->Count("sound:11"), 1);
    EXPECT_EQ(effects->Count("sound:10"), 1);
    EXPECT_EQ(effects->Count("sound:9"), 0) << "no switch was animated";
    ASSERT_EQ(timeUps.size(), 1u);
    EXPECT_NEAR(std::chrono::duration<double>(timeUps.front() - turn.GlobalTurnEnd).count(), 0.5, 0.1);
}

// With frames 30 ms apart every one-second wait overruns by part of a frame; over a long reserve that must not add
// up to a skipped second, and the warning at 10 must still be heard.
TEST_F(TurnTimersViewTest, ALongReserveOnSlowFramesShowsEverySecond) {
    clock->SetStep(engine::Seconds(0.03));
    timer->SetTurnTime(Turn(-1s, 61020ms));
    std::vector<std::string> shown;
    while (timeUps.empty() && shown.size() < 100) {
        RunFrames(1);
        if (shown.empty() || shown.back() != seconds->Value())
            shown.push_back(seconds->Value());
    }
    std::vector<std::string> expected;
    for (int second = 60; second >= 0; --second)
        expected.push_back(std::to_string(second));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(effects->Count("sound:11"), 1);
    EXPECT_EQ(effects->Count("sound:10"), 1);
}

TEST_F(TurnTimersViewTest, NormalTimeDrainsTheRingThenSwitchesToTheReserve) {
    timer->SetTurnTime(Turn(5s, 3s));
    RunFrames(2);
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.01f) << "half of the ten-second turn had gone before it was shown";
    Watch(2.5);
    EXPECT_NEAR(ring->FillAmount(), 0.25f, 0.02f);
    EXPECT_EQ(effects->Count("sound:9"), 0);
    Watch(3);
    EXPECT_EQ(effects->Count("sound:9"), 1) << "the switch to the reserve is heard once";
    EXPECT_EQ(seconds->Value(), "3") << "the reserve shows whole from the moment the normal time ends";
    Watch(4);
    EXPECT_EQ(timeUps.size(), 1u);
}

TEST_F(TurnTimersViewTest, AReserveAlreadySpentRunsOutAtOnce) {
    timer->SetTurnTime(Turn(-3s, 1s));
    EXPECT_EQ(timeUps.size(), 1u);
    EXPECT_EQ(effects->Count("sound:10"), 1);
}

// Each draw from the boneyard restarts the turn's timer: the old loop must stop, and a close still playing out
// for the old turn must leave the new one shown.
TEST_F(TurnTimersViewTest, RestartingStopsTheOldLoopAndOutlivesAPendingClose) {
    timer->SetTurnTime(Turn(1s, 3s));
    RunFrames(10);
    auto closing = timer->CloseTimer(true);
    RunFrames(3);
    timer->SetTurnTime(Turn(1s, 3s));
    Watch(1);
    EXPECT_TRUE(closing.IsDone());
    EXPECT_TRUE(timer->GetNode()->ActiveSelf()) << "the earlier turn's close hid the new turn's timer";

    Watch(5);
    EXPECT_EQ(effects->Count("sound:9"), 1) << "two loops each announced the reserve";
    EXPECT_EQ(timeUps.size(), 1u) << "two loops each ran out";
}

TEST_F(TurnTimersViewTest, ClosingStopsCountingAndIgnoresAHiddenTimer) {
    auto idle = timer->CloseTimer(true);
    EXPECT_TRUE(idle.IsDone()) << "a hidden timer closes at once";

    timer->SetTurnTime(Turn(-1s, 2s));
    auto closing = timer->CloseTimer(false);
    EXPECT_TRUE(closing.IsDone());
    EXPECT_FALSE(timer->GetNode()->ActiveSelf()) << "closing without animation hides it in the same frame";
    Watch(4);
    EXPECT_TRUE(timeUps.empty());
}

// A stall can carry the clock well past the end between two rounds of the counter.
TEST_F(TurnTimersViewTest, TheCounterNeverShowsLessThanNothing) {
    auto offset = 0s;
    timer->SetClock([this, &offset] { return Now() + offset; });
    timer->SetTurnTime(Turn(-1s, 3500ms));
    EXPECT_EQ(seconds->Value(), "2");
    offset = 30s;
    const auto shown = Watch(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(timeUps.size(), 1u);
}

} // namespace
} // namespace zuviva::testing
