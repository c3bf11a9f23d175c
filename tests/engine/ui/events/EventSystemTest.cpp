#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using HitTest = UiTest;

TEST_F(HitTest, TheTopmostElementTakesTheHitAsSortingCanvasGroupsMasksAndRaycastersDecide) {
    Panel("Back", canvas, {0, 0}, {400, 400});
    auto front = Panel("Front", canvas, {0, 0}, {200, 200});
    Frame();
    EXPECT_EQ(TopAt(Centre), "Front") << "the later sibling is drawn over the earlier";
    EXPECT_EQ(TopAt(Centre + glm::vec2(150, 0)), "Back");
    EXPECT_EQ(TopAt({10, 10}), "");

    // A nested canvas that sorts itself below its parent goes under everything of the parent, for hits too.
    auto nested = front->AddComponent<ui::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-1);
    Frame();
    EXPECT_EQ(TopAt(Centre), "Back");
    nested->SetSortingOrder(5);
    Frame();
    EXPECT_EQ(TopAt(Centre), "Front");
    nested->SetOverrideSorting(false);

    // Clear still blocks; a group that lets the pointer through does not.
    front->GetComponent<ui::Image>()->SetAlpha(0);
    Frame();
    EXPECT_EQ(TopAt(Centre), "Front");
    auto group = front->AddComponent<ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Frame();
    EXPECT_EQ(TopAt(Centre), "Back");
    // Ignoring the parent groups does not undo a group's own setting, only those above.
    auto inner = Panel("Inner", front, {0, 0}, {50, 50});
    inner->AddComponent<ui::CanvasGroup>()->SetIgnoreParentGroups(true);
    Frame();
    EXPECT_EQ(TopAt(Centre), "Inner");

    // A mask hides the parts of its children that stick out, from the pointer as from the eye.
    auto window = Box("Window", canvas, {0, -300}, {100, 100});
    window->AddComponent<ui::Mask>();
    Panel("Sticking", window, {0, 0}, {300, 60});
    Frame();
    EXPECT_EQ(TopAt(Centre + glm::vec2(0, -300)), "Sticking");
    EXPECT_EQ(TopAt(Centre + glm::vec2(120, -300)), "");

    raycaster->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Ui().Events().Raycast(Centre).empty()) << "a canvas without its raycaster is deaf";
    EXPECT_FALSE(Ui().Events().RaycastCanvas(*canvasComponent.Lock(), Centre).empty()) << "but can be asked";
}

TEST_F(HitTest, OverlayCanvasesScaleTheDesignToTheScreenAndHitWhereTheyDraw) {
    auto corner = Box("Corner", canvas, {0, 0}, {100, 100});
    corner->AddComponent<ui::Image>();
    auto rect = corner->GetComponent<RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    // A 4:3 screen is narrower than the design: the whole design still fits, so its width rules.
    Ui().SetScreenSize({1024, 768});
    Frame();
    EXPECT_FLOAT_EQ(canvasComponent->ScaleFactor(), 0.8f);
    EXPECT_EQ(TopAt({1020, 764}), "Corner");
    EXPECT_EQ(TopAt({1020 - 85, 764}), "");
    EXPECT_EQ(TopAt({1020 - 75, 764}), "Corner");
    // A 21:9 screen is wider: its height rules, and the design grows sideways.
    Ui().SetScreenSize({2520, 1080});
    Frame();
    EXPECT_FLOAT_EQ(canvasComponent->ScaleFactor(), 1.5f);
    EXPECT_EQ(TopAt({2520 - 140, 1076}), "Corner");

    // Through a turned perspective camera, the canvas still fills the view and is hit where it shows.
    Ui().SetScreenSize({1280, 720});
    Camera camera;
    camera.projection = Projection::Perspective;
    camera.position = {50, 20, 300};
    camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    canvasComponent->SetMode(ui::RenderMode::Camera);
    canvasComponent->SetCamera(camera);
    Panel("Middle", canvas, {0, 0}, {100, 100});
    Frame();
    EXPECT_EQ(TopAt(Centre), "Middle");
    EXPECT_EQ(TopAt(Centre + glm::vec2(60, 0)), "");
    EXPECT_EQ(TopAt({1276, 716}), "Corner");
}

TEST_F(HitTest, ACanvasWithANarrowestWidthKeepsItsHeightOnScreensNarrowerThanTheDesign) {
    auto corner = Box("Corner", canvas, {0, 0}, {100, 100});
    corner->AddComponent<ui::Image>();
    auto rect = corner->GetComponent<RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    canvasComponent->SetNarrowestWidth(960);
    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{1280, 720}, 1, {1280, 720}}, // the design as it is
        {{960, 720}, 1, {960, 720}},   // 4:3 keeps the height and gives up width
        {{1024, 768}, 768.0f / 720, {960, 720}},
        {{800, 720}, 800.0f / 960, {960, 864}}, // narrower still: the narrowest width fits and the height grows
        {{1680, 720}, 1, {1680, 720}},          // 21:9 as without it
        {{2520, 1080}, 1.5f, {1680, 720}},
    };
    for (const auto& [screen, scale, size] : cases) {
        Ui().SetScreenSize(screen);
        Frame();
        EXPECT_FLOAT_EQ(canvasComponent->ScaleFactor(), scale) << screen.x << "x" << screen.y;
        const auto canvasRect = canvas->GetComponent<RectTransform>();
        EXPECT_NEAR(canvasRect->Size().x, size.x, 0.01f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(canvasRect->Size().y, size.y, 0.01f) << screen.x << "x" << screen.y;
        EXPECT_EQ(TopAt(glm::vec2(screen) - glm::vec2(4)), "Corner") << "the corner stays in the screen's corner";
    }
}

TEST_F(HitTest, AMatchingCanvasWithANarrowestWidthMatchesTheWidthTheScreenShowsAtTheDesignsHeight) {
    canvasComponent->SetNarrowestWidth(960);
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0, 1},              // 16:9 matching its width, as without a narrowest width
        {{1024, 768}, 0, 768.0f / 720},   // 4:3 keeps the height instead of matching the design's width
        {{800, 720}, 0, 800.0f / 960},    // narrower still, the narrowest width is matched
        {{1680, 720}, 0, 1680.0f / 1280}, // wider, the design's own width is matched
        {{1680, 720}, 1, 1},              // matching the height is untouched
        {{1024, 768}, 1, 768.0f / 720},
    };
    for (const auto& [screen, match, scale] : cases) {
        canvasComponent->SetScreenMatch(ui::ScreenMatch::Match, match);
        Ui().SetScreenSize(screen);
        Frame();
        EXPECT_FLOAT_EQ(canvasComponent->ScaleFactor(), scale) << screen.x << "x" << screen.y << " matching " << match;
    }
}

/// A control that notes the pointer events it gets.
class Probe : public Component,
              public ui::PointerDownHandler,
              public ui::PointerUpHandler,
              public ui::PointerClickHandler,
              public ui::PointerEnterHandler,
              public ui::PointerExitHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(ui::PointerData&) override { events.push_back("down"); }
    void OnPointerUp(ui::PointerData&) override { events.push_back("up"); }
    void OnPointerClick(ui::PointerData&) override { events.push_back("click"); }
    void OnPointerEnter(ui::PointerData&) override { events.push_back("enter"); }
    void OnPointerExit(ui::PointerData&) override { events.push_back("exit"); }
};

TEST_F(HitTest, PointerEventsGoToTheNearestHandlerAboveWhatWasHit) {
    auto outer = Panel("Outer", canvas, {0, 0}, {300, 300});
    auto probe = outer->AddComponent<Probe>();
    Panel("Icon", outer, {0, 0}, {50, 50});
    Frame();

    Pointer(PointerPhase::Move, Centre);
    Tap(Centre);
    Pointer(PointerPhase::Move, {10, 10});
    EXPECT_THAT(probe->events, ::testing::ElementsAre("enter", "down", "up", "click", "exit"));

    // Released elsewhere, a press is no click.
    probe->events.clear();
    Pointer(PointerPhase::Down, Centre);
    Pointer(PointerPhase::Move, {10, 10});
    Pointer(PointerPhase::Up, {10, 10});
    EXPECT_THAT(probe->events, ::testing::ElementsAre("enter", "down", "exit", "up"));
}

TEST_F(HitTest, TheBackKeyReachesTheAppWhenNoTextFieldTakesIt) {
    int backs = 0;
    auto owner = Node::Create("Owner");
    Ui().backPressed.Subscribe(*owner.Lock(), [&] { ++backs; });
    Ui().Events().Handle(KeyEvent{Key::Back});
    Ui().Events().Handle(KeyEvent{Key::Back, false});
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace engine::testing
