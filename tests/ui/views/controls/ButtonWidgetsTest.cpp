/*
 * Builds small widget trees on the popups layer and checks how buttons and sliders answer presses,
 * drags and value changes. Each test makes its nodes with Box, adds the behaviour to be tested and
 * runs a frame or two. It then taps the screen, presses the button or calls a pointer handler
 * directly. Boxes are given no position, and the taps at 640, 360 land on them. Fields that
 * content would normally fill are bound by name through the component registry, with a small
 * BindContext to resolve the names.
 */
#include "engine/scene/RectTransform.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/views/controls/ButtonBehaviour.h"
#include "ui/views/controls/ButtonFaceReplacer.h"
#include "ui/views/controls/LockedButton.h"
#include "ui/views/controls/SliderExtremeSelectButton.h"
#include "ui/views/controls/SliderValueChangingEventPropagator.h"

#include <gmock/gmock.h>

namespace zuviva::testing {
namespace {

class ButtonWidgetsTest : public PopupTest {
protected:
    // The RectTransform goes on first because the size is set through it. The Image is the face
    // that the sprite tests later set and read back.
    engine::Ref<engine::Node> Box(const std::string& name, const engine::Ref<engine::Node>& parent,
                                  glm::vec2 size = {120, 60}) {
        auto node = engine::Node::Create(name, parent);
        node->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        node->AddComponent<engine::ui::Image>();
        return node;
    }
};

TEST_F(ButtonWidgetsTest, ACallbackButtonCallsBackOnlyWhileUsable) {
    auto button = Box("Buy", popupsLayer)->AddComponent<CallbackButton>();
    std::vector<std::string> calls;
    button->onDownCallback.Subscribe(*button.Lock(), [&] { calls.push_back("down"); });
    button->onUpCallback.Subscribe(*button.Lock(), [&] { calls.push_back("up"); });
    button->onClickCallback.Subscribe(*button.Lock(), [&] { calls.push_back("click"); });
    int clicked = 0;
    button->clicked.Subscribe(*button.Lock(), [&] { ++clicked; });
    journey->RunFrames(1);
    journey->TapAt({640, 360});
    EXPECT_THAT(calls, ::testing::ElementsAre("down", "up", "click"));
    button->SetInteractable(false);
    // Forgets the three entries of the tap above, so an empty list means that nothing was called
    // since the button was switched off.
    calls.clear();
    engine::ui::PointerData data;
    // Calls the handler directly instead of tapping, so the check rests on the button's own
    // refusal and not on whether a tap would be routed to it.
    button->OnPointerClick(data);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonWidgetsTest, AnExtremeButtonFollowsItsSliderAndMovesItThere) {
    auto sliderNode = Box("Volume", popupsLayer, {300, 40});
    auto slider = sliderNode->AddComponent<engine::ui::Slider>();
    slider->SetRange(0, 10);
    slider->SetValue(5);
    auto maxNode = Box("Loud", popupsLayer);
    // Stays inactive until the slider and the selected sprite are assigned, so the component has
    // both by the time its node is switched on.
    maxNode->SetActive(false);
    maxNode->GetComponent<engine::ui::Image>()->SetSprite("kit/button/blue");
    maxNode->AddComponent<engine::ui::Button>();
    auto extreme = maxNode->AddComponent<SliderExtremeSelectButton>();
    extreme->targetSlider = slider;
    extreme->selectedSprite = "kit/button/green";
    maxNode->SetActive(true);
    journey->RunFrames(2);
    auto face = maxNode->GetComponent<engine::ui::Image>();

    // Ten is the top of the range set above. No frame runs between setting the value and the
    // checks, so the button has to follow the slider at once.
    slider->SetValue(10);
    EXPECT_TRUE(extreme->InExtreme);
    EXPECT_EQ(face->SpriteName(), "kit/button/green");
    // One step below the top is already out of the extreme, and the sprite the image had before
    // selection must come back.
    slider->SetValue(9);
    EXPECT_FALSE(extreme->InExtreme);
    EXPECT_EQ(face->SpriteName(), "kit/button/blue");
    // The slider stands at 9 here, so only the press can account for the 10.
    maxNode->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

TEST_F(ButtonWidgetsTest, ALockedButtonOpensAtItsLevel) {
    auto root = Box("Tournament", popupsLayer);
    auto button = Box("Button", root)->AddComponent<engine::ui::Button>();
    auto lock = Box("Lock", root);
    auto text = engine::Node::Create("Level", lock);
    text->AddComponent<engine::RectTransform>();
    auto label = text->AddComponent<engine::ui::Text>();
    // The root is off while LockedButton is added and its three fields are bound, and goes on
    // again only when they all point at nodes.
    root->SetActive(false);
    auto locked = root->AddComponent<LockedButton>();
    auto description = engine::ComponentRegistry::Find(typeid(LockedButton));
    struct Context : engine::BindContext {
        engine::Ref<engine::Node> root;
        std::shared_ptr<engine::Node> FindNode(std::string_view name) override {
            // Drops the leading mark, so "#Lock" finds the descendant named "Lock". The name must
            // not be empty, since substr(1) throws on an empty view.
            return root->FindDescendant(name.substr(1)).Lock();
        }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    context.root = root;
    description->FindField("_btn")->bind(*locked.Lock(), "#Button", context);
    description->FindField("_lockContainer")->bind(*locked.Lock(), "#Lock", context);
    description->FindField("_lockText")->bind(*locked.Lock(), "#Level", context);
    root->SetActive(true);
    journey->RunFrames(1);

    int level = 11;
    // The level source is static and this lambda refers to a local variable, so it has to be
    // cleared before the test returns or later callers would read a dead reference.
    LockedButton::playerLevel = [&] { return level; };
    int opened = 0;
    // Level 11 against a required 12 keeps the lock up, with the required level written on it.
    locked->Initialize("", 12, [&] { ++opened; });
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_EQ(label->Value(), "12");
    EXPECT_FALSE(button->Interactable());
    level = 12;
    // Level 12 meets a requirement of 12, so the bound is inclusive. The lock is set up a second
    // time with the same action, and a count of 1 after the press shows that the two do not add
    // up.
    locked->Initialize("", 12, [&] { ++opened; });
    button->Press();
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(opened, 1);
    LockedButton::playerLevel = nullptr;
}

TEST_F(ButtonWidgetsTest, ASliderTellsWhenADragTurnsTowardsALargerOrASmallerValue) {
    using Direction = engine::ui::SliderDirection;
    // The first move is handed to OnBeginDrag and the rest to OnDrag; told lists the turns
    // expected from the whole drag.
    struct Case {
        Direction direction;
        std::vector<glm::vec2> moves;
        std::vector<std::string> told;
    };
    // A direction is told only when it changes: moves of 5, 5, -5, -5, 5 give up, down, up. A
    // first move of zero from left to right counts as down. The sign follows the slider's
    // direction, so -3 raises a right-to-left slider and -2 in y raises a top-to-bottom one.
    const Case cases[] = {
        {Direction::LeftToRight, {{5, 0}, {5, 0}, {-5, 0}, {-5, 0}, {5, 0}}, {"up", "down", "up"}},
        {Direction::LeftToRight, {{0, 0}}, {"down"}},
        {Direction::RightToLeft, {{0, 0}, {-3, 0}, {4, 0}}, {"up", "down"}},
        {Direction::TopToBottom, {{0, -2}, {0, 2}}, {"up", "down"}},
    };
    for (const auto& [direction, moves, expected] : cases) {
        auto node = Box("Slider", popupsLayer, {300, 40});
        node->AddComponent<engine::ui::Slider>()->SetDirection(direction);
        auto propagator = node->AddComponent<SliderValueChangingEventPropagator>();
        std::vector<std::string> told;
        propagator->OnSliderValueIncreased = [&] { told.push_back("up"); };
        propagator->OnSliderValueDecreased = [&] { told.push_back("down"); };
        // Recorded so that an end told without being asked for would show up as an extra entry and
        // fail the comparison.
        propagator->OnSliderDragEnd = [&] { told.push_back("end"); };
        journey->RunFrames(1);
        engine::ui::PointerData data;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            data.delta = moves[i];
            if (i == 0)
                propagator->OnBeginDrag(data);
            else
                propagator->OnDrag(data);
        }
        propagator->OnEndDrag(data);
        EXPECT_EQ(told, expected) << "a drag's end is told only when asked for";
        // The callbacks refer to this pass's own list, so the node leaves before the list does.
        node->DestroyAndDetach();
    }
}

TEST_F(ButtonWidgetsTest, AFaceReplacerSwapsTheButtonsFaceOnEveryClick) {
    // Only sprite names are bound with this context, so node and action lookups can come back
    // empty, while every asset name is accepted as present.
    struct NoContext : engine::BindContext {
        std::shared_ptr<engine::Node> FindNode(std::string_view) override { return {}; }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    auto node = Box("Music", popupsLayer);
    node->GetComponent<engine::ui::Image>()->SetSprite("kit/button/blue");
    auto button = node->AddComponent<engine::ui::Button>();
    const auto* buttonFields = engine::ComponentRegistry::Find(typeid(engine::ui::Button));
    buttonFields->FindField("pressedSprite")->bind(*button.Lock(), "kit/button/blue_pressed", context);
    // Made as content makes it: the fields first, then the creation hook.
    auto replacer = std::make_shared<ButtonFaceReplacer>();
    const auto* fields = engine::ComponentRegistry::Find(typeid(ButtonFaceReplacer));
    fields->FindField("altNormalState")->bind(*replacer, "kit/button/green", context);
    fields->FindField("altPressedState")->bind(*replacer, "kit/button/green_pressed", context);
    // The replacer joins the node with both alternative sprites already set. AddComponent would
    // create and add it in one step, leaving no moment to bind them first.
    node->Attach(replacer);
    journey->RunFrames(1);
    const auto face = [&node] { return node->GetComponent<engine::ui::Image>()->SpriteName(); };

    journey->TapAt({640, 360});
    journey->RunFrames(1);
    EXPECT_EQ(face(), "kit/button/green");
    // The normal and pressed sprites change as a pair: both green after one click, both blue again
    // after two.
    EXPECT_EQ(button->StateSpriteName(engine::ui::Selectable::State::Pressed), "kit/button/green_pressed");
    journey->TapAt({640, 360});
    journey->RunFrames(1);
    EXPECT_EQ(face(), "kit/button/blue") << "the second click brings the button's own face back";
    EXPECT_EQ(button->StateSpriteName(engine::ui::Selectable::State::Pressed), "kit/button/blue_pressed");
}

TEST_F(ButtonWidgetsTest, AFullScreenButtonLogsTheScreensModeWhenPressedAndClicked) {
    auto button = Box("Mode", popupsLayer)->AddComponent<FullScreenButton>();
    int clicked = 0;
    button->clicked.Subscribe(*button.Lock(), [&] { ++clicked; });
    journey->RunFrames(1);
    // Counts matching lines in the whole log, so the test compares with the count taken before the
    // tap instead of expecting an empty log.
    const auto told = [this] {
        return std::ranges::count_if(journey->LogLines(),
                                     [](const std::string& line) { return line.contains("Full screen mode: False"); });
    };
    const auto before = told();
    journey->TapAt({640, 360});
    EXPECT_EQ(told() - before, 2) << "once on the press, once on the click";
    EXPECT_EQ(clicked, 1) << "and it is still a button";
}

} // namespace
} // namespace zuviva::testing
