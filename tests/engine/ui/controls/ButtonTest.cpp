/*
 * Exercises buttons through real pointer events: press and release, disabling, caption styles, and
 * a click that destroys the button itself. Clicks are counted by subscribers to the clicked
 * signal, each tied to an owner node. Changes to the tree or to interactability are followed by a
 * frame before the result is checked or tapped.
 */
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using ButtonTest = UiTest;

TEST_F(ButtonTest, AButtonShowsItsPressSinksAndClicksOnceWhenReleasedOverItself) {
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
    EXPECT_EQ(button->CurrentState(), ui::Selectable::State::Highlighted);

    // Dragged off before release: no click.
    Pointer(PointerPhase::Down, Centre);
    // The button spans 540 to 740 across and 320 to 400 up, so this point is well outside it.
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
    // The group sits on the canvas, so left forbidding it would disable the small button below as
    // well.
    group->SetInteractable(true);

    // A button smaller than a finger is hit as if it were 48 pixels wide.
    auto small = Panel("Small", canvas, {300, 0}, {20, 20});
    int smallClicks = 0;
    small->AddComponent<ui::Button>()->clicked.Subscribe(*small.Lock(), [&] { ++smallClicks; });
    Frame();
    // Widened to 48, the button reaches 24 to each side of its centre instead of 10: a tap 20 off
    // hits, one 30 off misses.
    Tap(Centre + glm::vec2(300 + 20, 0));
    EXPECT_EQ(smallClicks, 1);
    Tap(Centre + glm::vec2(300 + 30, 0));
    EXPECT_EQ(smallClicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonsCaptionTakesItsDisabledStyleAndItsOwnOnceEnabledAgain) {
    Ui().Styles().Load(R"(<Styles><Style name="green" outline="2"/><Style name="grey" outline="2"/></Styles>)",
                       "styles.xml");
    auto node = Panel("Save", canvas, {0, 0}, {220, 84});
    auto button = node->AddComponent<ui::Button>();
    // Finds no nodes or actions but accepts any asset name, which is enough to bind a style by
    // name.
    struct NoContext : BindContext {
        std::shared_ptr<Node> FindNode(std::string_view) override { return {}; }
        Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    // Sets the field by its registered name, through the binding that turns text into a value.
    ComponentRegistry::Find(typeid(ui::Button))->FindField("disabledStyle")->bind(*button.Lock(), "grey", context);
    auto caption = Box("Label", node, {0, 0}, {180, 50})->AddComponent<ui::Text>();
    caption->SetStyle("green");
    Frame();
    EXPECT_EQ(caption->StyleName(), "green");

    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(caption->StyleName(), "grey") << "a grey button's caption is outlined in grey";
    // The caption must return to "green", the style it had before it was disabled, so the button
    // has to remember it.
    button->SetInteractable(true);
    Frame();
    EXPECT_EQ(caption->StyleName(), "green");
}

TEST_F(ButtonTest, AButtonThatDestroysItsOwnPopupFromItsClickIsSafe) {
    auto popup = Box("Popup", canvas, {0, 0}, {400, 400});
    auto node = Panel("Close", popup, {0, 0}, {100, 100});
    auto button = node->AddComponent<ui::Button>();
    int after = 0;
    button->clicked.Subscribe(*node.Lock(), [&] { popup->Destroy(); });
    // Owned by the canvas, which outlives the popup: the first subscriber's Destroy must not stop
    // this one from being called in the same click.
    button->clicked.Subscribe(*canvas.Lock(), [&] { ++after; });
    Frame();
    Tap(Centre);
    // Pending destruction is carried out at the end of the frame; after it the popup's reference
    // is empty and the next tap finds no button.
    Frame();
    EXPECT_FALSE(popup);
    EXPECT_EQ(after, 1);
    Tap(Centre);
    EXPECT_EQ(after, 1);
}

} // namespace
} // namespace engine::testing
