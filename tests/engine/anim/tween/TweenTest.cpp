/*
 * Drives tweens through simulated time and checks both the values they write and how their tasks
 * end. A tween that reaches its end succeeds, while one that is killed, replaced or left without
 * its target is canceled, which releases whoever awaits it. Tweens are looked up by node, and two
 * on the same property cannot run side by side unless they move different axes. A sequence takes
 * tweens over and plays them on its own timeline, so they share its fate.
 */
#include "engine/anim/AnimTargets.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/ScopeGuard.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::testing {
namespace {

/// Stands in for an image: something with alpha and fill.
class Picture : public Component, public AlphaTarget, public FillTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float FillAmount() const override { return fill; }
    void SetFillAmount(float value) override { fill = value; }
    // The starting values let a fade to 0 and a fill to 1 each cross the whole range.
    float alpha = 1;
    float fill = 0;
};

class TweenTest : public AnimTest {};

TEST_F(TweenTest, AMoveEasesOutByDefaultAndEndsItsTaskAtTheEnd) {
    auto node = Node::Create("Tile");
    auto tween = Tweens::MoveLocalAxis(node, Axis::X, 100, Seconds(0.5));
    auto linear = Tweens::MoveLocalAxis(node, Axis::Y, 60, Seconds(0.5)).SetEase(Ease::Linear);

    Run(0.25);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 75 of 100.
    EXPECT_NEAR(node->LocalPosition().x, 75, 0.01) << "OutQuad is three quarters there at half time";
    EXPECT_NEAR(node->LocalPosition().y, 30, 0.01) << "another axis runs beside it";
    EXPECT_FALSE(tween.AsTask().IsDone());
    Run(0.25);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(100, 60, 0));
    EXPECT_TRUE(tween.AsTask().IsSucceeded());
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, TheLaterTweenOnAPropertyWinsAndReleasesTheEarliersAwaiter) {
    auto node = Node::Create("Tile");
    auto first = Tweens::MoveLocal(node, {100, 100, 0}, Seconds(1)).SetEase(Ease::Linear);
    auto scale = Tweens::Scale(node, 2, Seconds(1));
    Run(0.5);
    // The running move covers all axes, so a new tween on X alone clashes with it and ends it
    // whole, its y included.
    auto second = Tweens::MoveLocalAxis(node, Axis::X, -50, Seconds(0.5)).SetEase(Ease::Linear);
    Run(0.1);
    EXPECT_TRUE(first.AsTask().IsCanceled());
    EXPECT_TRUE(scale.IsActive()) << "another property is left alone";
    // Read only after the second tween has taken over, so this is where the first one stopped, not
    // a point on its way.
    const float y = node->LocalPosition().y;
    Run(0.5);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, -50);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, y) << "the earlier tween stopped for good";
    EXPECT_TRUE(second.AsTask().IsSucceeded());
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    auto node = Node::Create("Tile");
    auto other = Node::Create("Other");
    auto killed = Tweens::MoveLocal(node, {10, 0, 0}, Seconds(1));
    auto spun = Tweens::Rotate(node, {0, 0, 90}, Seconds(1));
    auto kept = Tweens::MoveLocal(other, {10, 0, 0}, Seconds(1));
    Run(0.2);
    const auto where = node->LocalPosition();
    // The move and the rotation both belong to this node, hence 2. Killing leaves the values where
    // they are, unlike Complete below, which jumps to the end.
    EXPECT_EQ(Tweens::Kill(*node), 2);
    Run(0.2);
    EXPECT_EQ(node->LocalPosition(), where);
    EXPECT_TRUE(killed.AsTask().IsCanceled());
    EXPECT_FALSE(Tweens::IsTweening(*node));
    EXPECT_TRUE(Tweens::IsTweening(*other));

    bool completed = false;
    // A callback may still be added to a tween that is already under way, here 0.4 s into its
    // second.
    kept.OnComplete([&] { completed = true; });
    EXPECT_EQ(Tweens::Complete(*other), 1);
    EXPECT_EQ(other->LocalPosition(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(kept.AsTask().IsSucceeded());
}

Task<> AwaitTween(Tween tween, std::shared_ptr<std::vector<std::string>> journal) {
    // Runs whenever the coroutine's frame goes, by finishing or by cancellation, so a canceled
    // await leaves "released" without "went on". The lambda holds its own share of the journal,
    // which keeps the list alive whichever side goes first.
    auto guard = Defer([journal] { journal->push_back("released"); });
    co_await tween;
    journal->push_back("went on");
}

TEST_F(TweenTest, ATweenThatDiesWithItsTargetReleasesItsAwaiter) {
    auto node = Node::Create("Popup");
    auto picture = node->AddComponent<Picture>();
    auto journal = std::make_shared<std::vector<std::string>>();
    auto flow = AwaitTween(Tweens::Fade(picture, 0, Seconds(1)), journal);
    Run(0.1);
    EXPECT_LT(picture->alpha, 1);
    node->Destroy();
    // Destroy only marks the node; the frames that follow carry out the destruction and let the
    // tween end and its awaiter unwind.
    RunFrames(2);
    EXPECT_THAT(*journal, ::testing::ElementsAre("released"));
    EXPECT_TRUE(flow.IsCanceled());
    EXPECT_EQ(Tweens::Count(), 0u);
    // Losing a target is a normal cancellation and must not be logged as an error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, FromDelayLoopsAndRotationPastAFullTurn) {
    auto node = Node::Create("Coin");
    auto picture = node->AddComponent<Picture>();
    auto fill = Tweens::Fill(picture, 1, Seconds(0.5)).SetEase(Ease::Linear).SetDelay(Seconds(0.5));
    // From swaps the ends: the scale jumps to 0 now and grows back to the 1 it had.
    Tweens::Scale(node, 0, Seconds(0.5)).From();
    EXPECT_EQ(node->LocalScale(), glm::vec3(0)) << "a from-tween sets its start at once";
    Tweens::Rotate(node, {0, 0, 720}, Seconds(1), RotateMode::Beyond360).SetEase(Ease::Linear);
    // The setter below writes here by reference, so the list must outlive that tween, which ends
    // after 3 * 0.1 = 0.3 s.
    std::vector<float> angles;
    Tweens::To(
        *node, [] { return 0.0f; }, [&](float value) { angles.push_back(value); }, 1, Seconds(0.1))
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo);

    Run(0.5);
    EXPECT_FLOAT_EQ(picture->fill, 0) << "still waiting out its delay";
    EXPECT_EQ(node->LocalScale(), glm::vec3(1));
    EXPECT_NEAR(node->LocalEulerAngles().z, 0, 0.1) << "a full turn at half time";
    Run(0.25);
    // At 0.75 s the delay has used 0.5, leaving 0.25 of the 0.5 s tween: half full.
    EXPECT_NEAR(picture->fill, 0.5, 0.01);
    // Three quarters of 720 is 540, the same as 180. The sign is dropped because 180 and -180 are
    // one angle.
    EXPECT_NEAR(std::abs(node->LocalEulerAngles().z), 180, 0.5) << "one and a half turns";
    EXPECT_FLOAT_EQ(angles.back(), 1) << "three loops there, back and there again";
    // At 60 frames a second a loop takes six steps, so samples 7 and 10 both lie in the second
    // loop, where the value falls from 1 to 0.
    EXPECT_LT(angles[10], angles[7]) << "the second loop ran backwards";
}

TEST_F(TweenTest, TheFastRotationTakesTheShortWayRound) {
    auto node = Node::Create("Needle");
    node->SetLocalEulerAngles({0, 0, 350});
    Tweens::Rotate(node, {0, 0, 10}, Seconds(0.2)).SetEase(Ease::Linear);
    Run(0.1);
    // The short way from 350 to 10 is 20 degrees through 360, so half time is at 0; the long way
    // would be at 180. The remainder makes 359.9 count as close to 0 too.
    EXPECT_NEAR(std::remainder(node->LocalEulerAngles().z, 360.0f), 0, 0.5);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    auto node = Node::Create("Spinner");
    auto scaled = Tweens::MoveLocalAxis(node, Axis::X, 1, Seconds(0.5));
    auto unscaled = Tweens::MoveLocalAxis(node, Axis::Y, 1, Seconds(0.5)).SetUnscaled();
    Time::SetTimeScale(0);
    Run(0.6);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0);
}

TEST_F(TweenTest, ASequencePlacesTweensAndCallbacksOnOneTimeline) {
    auto node = Node::Create("Reward");
    std::vector<std::string> journal;
    auto sequence = Tweens::NewSequence(*node);
    // Append starts at the current end, and Join starts together with the tween appended before
    // it. X moves over 0 to 0.5, scale over 0 to 0.25, the callback fires at 0.5, the interval
    // lasts to 0.75 and the second move to 1.25. Insert takes an absolute time, so Y runs from 0.1
    // to 0.2 without lengthening anything.
    sequence.Append(Tweens::MoveLocalAxis(node, Axis::X, 10, Seconds(0.5)).SetEase(Ease::Linear))
        .Join(Tweens::Scale(node, 2, Seconds(0.25)).SetEase(Ease::Linear))
        .AppendCallback([&] { journal.push_back("landed"); })
        .AppendInterval(Seconds(0.25))
        .Append(Tweens::MoveLocalAxis(node, Axis::X, 20, Seconds(0.5)).SetEase(Ease::Linear))
        .Insert(Seconds(0.1), Tweens::MoveLocalAxis(node, Axis::Y, 5, Seconds(0.1)).SetEase(Ease::Linear))
        .OnComplete([&] { journal.push_back("done"); });
    EXPECT_DOUBLE_EQ(sequence.Duration().count(), 1.25);
    EXPECT_EQ(Tweens::Count(), 1u) << "nested tweens move only with their sequence";

    Run(0.25);
    EXPECT_NEAR(node->LocalPosition().x, 5, 0.01);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 5);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2);
    EXPECT_TRUE(journal.empty());
    Run(0.5);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10) << "in the interval";
    EXPECT_THAT(journal, ::testing::ElementsAre("landed"));
    Run(0.5);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 20);
    EXPECT_THAT(journal, ::testing::ElementsAre("landed", "done"));
    EXPECT_TRUE(sequence.AsTask().IsSucceeded());
}

TEST_F(TweenTest, KillingASequenceReleasesWhatAwaitsItsTweens) {
    auto node = Node::Create("Reward");
    auto inner = Tweens::MoveLocalAxis(node, Axis::X, 10, Seconds(1));
    auto sequence = Tweens::NewSequence(*node).Append(inner);
    Run(0.2);
    sequence.Kill();
    EXPECT_TRUE(inner.AsTask().IsCanceled());
    EXPECT_TRUE(sequence.AsTask().IsCanceled());
    // A tween that has ended cannot be placed in another sequence, even through a handle that is
    // still held.
    EXPECT_THROW(Tweens::NewSequence(*node).Append(inner), std::invalid_argument);
}

TEST_F(TweenTest, AnAnchoredMoveAndAComponentWithoutTheProperty) {
    auto parent = Node::Create("Panel");
    parent->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
    auto child = Node::Create("Badge", parent);
    auto rect = child->AddComponent<RectTransform>();
    Tweens::MoveAnchored(rect, {40, -20}, Seconds(0.2));
    Run(0.2);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(40, -20));
    EXPECT_FLOAT_EQ(child->LocalPosition().x, 40);
    using namespace std::chrono_literals;
    Tweens::ResizeAxis(rect, Axis::X, 250, 200ms);
    Tweens::Scale(child, 1.2f, 0.2s);
    Run(0.2);
    EXPECT_FLOAT_EQ(rect->Size().x, 250) << "as a bar's fill widens";
    Tweens::MoveAnchoredAxis(rect, Axis::X, 0, Seconds(1));
    // The earlier tweens have run out, so only the anchored move is left to count.
    EXPECT_EQ(Tweens::Kill(*child), 1) << "a rectangle's tweens are its node's";
    // The missing alpha is found when the tween is made, not at its first step.
    EXPECT_THROW(Tweens::Fade(rect, 0, Seconds(1)), std::invalid_argument);
}

} // namespace
} // namespace engine::testing
