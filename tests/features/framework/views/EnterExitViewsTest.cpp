/*
 * Drives enter/exit views, canvas-group fades, feature animation tools and frame animations on a
 * simulated clock, and checks what each leaves behind. The tests build nodes under the fixture's
 * canvas, add the component, run frames so that it can start, then call it and read the animator
 * state, group alpha, frame index or logged errors. Tasks that a test wants to judge later are
 * kept in a local variable, since success or cancellation is read from them after the clock has
 * moved. Several cases destroy a node while its work is still running, to pin down that the work
 * ends together with its owner.
 */
#include "features/framework/views/EnterExitViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "features/framework/views/FeatureHostViews.h"
#include "tests/features/framework/views/FeatureViewsFixture.h"
#include "ui/widgets/FrameAnimations.h"

namespace zuviva {
namespace {

/// A view whose side-changing calls tests may make.
class EnterExitProbe : public BaseEnterExitAnimatedView {
public:
    using BaseEnterExitAnimatedView::ToggleAnimationCoro;
    using BaseEnterExitAnimatedView::TryPlayEnterAnimation;
    using BaseEnterExitAnimatedView::TryPlayExitAnimation;
    // Fills the inherited field directly, so a test can also leave it empty and reach the path
    // without an animator.
    void SetAnimator(engine::Ref<engine::Animator> animator) { _anim = std::move(animator); }
};

// Three bare states with no transitions listed, so a state name changes only when something plays
// another one. "Idle" comes first and is what CurrentState reports before any side change, which
// makes it the mark for "nothing played".
std::shared_ptr<const engine::AnimatorController> EnterExitController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->layers.push_back({.name = "Base", .states = {{.name = "Idle"}, {.name = "Enter"}, {.name = "Exit"}}});
    return controller;
}

using EnterExitViewsTest = FeatureViewsTest;

TEST_F(EnterExitViewsTest, ANewViewIsInsideSoOnlyTheFirstExitPlays) {
    auto node = Box("View", canvas, {100, 100});
    auto animator = node->AddComponent<engine::Animator>();
    animator->SetController(EnterExitController());
    auto view = node->AddComponent<EnterExitProbe>();
    view->SetAnimator(animator);
    RunFrames(1);

    // A new view already counts as inside, so entering is no change of side and must leave the
    // animator alone.
    view->TryPlayEnterAnimation();
    EXPECT_EQ(animator->CurrentState(), "Idle") << "already inside: nothing plays";
    view->TryPlayExitAnimation();
    EXPECT_EQ(animator->CurrentState(), "Exit");
    EXPECT_EQ(view->State(), BaseEnterExitAnimatedView::state::outside);
    // Puts the animator back by hand while the view stays outside. Without this the state would
    // still read "Exit" from the first call, and a wrongly repeated exit could not be told from
    // none.
    animator->Play("Idle");
    view->TryPlayExitAnimation();
    EXPECT_EQ(animator->CurrentState(), "Idle") << "a second exit plays nothing";

    (void)view->ToggleAnimationCoro();
    EXPECT_EQ(view->State(), BaseEnterExitAnimatedView::state::inside) << "the toggle changes side before it plays";
    EXPECT_EQ(animator->CurrentState(), "Enter");
}

// The two ways to change side differ without an animator: a direct exit still records the new side
// and logs the node's name, whereas the toggle leaves the side as it was. Code that relies on the
// side after a toggle therefore needs an animator.
TEST_F(EnterExitViewsTest, WithoutAnAnimatorTheSideStillChangesAndTheViewIsNamed) {
    auto view = Box("Lonely", canvas, {100, 100})->AddComponent<EnterExitProbe>();
    RunFrames(1);
    view->TryPlayExitAnimation();
    EXPECT_EQ(view->State(), BaseEnterExitAnimatedView::state::outside);
    EXPECT_EQ(Errors("missing animator on Lonely"), 1);
    (void)view->ToggleAnimationCoro();
    EXPECT_EQ(view->State(), BaseEnterExitAnimatedView::state::outside) << "a toggle without an animator stays put";
}

TEST_F(EnterExitViewsTest, AFadeInTakesTouchesOnlyOnceItHasEnded) {
    auto node = Box("Faded", canvas, {100, 100});
    auto group = node->AddComponent<engine::ui::CanvasGroup>();
    // Starting at 0.3 and not at 0 lets the midway check show that the fade rises from the group's
    // present alpha. Raycasts start off so that the final check proves the fade itself turned them
    // on.
    group->SetAlpha(0.3F);
    group->SetBlocksRaycasts(false);
    auto fade = node->AddComponent<IUIFadeView>();
    fade->SetFadeGroups({group});
    RunFrames(1);

    auto fadeIn = fade->FadeIn(0.5F);
    // Half of the 0.5 s fade, so alpha must lie strictly between its two ends. The later 0.3 s
    // brings the total to 0.55 s, just past the end.
    Run(0.25);
    EXPECT_GT(group->Alpha(), 0.3F);
    EXPECT_LT(group->Alpha(), 1.0F);
    EXPECT_FALSE(group->BlocksRaycasts()) << "touches pass while it fades in";
    Run(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0F);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(fadeIn.IsSucceeded());
}

TEST_F(EnterExitViewsTest, AFadeWhoseViewGoesEndsWithIt) {
    auto node = Box("Faded", canvas, {100, 100});
    // The group sits on a node of its own beside the view and survives the view's destruction. The
    // cancellation seen below can therefore come only from the view going, not from losing the
    // thing it fades.
    auto group = Box("Group", canvas, {100, 100})->AddComponent<engine::ui::CanvasGroup>();
    auto fade = node->AddComponent<IUIFadeView>();
    fade->SetFadeGroups({group});
    RunFrames(1);

    // The returned task is kept, as its outcome is read after the view no longer exists.
    auto fadeIn = fade->FadeIn(0.5F);
    Run(0.2);
    node->Destroy();
    // Were the fade to go on, its end would write into the view that has gone, which the sanitizers catch.
    Run(0.5);
    EXPECT_TRUE(fadeIn.IsCanceled());
}

TEST_F(EnterExitViewsTest, AFadeOutKeepsItsExceptionsInViewUntilTheNextFadeIn) {
    auto node = Box("Faded", canvas, {100, 100});
    auto group = node->AddComponent<engine::ui::CanvasGroup>();
    // "Kept" starts with no canvas group. The one found on it after the fade-out was added by the
    // fade, and the next fade-in must remove it again.
    auto kept = Box("Kept", node, {20, 20});
    auto fade = node->AddComponent<IUIFadeView>();
    fade->SetFadeGroups({group});
    RunFrames(1);

    (void)fade->FadeOut({{kept, false}});
    // No duration is passed, so the view's default applies; 1.1 s is long enough for it to finish.
    Run(1.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    auto exception = kept->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(exception);
    EXPECT_FLOAT_EQ(exception->Alpha(), 1);
    // The parent's group is now at alpha 0. Ignoring parent groups is what lets the child stay
    // visible with its own alpha of 1.
    EXPECT_TRUE(exception->IgnoreParentGroups());
    EXPECT_FALSE(exception->BlocksRaycasts());
    (void)fade->FadeIn(0.2F);
    Run(0.3);
    EXPECT_FALSE(kept->GetComponent<engine::ui::CanvasGroup>()) << "the fade-in takes the exception's group away";
}

TEST_F(EnterExitViewsTest, AnimationToolsRunActionsByNumberAndNameABadOne) {
    auto tools = Box("Tools", canvas, {10, 10})->AddComponent<FeatureAnimationTools>();
    int ran = 0;
    // One action is registered, so 0 is the sole valid index. The calls with -1 and 1 probe the
    // nearest bad index on either side; both must log and neither may run the action, which is why
    // the counter ends at 1.
    tools->Events().push_back([&] { ++ran; });
    // Sounds go through the host, so it has to be set before PlayFeatureSound; the recording host
    // notes the clip's name.
    tools->SetBaseFeature(host);
    RunFrames(1);
    tools->CallUnityAction(0);
    tools->CallUnityAction(-1);
    tools->CallUnityAction(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Errors("Invalid action index -1"), 1);
    EXPECT_EQ(Errors("Invalid action index 1"), 1);
    tools->PlayFeatureSound("featurewheel_enter");
    EXPECT_EQ(host->calls, std::vector<std::string>{"sound featurewheel_enter"});
}

TEST_F(EnterExitViewsTest, AFrameAnimationCyclesWaitsWhileEmptyAndWrapsAShorterList) {
    auto node = Box("Frames", canvas, {10, 10});
    node->AddComponent<engine::ui::Image>();
    auto frames = node->AddComponent<DynamicAnimation>();
    RunFrames(2);
    // With an empty list there is nothing to take a remainder by, so the animation has to wait
    // without stepping its index.
    Run(0.2);
    EXPECT_EQ(frames->FrameIndex(), 0U) << "no frames: it waits without moving";

    frames->SetImages({engine::Sprite{.key = "a"}, engine::Sprite{.key = "b"}, engine::Sprite{.key = "c"}});
    std::vector<std::size_t> seen;
    // The index is read before each wait. Three simulated frames cover one 0.05 s step, so the
    // reads give 0, 1, 2 and then 0 again as the three-image list wraps.
    for (int step = 0; step < 4; ++step) {
        seen.push_back(frames->FrameIndex());
        RunFrames(3);
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 0})) << "one frame every 0.05 s";
    RunFrames(6);
    frames->SetImages({engine::Sprite{.key = "a"}});
    EXPECT_EQ(frames->FrameIndex(), 0U) << "a shorter list wraps the index";
    // With a single image the next index is again 0, so a further step shows no movement.
    RunFrames(3);
    EXPECT_EQ(frames->FrameIndex(), 0U);
}

TEST_F(EnterExitViewsTest, StatesWhoseAnimatorGoesWhileTheyPlayEndTheWaitQuietly) {
    // Gone while the first state plays, and while the second does.
    for (const int frames : {0, 2}) {
        auto node = Box("Die", canvas, {100, 100});
        auto animator = node->AddComponent<engine::Animator>();
        animator->SetController(EnterExitController());
        RunFrames(1);
        {
            // The task lives in an inner scope that closes before the errors are counted, so a
            // complaint raised when an unawaited task is dropped would be counted too. The three
            // frames after the destruction give the wait time to notice that its animator is gone.
            auto playing = AnimatorExtensions::PlayStates(animator, "Enter", 3, 0);
            RunFrames(frames);
            node->Destroy();
            RunFrames(3);
        }
        EXPECT_EQ(Errors("nobody awaited"), 0) << frames;
        EXPECT_EQ(Errors("Missing object"), 0) << frames;
    }
}

} // namespace
} // namespace zuviva
