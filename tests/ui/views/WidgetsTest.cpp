/*
 * Tests small widgets mostly through simulated input: click protection, hover feedback, a click
 * catcher, switched sub-views and a toggle button, along with a component that logs its event
 * listeners. Helpers place boxes around the middle of the screen and tap or move at the same
 * offsets, so a widget's position doubles as its tap point. Most tests run a few frames after
 * building their nodes before sending input. Several of them share the current pointer and the log
 * hook, which is why the order of moves and of restoring matters.
 */
#include "dormant/ui/views/SubViewsController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/views/CommonTester.h"
#include "ui/views/controls/ButtonDoubleClickProtection.h"
#include "ui/views/controls/ButtonsOverView.h"
#include "ui/views/controls/ButtonsOverViewTabs.h"
#include "ui/views/controls/ToggleButton.h"
#include "ui/views/pointer/HandCursorView.h"
#include "ui/views/pointer/PointerCursor.h"
#include "ui/views/pointer/UiClickCatcher.h"

#include <gmock/gmock.h>

namespace zuviva::testing {
namespace {

class WidgetsTest : public PopupTest {
protected:
    // The image gives the node something the pointer can hit. A box laid over another must switch
    // its raycast target off, or it takes the hits meant for the one below.
    engine::Ref<engine::Node> Box(const std::string& name, const engine::Ref<engine::Node>& parent, glm::vec2 at,
                                  glm::vec2 size) {
        auto node = engine::Node::Create(name, parent);
        auto rect = node->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        node->AddComponent<engine::ui::Image>();
        return node;
    }
    engine::Ref<engine::ui::Button> ButtonAt(const std::string& name, glm::vec2 at) {
        return Box(name, popupsLayer, at, {120, 60})->AddComponent<engine::ui::Button>();
    }
    // (640, 360) is the middle of a 1280 by 720 screen, so a button placed at (200, -200) on the
    // popups layer is tapped with that same offset.
    void TapAt(glm::vec2 offsetFromCentre) { journey->TapAt(glm::vec2{640, 360} + offsetFromCentre); }
    void MoveTo(glm::vec2 offsetFromCentre) {
        app->GetInput().MoveTo(glm::vec2{640, 360} + offsetFromCentre);
        // Runs a frame so that the widgets have heard of the move before the caller checks them.
        journey->RunFrames(1);
    }
};

TEST_F(WidgetsTest, ClickProtectionLocksForItsDelayAndLiftsOnlyItsOwnLock) {
    auto button = ButtonAt("Collect", {0, 0});
    int clicks = 0;
    button->clicked.Subscribe(*button.Lock(), [&] { ++clicks; });
    auto protection = button->GetNode()->AddComponent<ButtonDoubleClickProtection>();
    journey->RunFrames(2);
    TapAt({0, 0});
    // The second tap, half a second in, falls inside the lock. The third comes 1.6 seconds after
    // the first, when the lock has ended.
    journey->Wait(engine::Seconds(0.5));
    TapAt({0, 0});
    EXPECT_EQ(clicks, 1) << "the second tap found the button locked";
    journey->Wait(engine::Seconds(1.1));
    TapAt({0, 0});
    EXPECT_EQ(clicks, 2);

    // The third tap's lock is still running here. When it ends during the wait, it must not switch
    // on a button that the app has meanwhile switched off.
    button->SetInteractable(false);
    journey->Wait(engine::Seconds(2));
    EXPECT_FALSE(button->IsInteractable()) << "the app's own lock outlasts the protection";

    button->SetInteractable(true);
    TapAt({0, 0});
    // Hides the button in the middle of a lock. No time passes before the check, so the lock has
    // to go by the hiding and showing alone.
    button->GetNode()->SetActive(false);
    button->GetNode()->SetActive(true);
    EXPECT_FALSE(protection->IsLocked()) << "hiding cuts the lock short and showing lifts it";
}

TEST_F(WidgetsTest, TheHoverFeedbacksProtectionBlocksASecondTapUntilTheButtonIsHidden) {
    auto button = ButtonAt("Collect", {0, 0});
    int clicks = 0;
    button->clicked.Subscribe(*button.Lock(), [&] { ++clicks; });
    // No separate protection component is added here; the hover feedback blocks the second tap
    // itself.
    button->GetNode()->AddComponent<ButtonsOverView>();
    journey->RunFrames(2);
    TapAt({0, 0});
    TapAt({0, 0});
    EXPECT_EQ(clicks, 1);
    // Switching the node off and on stands for closing and reopening a screen. The next tap must
    // count although no time has passed.
    button->GetNode()->SetActive(false);
    button->GetNode()->SetActive(true);
    TapAt({0, 0});
    EXPECT_EQ(clicks, 2) << "hidden and shown, it takes the tap at once";
    // This time the button stays visible and the block simply runs out.
    journey->Wait(engine::Seconds(1.6));
    TapAt({0, 0});
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetsTest, HoverFeedbackShowsTheHandAndScalesUnlessDisabled) {
    auto button = ButtonAt("Play", {0, 0});
    auto over = button->GetNode()->AddComponent<ButtonsOverView>();
    over->m_enable_scaling = true;
    journey->RunFrames(2);
    // The button's own highlight takes the hover too; both hear the pointer.
    MoveTo({0, 0});
    EXPECT_EQ(PointerCursor::Current(), ButtonsOverView::kHandCursor);
    EXPECT_EQ(engine::Cursor::Current(), engine::CursorShape::Hand);
    // Hovering enlarges the button to 1.02 and pressing shrinks it to 0.98.
    EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 1.02f);
    // Called directly rather than by a tap, so that press and release can be checked apart, with
    // the feedback disabled between them.
    over->OnPointerClick();
    EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 0.98f);
    over->SetDisabled(true);
    over->OnPointerClickUp();
    // The release would otherwise change the scale, so staying at the pressed 0.98 shows that it
    // was ignored.
    EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 0.98f) << "disabled: no feedback";
    // 400 is well outside a button 120 wide. Leaving must undo pointer and scale even when
    // disabled, or the hand would stay on screen.
    MoveTo({400, 0});
    EXPECT_EQ(PointerCursor::Current(), "") << "but an exit still restores the pointer";
    EXPECT_EQ(engine::Cursor::Current(), engine::CursorShape::Arrow);
    EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 1);
    // A negative delay is not stored as given; the field reads 1.5 seconds afterwards.
    over->SetClickProtectionDelay(-1);
    EXPECT_FLOAT_EQ(over->m_clickProtectionDelay, 1.5f);
}

TEST_F(WidgetsTest, ATabShowsItsHighlightWhileHoveredAndTheCornerHandRemovesItself) {
    auto tab = ButtonAt("FriendsTab", {0, 0});
    auto highlight = Box("Highlight", tab->GetNode(), {0, 0}, {120, 60});
    // The highlight covers the tab completely, so as a raycast target it would take the hover and
    // the taps from it.
    highlight->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    highlight->SetActive(false);
    auto tabs = tab->GetNode()->AddComponent<ButtonsOverViewTabs>();
    tabs->SetOverObject(highlight);
    auto corner = tab->GetNode()->AddComponent<CursorOverView>();
    journey->RunFrames(2);
    EXPECT_FALSE(corner) << "gone at the end of the frame it was made in";

    MoveTo({0, 0});
    EXPECT_TRUE(highlight->ActiveSelf());
    EXPECT_EQ(PointerCursor::Current(), ButtonsOverView::kHandCursor);
    TapAt({0, 0});
    // The pointer has not left the tab; the click alone clears the hand, and the highlight goes
    // only with the move away.
    EXPECT_EQ(PointerCursor::Current(), "") << "a click puts the arrow back";
    MoveTo({400, 0});
    EXPECT_FALSE(highlight->ActiveSelf());
}

TEST_F(WidgetsTest, TheListenerWorkbenchLogsWhatReachesItsListenersAndLetsGoWhenDisabled) {
    std::vector<std::string> lines;
    auto previous = engine::GetLogHook();
    // The component writes its lines while it is being added, so the hook must be in place before
    // that. It captures a local list by reference and is put back straight afterwards.
    engine::SetLogHook([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto tester = Box("Tester", popupsLayer, {0, 0}, {10, 10})->AddComponent<CommonTester>();
    engine::SetLogHook(previous);
    // No frame runs between adding the component and this line, so the number is the one its lines
    // carry.
    const auto frame = std::to_string(engine::Time::FrameCount());
    // Asserted, not just expected, because the lines are read by index below: three single ones
    // and then eight invocations.
    ASSERT_EQ(lines.size(), 11u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "foo");
    EXPECT_THAT(lines[1], ::testing::HasSubstr("not of type")) << "a listener of the wrong type is refused";
    EXPECT_THAT(lines[2], ::testing::HasSubstr("someEven ")) << "and so is a misspelt name";
    // The listeners switched off drop out; the ones added by name stay.
    EXPECT_THAT(std::vector(lines.begin() + 3, lines.end()),
                ::testing::ElementsAre(frame + " invoked:", frame + " invoked:DynamicGI callback",
                                       frame + " invoked:Foo", frame + " invoked:DynamicGI callback:Foo",
                                       frame + " invoked:Bar", frame + " invoked:DynamicGI callback:Bar",
                                       frame + " invoked:DynamicGI callback",
                                       frame + " invoked:DynamicGI callback:Nooo"));
    EXPECT_EQ(tester->handlers.listenerCount(), 5);
    // Disabling has to empty both sides, the component's own count of listeners and the event they
    // were added to.
    tester->SetEnabled(false);
    EXPECT_EQ(tester->handlers.listenerCount(), 0);
    EXPECT_EQ(tester->someEvent.Count(), 0u);
}

TEST_F(WidgetsTest, TheClickCatcherEndsItsWaitOnATapAndPassesTapsOnTheBlockerThrough) {
    // Covers the whole screen, so a tap anywhere reaches the catcher unless something above takes
    // it.
    auto catcherNode = Box("Catcher", overlay, {0, 0}, {1280, 720});
    auto catcher = catcherNode->AddComponent<UiClickCatcher>();
    auto menuCanvas = engine::Node::Create("Menu", overlay);
    Stretch(menuCanvas);
    // Gives the menu a canvas of its own above the catcher, whose image would otherwise lie in the
    // way of the button.
    menuCanvas->AddComponent<engine::ui::Canvas>();
    auto menuButton = Box("Sound", menuCanvas, {300, 200}, {100, 60})->AddComponent<engine::ui::Button>();
    int pressed = 0;
    menuButton->clicked.Subscribe(*menuButton.Lock(), [&] { ++pressed; });
    journey->RunFrames(2);
    EXPECT_TRUE(UiClickCatcher::Current() == catcher);

    // The second argument is the blocker: a tap on it goes to its own button and leaves the wait
    // open, while a tap elsewhere ends the wait.
    auto wait = catcher->WaitForClick({}, menuCanvas);
    TapAt({300, 200});
    EXPECT_FALSE(wait.IsDone());
    EXPECT_EQ(pressed, 1) << "the blocker's button took the tap";
    TapAt({-300, -200});
    EXPECT_TRUE(wait.IsSucceeded());

    engine::CancellationSource old;
    auto first = catcher->WaitForClick(old.Token());
    // Starting a second wait replaces the first. Cancelling the first one's token then ends
    // neither of them, and code awaiting the first would never go on.
    auto second = catcher->WaitForClick();
    old.Cancel();
    EXPECT_FALSE(second.IsDone()) << "an old token does not end a later wait";
    TapAt({0, 0});
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_FALSE(first.IsDone()) << "a replaced wait never completes";

    engine::CancellationSource stop;
    auto stopped = catcher->WaitForClick(stop.Token());
    // Cancelling the token of the current wait ends it as cancelled, and the catcher's image stops
    // taking taps, so the screen below is usable again.
    stop.Cancel();
    EXPECT_TRUE(stopped.IsCanceled());
    EXPECT_FALSE(catcherNode->GetComponent<engine::ui::Image>()->RaycastTarget()) << "click-through again";
}

enum class Step { Stars, Feedback, Collect };

TEST_F(WidgetsTest, SubViewsShowOneStateAtATimeAndReportEachChange) {
    using State = StateViewModelBase<Step>;
    std::vector<std::shared_ptr<State>> states;
    const Step ids[] = {Step::Stars, Step::Feedback, Step::Collect};
    for (int i = 0; i < 3; ++i) {
        auto state = std::make_shared<State>();
        state->id = ids[i];
        state->view = Box("View" + std::to_string(i), popupsLayer, {0, 100}, {200, 100});
        // Puts the three buttons at x -200, 0 and 200 in a row at y -200; for i = 1 that is -200 +
        // 200 = 0.
        state->button = ButtonAt("Tab" + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), -200});
        states.push_back(state);
    }
    // Collect is disabled before its button could be wired. Tapping that button does nothing, but
    // code can still choose the state.
    states[2]->enabled = false;
    SubViewsControllerBase<State, Step> controller(states);
    std::vector<std::pair<Step, std::optional<Step>>> changes;
    // Set before Init and the first SetCurrent, so that no change goes unrecorded.
    controller.onStateChange = [&](Step now, std::optional<Step> before) { changes.emplace_back(now, before); };
    controller.Init();
    EXPECT_TRUE(controller.SetCurrent(Step::Stars));
    controller.RegisterStateButtons();
    journey->RunFrames(2);
    EXPECT_TRUE(states[0]->view->ActiveSelf());
    EXPECT_FALSE(states[1]->view->ActiveSelf());

    // The button in the middle belongs to Feedback. The second tap there finds its state already
    // current, and the tap at x 200 lands on the unwired Collect.
    TapAt({0, -200});
    EXPECT_EQ(controller.current(), Step::Feedback);
    TapAt({0, -200});
    TapAt({200, -200});
    EXPECT_EQ(controller.current(), Step::Feedback) << "the current state's and an unwired button do nothing";
    EXPECT_TRUE(controller.SetCurrent(Step::Collect));
    // Choosing the current state again returns false and reports nothing, so the list below holds
    // three changes. The first has no state before it.
    EXPECT_FALSE(controller.SetCurrent(Step::Collect));
    EXPECT_THAT(changes, ::testing::ElementsAre(std::pair{Step::Stars, std::optional<Step>{}},
                                                std::pair{Step::Feedback, std::optional{Step::Stars}},
                                                std::pair{Step::Collect, std::optional{Step::Feedback}}));
    // This state has the right type but is not one of the controller's own, and it is refused with
    // an exception rather than shown.
    EXPECT_THROW(controller.SetCurrentState(std::make_shared<State>()), std::invalid_argument);
}

TEST_F(WidgetsTest, AToggleButtonFlipsOnEachClickAndShowsItsState) {
    auto node = Box("Sound", popupsLayer, {0, 0}, {120, 60});
    auto fill = Box("Fill", node, {0, 0}, {100, 40})->GetComponent<engine::ui::Image>();
    fill->SetRaycastTarget(false);
    // Keeps the toggle from starting before its fields are bound; the node is switched on again
    // once they are.
    node->SetActive(false);
    auto toggle = node->AddComponent<ToggleButton>();
    auto description = engine::ComponentRegistry::Find(typeid(ToggleButton));
    ASSERT_TRUE(description);
    // Fields as content sets them, through the registered binders.
    auto button = node->AddComponent<engine::ui::Button>();
    // Stands in for the template loader when fields are bound. It answers yes to each asset and
    // gives empty actions.
    struct Context : engine::BindContext {
        engine::Ref<engine::Node> root;
        std::shared_ptr<engine::Node> FindNode(std::string_view name) override {
            // Drops the leading '#' of the reference. "#Sound" names the root itself, which is not
            // among its own descendants, so the search finds nothing and the fallback gives the
            // root.
            return root->FindDescendant(name.substr(1)).Lock() ?: root.Lock();
        }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    context.root = node;
    // The first of each pair must match a registered field name exactly, since the result of
    // FindField is used without a check.
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{{"_image", "#Sound"},
                                                                                       {"_onImage", "kit/toggle/on"},
                                                                                       {"_offImage", "kit/toggle/off"},
                                                                                       {"_button", "#Sound"},
                                                                                       {"_fillImage", "#Fill"}})
        description->FindField(field)->bind(*toggle.Lock(), value, context);
    node->SetActive(true);
    std::vector<bool> heard;
    // Subscribed before the presses. The toggle starts off, so the first press reports true and
    // the second false.
    toggle->onToggleClicked.Subscribe(*toggle.Lock(), [&](bool on) { heard.push_back(on); });
    journey->RunFrames(2);
    button->Press();
    button->Press();
    EXPECT_THAT(heard, ::testing::ElementsAre(true, false));
    toggle->SetIsOn(true);
    // On tints the fill white and off tints it black, both fully opaque.
    EXPECT_EQ(fill->GetColor(), glm::vec4(1, 1, 1, 1));
    toggle->SetIsOn(false);
    EXPECT_EQ(fill->GetColor(), glm::vec4(0, 0, 0, 1));
}

} // namespace
} // namespace zuviva::testing
