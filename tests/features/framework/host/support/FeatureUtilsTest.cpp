/*
 * Tests the small helpers that features share: looping indexes, sprite tags, waits, placing UI
 * over a world camera, the countdown timer and localised texts. Time passes only when a test runs
 * frames or moves the clock, so the moments just before and just after a deadline can both be
 * checked. The timer tests write ticks and ends into one list, which makes their order part of the
 * check. The translation controller is global, so the test that sets one takes it away again.
 */
#include "features/framework/host/support/FeatureUtils.h"

#include "common/time/DateUtils.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/support/FeatureTimer.h"
#include "features/framework/host/support/QuorvaleLocalization.h"
#include "tests/features/framework/host/HostFixture.h"
#include "ui/assets/ResourceRef.h"
#include "ui/geometry/RectTransformExtensions.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Increasing wraps at the upper end alone and decreasing below zero alone. A step or an index on
// the wrong side is therefore passed through: 0 increased by -2 stays -2, and 7 of 5 decreased by
// 1 is 6.
TEST(FeatureUtilsTest, IndexesWrapRoundTheCountOnlyInTheirOwnDirection) {
    struct Case {
        int index, count, amount, increased, decreased;
    };
    // For 3 of 5 by 7, increasing gives 10, which wraps to 0, and decreasing gives -4, which wraps
    // to 1. For 2 of 5 by 1000000003, the sum 1000000005 is a multiple of 5, so it wraps to 0.
    for (const auto& c :
         {Case{4, 5, 1, 0, 3}, Case{3, 5, 7, 0, 1}, Case{0, 5, -2, -2, 2}, Case{0, 5, 1, 1, 4}, Case{7, 5, 1, 3, 6},
          // A huge step wraps at once, and an empty collection's count leaves the index unwrapped.
          Case{2, 5, 1000000003, 0, 4}, Case{0, 0, 3, 3, -3}})
        EXPECT_EQ(std::pair(FeatureUtils::IncreaseLoopingIndex(c.index, c.count, c.amount),
                            FeatureUtils::DecreaseLoopingIndex(c.index, c.count, c.amount)),
                  std::pair(c.increased, c.decreased))
            << c.index << " of " << c.count << " by " << c.amount;

    const AtlasAsset icons{.name = "Icons"};
    EXPECT_EQ(FeatureUtils::GetSpriteStringTag(&icons, 3), "<sprite=\"Icons\" index=3>");
    EXPECT_EQ(FeatureUtils::GetSpriteStringTag(nullptr, 3), "");
}

class FeatureRoutinesTest : public HostFixture {};

TEST_F(FeatureRoutinesTest, ASingleUseListenerRunsOnceAndTakesItsHolderWithIt) {
    auto node = engine::Node::Create("Button", canvas);
    auto button = node->AddComponent<engine::ui::Button>();
    int clicks = 0, later = 0;
    FeatureUtils::AddSingleUseListener(button, [&] { ++clicks; });
    // An ordinary listener beside the single-use one, to show that the clean-up leaves it
    // subscribed.
    button->clicked.Subscribe(*button.Get(), [&] { ++later; });
    button->Press();
    // Pressed again before any frame has run, so the listener has to be spent at the first press
    // and not when its component goes.
    button->Press();
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 2) << "other listeners stay";
    EXPECT_FALSE(node->GetComponent<FeatureSingleUseButtonAction>());
}

TEST_F(FeatureRoutinesTest, WaitsEndOnTheClickOrWhenTheirTimeOrFramesAreUp) {
    // The wait puts its own callback into this shared slot, and calling that callback counts as
    // the click.
    auto click = std::make_shared<std::function<void()>>();
    auto clicked = Started(FeatureUtils::WaitForClick(3, click));
    RunFor(1);
    EXPECT_FALSE(*clicked);
    ASSERT_TRUE(*click);
    (*click)();
    // The routine gets a frame to notice the click.
    RunFrames(1);
    EXPECT_TRUE(*clicked);

    // Has a slot of its own that nobody calls, so only the 3 s can end this wait: not at 2.9 s,
    // but by 3.1 s.
    auto timedOut = Started(FeatureUtils::WaitForClick(3, std::make_shared<std::function<void()>>()));
    RunFor(2.9);
    EXPECT_FALSE(*timedOut);
    RunFor(0.2);
    EXPECT_TRUE(*timedOut);
    EXPECT_TRUE(*Started(FeatureUtils::WaitForClick(0, click))) << "no time to wait ends it at once";

    int calls = 0;
    // With 2 frames the action runs on the second one and not on the first. With 0 it runs before
    // the call returns, as the later case shows.
    EXPECT_FALSE(*Started(FeatureUtils::ActivateAfterXFrames([&] { ++calls; }, 2)));
    RunFrames(1);
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    Started(FeatureUtils::ActivateAfterXFrames([&] { ++calls; }, 0));
    EXPECT_EQ(calls, 2);
    Started(FeatureUtils::ActivateAfterDelay([&] { ++calls; }, 0.5f));
    RunFor(0.4);
    EXPECT_EQ(calls, 2);
    RunFor(0.2);
    EXPECT_EQ(calls, 3);
}

TEST_F(FeatureRoutinesTest, UiIsPlacedOverWhatAWorldCameraSeesAndATutorialPullIsUndone) {
    RunFrames(1);
    const auto world = engine::Camera::Overlay({1280, 720});
    auto marker = engine::Node::Create("Marker", canvas);
    auto rect = marker->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({40, 40});
    // The overlay camera maps world units to pixels one to one here, so the marker should land at
    // (740, 410), which is 100 right of and 50 above the middle of the screen.
    FeatureUtils::PositionRectTransformByWorldPos(rect, {740, 410, 0}, world);
    const auto screen = RectTransformExtensions::LocalPointToScreenPoint(*rect.Get(), {0, 0});
    EXPECT_NEAR(screen.x, 740, 0.5);
    EXPECT_NEAR(screen.y, 410, 0.5);

    // Has no parent and so no canvas to convert into; the answer is then the zero vector and one
    // logged error.
    auto loose = engine::Node::Create("Loose");
    auto looseRect = loose->AddComponent<engine::RectTransform>();
    EXPECT_EQ(FeatureUtils::GetUIPositionFromWorldPosition(looseRect, {740, 410, 0}, world), glm::vec3(0));
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("Couldn't find canvas on")));

    auto tip = engine::Node::Create("Tip", canvas);
    // Gives the node a canvas of its own, sorted above the rest, and returns the function that
    // undoes this.
    auto restore = FeatureUtils::PullUIForFtue(tip);
    ASSERT_TRUE(tip->GetComponent<engine::ui::Canvas>());
    // 32767 is the largest signed 16-bit number.
    EXPECT_EQ(tip->GetComponent<engine::ui::Canvas>()->SortingOrder(), 32767);
    restore();
    // The added components are looked for a frame after the undo, not straight after it.
    RunFrames(1);
    EXPECT_FALSE(tip->GetComponent<engine::ui::Canvas>());
    EXPECT_FALSE(tip->GetComponent<engine::ui::GraphicRaycaster>());
}

class FeatureTimerTest : public HostFixture {
protected:
    // Both callbacks write to the fixture's list, so several timers can be watched at once and
    // their events interleave.
    void Watch(FeatureTimer& timer) {
        timer.onPlanTimerUpdate = [this](int seconds) { events.push_back(std::to_string(seconds)); };
        timer.onPlanTimerEnd = [this] { events.push_back("end"); };
    }
    // The timer takes the moment at which it ends, not a length, so tests add their seconds to
    // this.
    std::int64_t Now() const { return DateUtils::UnixTimestamp(); }

    std::vector<std::string> events;
};

TEST_F(FeatureTimerTest, CountsDownTheWholeSecondsToItsEnd) {
    FeatureTimer timer;
    Watch(timer);
    timer.StartTimer(Now() + 10);
    // The first value comes from StartTimer itself, before any frame.
    EXPECT_THAT(events, ElementsAre("10"));
    RunFor(10.1);
    // Zero is never reported as a tick; "end" comes in its place.
    EXPECT_THAT(events, ElementsAre("10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "end"));
}

TEST_F(FeatureTimerTest, ARestartReplacesTheCountWithoutItsEndAndAPastDateStartsNothing) {
    FeatureTimer timer;
    Watch(timer);
    timer.StartTimer(Now() + 5);
    RunFor(1.05);
    timer.StartTimer(Now() + 2);
    RunFor(3);
    // The first count gives 5 and 4, then the restart gives 2 and 1. The single "end" shows that
    // the replaced count finished silently.
    EXPECT_THAT(events, ElementsAre("5", "4", "2", "1", "end"));

    events.clear();
    // A past date, the present moment and zero are each refused: no tick, no end and no running
    // timer.
    timer.StartTimer(Now() - 3);
    timer.StartTimer(Now());
    timer.StartTimer(0);
    RunFor(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(timer.timer());
}

TEST_F(FeatureTimerTest, AfterAStallTheCountCatchesUpInOneStep) {
    FeatureTimer timer;
    Watch(timer);
    timer.StartTimer(Now() + 10);
    RunFor(1.05);
    // After 1.05 s the count stands at 9. Four more seconds make 5.05, so the next value is 5, and
    // 8, 7 and 6 are left out.
    clock->Advance(engine::Seconds{4});
    RunFrames(2);
    EXPECT_THAT(events, ElementsAre("10", "9", "5")) << "four seconds pass at once";
    {
        // Destroyed at the end of the block with 3 s to go. The 6 s that follow would be long
        // enough for its end to show up as a second one.
        FeatureTimer gone;
        Watch(gone);
        gone.StartTimer(Now() + 3);
    }
    RunFor(6);
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(std::ranges::count(events, "end"), 1) << "a timer that went with its owner calls nothing";
}

/// A translation source that prefixes each key with the language.
class Translations final : public QuorvaleLocalizationController {
public:
    std::string GetTranslation(const std::string& key, std::optional<int>) override { return language + ":" + key; }
    // Changing this alone alters no text; the shown ones follow when OnLanguageChanged is raised.
    std::string language = "en";
};

TEST_F(FeatureRoutinesTest, LocalisedTextsKeepTheirTemplateTextWithoutAControllerAndFollowOne) {
    auto plain = NewText("Plain", "Roll the dice");
    // Added while no controller is set, and it stays unconnected even after one is installed
    // below.
    auto localize = plain->GetNode()->AddComponent<QuorvaleLocalize>();
    localize->termKey = "roll";
    RunFrames(1);
    EXPECT_EQ(plain->Value(), "Roll the dice");

    auto controller = std::make_shared<Translations>();
    QuorvaleLocalizationController::SetInstance(controller);
    auto shown = NewText("Shown", "Roll the dice");
    // The key is set before the component's first frame, after which the translated text is
    // expected.
    shown->GetNode()->AddComponent<QuorvaleLocalize>()->termKey = "roll";
    RunFrames(1);
    EXPECT_EQ(shown->Value(), "en:roll");
    controller->language = "tr";
    controller->OnLanguageChanged.Raise();
    // Read without running a frame: the event updates the text directly.
    EXPECT_EQ(shown->Value(), "tr:roll");
    EXPECT_EQ(plain->Value(), "Roll the dice") << "one made without a controller listens to nothing";
    // The instance is global, so it is cleared to keep later tests from being translated.
    QuorvaleLocalizationController::SetInstance(nullptr);
}

} // namespace
} // namespace zuviva
