/*
 * Checks that a count runs through a text frame by frame up to its exact end, and that a timer's
 * text is written when the frame ends. Frames are stepped by hand, so a duration becomes a number
 * of Frame calls.
 */
#include "ui/text/TextCounter.h"

#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

using TextCounterTest = engine::testing::UiTest;

TEST_F(TextCounterTest, CountsToTheExactAmountOverAtLeastTheShortestTime) {
    auto text = Box("Amount", canvas, {0, 0}, {200, 40})->AddComponent<engine::ui::Text>();
    bool done = false;
    TextCounter::CountNumbers(*text.Lock(), 0, 1000, 0.1f, "+", " coins").Then([&] { done = true; });
    EXPECT_EQ(text->Value(), "+0 coins") << "the first step shows at once";
    // At 60 frames a second these six frames make 0.1 s, the time asked for; with the seven below
    // it is about 0.217 s, just past the stretched 0.2 s.
    for (int frame = 0; frame < 6; ++frame)
        Frame();
    EXPECT_FALSE(done) << "0.1 s is stretched to 0.2 s";
    for (int frame = 0; frame < 7; ++frame)
        Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(text->Value(), "+1,000 coins");

    // 1000 + (0 - 1000) * 0.25 is 750; below, 10 * 0.55 is 5.5 and becomes 5.
    EXPECT_EQ(TextCounter::ValueAt(1000, 0, 0.25f), 750) << "counts down";
    EXPECT_EQ(TextCounter::ValueAt(0, 10, 0.55f), 5) << "floored";

    bool firstDone = false, secondDone = false;
    // Both counts drive the same text, and the later one takes it over. Code chained to the first
    // with Then does not run.
    TextCounter::CountNumbers(*text.Lock(), 0, 50, 0.2f).Then([&] { firstDone = true; });
    TextCounter::CountNumbers(*text.Lock(), 0, 70, 0.2f).Then([&] { secondDone = true; });
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_FALSE(firstDone) << "a count that was taken over never settles";
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(text->Value(), "70");
}

TEST_F(TextCounterTest, WritesTimerCountsAtTheFramesEnd) {
    auto node = Box("Timer", canvas, {0, 0}, {200, 40});
    auto text = node->AddComponent<engine::ui::Text>();
    TextCounter::SetTimerText(*text.Lock(), 3725, Dates::TimerTextMode::HHMMSS, "Ends in ");
    EXPECT_EQ(text->Value(), "");
    Frame();
    // 3725 s are 3600 + 120 + 5, so one hour, two minutes and five seconds.
    EXPECT_EQ(text->Value(), "Ends in 01:02:05");
    node->SetActive(false);
    TextCounter::SetTimerText(*text.Lock(), 5, Dates::TimerTextMode::S);
    // The text is active again before the frame ends and still keeps its old value: a write asked
    // for while it was hidden is dropped, not put off.
    node->SetActive(true);
    Frame();
    EXPECT_EQ(text->Value(), "Ends in 01:02:05") << "a hidden text is not written";
}

} // namespace
} // namespace zuviva
