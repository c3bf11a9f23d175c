/*
 * Drives the controls as a user would: each test builds a few nodes on a canvas, runs a frame so
 * that they are laid out, sends pointer, key or text events and checks state and notifications.
 * Positions are offsets from the centre of the screen, with y growing upwards. Frames between the
 * steps matter, because layout, gliding and removal of nodes take effect as frames run. Listeners
 * add to local lists or counters, so the tests can tell how often and in what order they were
 * called.
 */
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, AButtonShowsItsPressSinksAndClicksOnceWhenReleasedOverItself) {
    auto node = Panel("Play", canvas, {0, 0}, {200, 80});
    auto button = node->AddComponent<ui::Button>();
    int clicks = 0;
    button->clicked.Subscribe(*node.Lock(), [&] { ++clicks; });
    Frame();
    auto image = node->GetComponent<ui::Image>();

    Pointer(PointerPhase::Move, Centre);
    Pointer(PointerPhase::Down, Centre);
    EXPECT_EQ(button->CurrentState(), ui::Selectable::State::Pressed);
    EXPECT_LT(image->Tint().r, 1) << "the pressed tint shows";
    Pointer(PointerPhase::Up, Centre);
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button after the release, so it returns to Highlighted, not to
    // its resting state.
    EXPECT_EQ(button->CurrentState(), ui::Selectable::State::Highlighted);

    // Dragged off before release: no click.
    Pointer(PointerPhase::Down, Centre);
    Pointer(PointerPhase::Move, {10, 10});
    Pointer(PointerPhase::Up, {10, 10});
    EXPECT_EQ(clicks, 1);

    // A group above that forbids interaction disables it, and it shows so.
    auto group = canvas->AddComponent<ui::CanvasGroup>();
    group->SetInteractable(false);
    Frame();
    Tap(Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), ui::Selectable::State::Disabled);
    // Allowed again, because the small button below hangs from the same canvas and would be
    // disabled too.
    group->SetInteractable(true);

    // A button smaller than a finger is hit as if it were 48 pixels wide.
    auto small = Panel("Small", canvas, {300, 0}, {20, 20});
    int smallClicks = 0;
    small->AddComponent<ui::Button>()->clicked.Subscribe(*small.Lock(), [&] { ++smallClicks; });
    Frame();
    // The button really ends 10 from its middle, but 48 pixels of width reach to 24: a tap at 20
    // counts and one at 30 doesn't.
    Tap(Centre + glm::vec2(300 + 20, 0));
    EXPECT_EQ(smallClicks, 1);
    Tap(Centre + glm::vec2(300 + 30, 0));
    EXPECT_EQ(smallClicks, 1);
}

TEST_F(ControlsTest, AButtonThatDestroysItsOwnPopupFromItsClickIsSafe) {
    auto popup = Box("Popup", canvas, {0, 0}, {400, 400});
    auto node = Panel("Close", popup, {0, 0}, {100, 100});
    auto button = node->AddComponent<ui::Button>();
    int after = 0;
    button->clicked.Subscribe(*node.Lock(), [&] { popup->Destroy(); });
    // This listener is subscribed through the canvas, which outlives the popup. It must still be
    // called after the first listener has destroyed the button that is in the middle of notifying
    // them.
    button->clicked.Subscribe(*canvas.Lock(), [&] { ++after; });
    Frame();
    Tap(Centre);
    Frame();
    EXPECT_FALSE(popup);
    EXPECT_EQ(after, 1);
    // Nothing is left at this spot to click, so the count stays at one.
    Tap(Centre);
    EXPECT_EQ(after, 1);
}

TEST_F(ControlsTest, AToggleGroupKeepsOneOn) {
    auto groupNode = Box("Tabs", canvas, {0, 0}, {600, 100});
    auto group = groupNode->AddComponent<ui::ToggleGroup>();
    std::vector<Ref<ui::Toggle>> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto node = Panel("Tab" + std::to_string(i), groupNode, {-200.0f + 200.0f * i, 0}, {150, 80});
        auto toggle = node->AddComponent<ui::Toggle>();
        // State and group are set before the listener is added, so the list below holds only what
        // the taps cause.
        toggle->SetIsOn(i == 0, false);
        toggle->SetGroup(group);
        toggle->valueChanged.Subscribe(
            *node.Lock(), [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Frame();

    Tap(Centre + glm::vec2(200, 0));
    // The toggle that was on reports going off before the tapped one reports coming on, and the
    // one in the middle says nothing.
    EXPECT_THAT(changes, ::testing::ElementsAre("0-", "2+"));
    EXPECT_TRUE(group->ActiveToggle() == toggles[2]);
    Tap(Centre + glm::vec2(200, 0));
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one that is on stays on";

    // With this allowed, the same tap that did nothing before switches the last toggle off and
    // leaves none on.
    group->SetAllowSwitchOff(true);
    Tap(Centre + glm::vec2(200, 0));
    EXPECT_FALSE(group->AnyOn());
}

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto node = Panel("Field", canvas, {0, 0}, {400, 60});
        field = node->AddComponent<ui::InputField>();
        field->valueChanged.Subscribe(*node.Lock(), [this](const std::string& text) { changes.push_back(text); });
        field->endEdit.Subscribe(*node.Lock(), [this](const std::string& text) { ended.push_back(text); });
        Frame();
    }
    // Sends the whole string as one event, as a paste would arrive, so it leads to at most one
    // change notification.
    static void Type(std::string_view text) { Ui().Events().Handle(TextEvent{std::string(text)}); }
    static void Press(Key key) { Ui().Events().Handle(KeyEvent{key}); }

    Ref<ui::InputField> field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocusedThroughTheFilterAndTheLimit) {
    field->SetContentType(ui::ContentType::Integer);
    field->SetCharacterLimit(4);
    Type("7");
    EXPECT_EQ(field->Value(), "") << "not focused yet";

    Tap(Centre);
    ASSERT_TRUE(field->IsFocused());
    // The letter and the point are filtered out one by one and the rest is kept, which gives
    // "-123" and reaches the limit of 4.
    Type("-1a2.3");
    EXPECT_EQ(field->Value(), "-123");
    Type("4");
    EXPECT_EQ(field->Value(), "-123") << "at its limit";
    // The caret moves to before the 3, so Backspace removes the 2.
    Press(Key::Left);
    Press(Key::Backspace);
    EXPECT_EQ(field->Value(), "-13");
    Press(Key::Home);
    Type("5");
    EXPECT_EQ(field->Value(), "-13") << "nothing goes before the sign";
    Press(Key::End);
    Type("5");
    // One entry for each edit that changed the value. Text refused by the focus, the limit or the
    // rule about the sign is not reported.
    EXPECT_THAT(changes, ::testing::ElementsAre("-123", "-13", "-135"));

    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, ::testing::ElementsAre("-135"));
}

TEST_F(InputFieldTest, APastedNameLosesWhatANameCannotHoldAndATapElsewhereEndsTheEdit) {
    field->SetContentType(ui::ContentType::Name);
    field->SetCharacterLimit(12);
    Tap(Centre);
    Type(" Zoë  O'Neil-Smith<b>");
    // The leading space goes and the double one becomes single before the limit is applied. The 12
    // counts characters, not bytes: ë takes two bytes in UTF-8 but counts once.
    EXPECT_EQ(field->Value(), "Zoë O'Neil-S");

    // Focusing again selects everything, so typing replaces it.
    Tap({10, 10});
    EXPECT_THAT(ended, ::testing::ElementsAre("Zoë O'Neil-S"));
    Tap(Centre);
    Type("Ana");
    EXPECT_EQ(field->Value(), "Ana");
    Ui().Events().Handle(KeyEvent{Key::Back});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(ControlsTest, AScrollViewFollowsTheDragGlidesAndSpringsBackPastItsEdges) {
    auto view = Panel("View", canvas, {0, 0}, {300, 300});
    view->AddComponent<ui::Mask>();
    auto content = Box("Content", view, {0, 0}, {300, 1000});
    auto contentRect = content->GetComponent<RectTransform>();
    // Hung from the view's top edge by its own top edge, the content has y = 0 when scrolled to
    // the top, and y grows as it moves up. It can go as far as 1000 - 300 = 700, the bottom.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 1000});
    auto scroll = view->AddComponent<ui::ScrollView>();
    scroll->SetContent(contentRect);
    auto button = Panel("Row", content, {0, -50}, {200, 80})->AddComponent<ui::Button>();
    int clicks = 0;
    button->clicked.Subscribe(*view.Lock(), [&] { ++clicks; });
    // Simulated time makes glide and spring depend on the number of frames and not on the speed of
    // the machine. The real clock is put back at the end of the test.
    Time::SetClock(std::make_shared<SimulatedClock>());
    Frame();
    ASSERT_FLOAT_EQ(scroll->NormalizedPosition().y, 1) << "it starts at the top";

    // Dragging content up by 200 pixels shows what lies below, and the drag is no click on the row it began on.
    Drag(Centre + glm::vec2(0, 100), Centre + glm::vec2(0, 300));
    // The content stays still until the finger has passed the drag threshold, so it ends up short
    // of 200 by about that much.
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 200 - ui::EventSystem::DragThreshold, 25);
    EXPECT_EQ(clicks, 0);

    // Pulled down past the top, it springs back once let go.
    Drag(Centre, Centre + glm::vec2(0, -400));
    EXPECT_GT(contentRect->AnchoredPosition().y, -400);
    EXPECT_LT(contentRect->AnchoredPosition().y, -10) << "it follows past the edge, if reluctantly";
    // Gives the spring 120 frames to settle; it must come to rest at the edge without hanging
    // short of it.
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 0, 0.5f);

    // A flick glides on after the finger has left, slowing down.
    Drag(Centre, Centre + glm::vec2(0, 200), 4);
    const float released = contentRect->AnchoredPosition().y;
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_GT(contentRect->AnchoredPosition().y, released + 20);
    EXPECT_LE(contentRect->AnchoredPosition().y, 700.5f) << "and stops at the bottom";
    Time::Reset();
}

TEST_F(ControlsTest, ADropdownListsItsOptionsOverEverythingAndTakesTheOneTapped) {
    auto node = Panel("Rules", canvas, {0, 0}, {300, 60});
    auto caption = Box("Caption", node, {0, 0}, {280, 50})->AddComponent<ui::Text>();
    auto list = Box("List", node, {0, -150}, {300, 240});
    auto layout = list->AddComponent<ui::VerticalLayoutGroup>();
    // The group sets the width of the rows but leaves their height at 80, so three options fill
    // the list's 240.
    layout->SetControlChildSize(true, false);
    layout->SetExpandChildren(true, false);
    auto item = Panel("Item", list, {0, 0}, {300, 80});
    // The label takes no pointer hits, so the row beneath it is what a tap finds.
    Box("Label", item, {0, 0}, {280, 60})->AddComponent<ui::Text>()->SetRaycastTarget(false);
    // Something drawn later that the open list must still cover.
    Panel("Later", canvas, {0, -200}, {600, 100});
    auto dropdown = node->AddComponent<ui::Dropdown>();
    // The row handed over here serves as the pattern for the options, whose rows are then named by
    // position, as in "Item 2" for the third.
    dropdown->SetList(list, item);
    dropdown->SetCaption(caption);
    dropdown->SetOptions({"Block", "Draw", "All 5's"});
    std::vector<int> values;
    dropdown->valueChanged.Subscribe(*node.Lock(), [&](int value) { values.push_back(value); });
    Frame();
    EXPECT_EQ(caption->Value(), "Block");
    EXPECT_FALSE(list->ActiveSelf());

    Tap(Centre);
    Frame();
    ASSERT_TRUE(dropdown->IsShown());
    // The list's top is 30 below the control; items are 80 tall: the third spans 190 to 270 below the centre.
    EXPECT_EQ(TopAt(Centre - glm::vec2(0, 230)), "Item 2");
    Tap(Centre - glm::vec2(0, 230));
    Frame();
    EXPECT_FALSE(dropdown->IsShown());
    EXPECT_EQ(caption->Value(), "All 5's");
    // The listener gets the option's position counted from 0, and gets it once.
    EXPECT_THAT(values, ::testing::ElementsAre(2));
    EXPECT_EQ(TopAt(Centre - glm::vec2(0, 230)), "Later");

    // A tap beside the open list closes it and changes nothing.
    Tap(Centre);
    Frame();
    Tap({20, 20});
    Frame();
    EXPECT_FALSE(dropdown->IsShown());
    EXPECT_THAT(values, ::testing::ElementsAre(2));
    // Nothing is hit here any more, so whatever caught the tap outside the list went away with it.
    EXPECT_EQ(TopAt({20, 20}), "");
}

} // namespace
} // namespace engine::testing
