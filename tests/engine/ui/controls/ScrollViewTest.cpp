#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class ScrollViewTest : public UiTest {
protected:
    /// A view of 300 by 300 at the centre, on content 1000 high that rests against its top.
    void MakeList() {
        view = Panel("View", canvas, {0, 0}, {300, 300});
        view->AddComponent<ui::Mask>();
        content = Box("Content", view, {0, 0}, {300, 1000});
        contentRect = content->GetComponent<RectTransform>();
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({0, 1000});
        scroll = view->AddComponent<ui::ScrollView>();
        scroll->SetContent(contentRect);
    }

    Ref<Node> view;
    Ref<Node> content;
    Ref<RectTransform> contentRect;
    Ref<ui::ScrollView> scroll;
};

TEST_F(ScrollViewTest, AScrollViewFollowsTheDragGlidesAndSpringsBackPastItsEdges) {
    MakeList();
    auto button = Panel("Row", content, {0, -50}, {200, 80})->AddComponent<ui::Button>();
    int clicks = 0;
    button->clicked.Subscribe(*view.Lock(), [&] { ++clicks; });
    Time::SetClock(std::make_shared<SimulatedClock>());
    Frame();
    ASSERT_FLOAT_EQ(scroll->NormalizedPosition().y, 1) << "it starts at the top";

    // Dragging content up by 200 pixels shows what lies below, and the drag is no click on the row it began on.
    Drag(Centre + glm::vec2(0, 100), Centre + glm::vec2(0, 300));
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 200 - ui::EventSystem::DragThreshold, 25);
    EXPECT_EQ(clicks, 0);

    // Pulled down past the top, it springs back once let go.
    Drag(Centre, Centre + glm::vec2(0, -400));
    EXPECT_GT(contentRect->AnchoredPosition().y, -400);
    EXPECT_LT(contentRect->AnchoredPosition().y, -10) << "it follows past the edge, if reluctantly";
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

// The content is one large button, so that any press that got through would click it.
TEST_F(ScrollViewTest, APressWhileItGlidesOnlyStopsItAndTheWheelMovesItWithinItsEdges) {
    MakeList();
    auto button = Panel("Rows", content, {0, 0}, {300, 1000})->AddComponent<ui::Button>();
    int clicks = 0;
    button->clicked.Subscribe(*view.Lock(), [&] { ++clicks; });
    Time::SetClock(std::make_shared<SimulatedClock>());
    Frame();
    ASSERT_EQ(TopAt(Centre), "Rows");

    Drag(Centre - glm::vec2(0, 100), Centre + glm::vec2(0, 100), 3);
    Frame();
    ASSERT_TRUE(scroll->CatchesPress());
    Pointer(PointerPhase::Down, Centre);
    Frame();
    const float stopped = contentRect->AnchoredPosition().y;
    Frame();
    Pointer(PointerPhase::Up, Centre);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, stopped) << "the press stopped the glide";
    EXPECT_FALSE(scroll->CatchesPress());
    Tap(Centre);
    EXPECT_EQ(clicks, 1) << "at rest the press reaches the row";

    // A notch towards the person shows what lies below; the wheel never takes the content past its edges.
    const float before = contentRect->AnchoredPosition().y;
    Ui().Events().Handle(WheelEvent{Centre, {0, -1}});
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, before + ui::ScrollView::WheelStep);
    Ui().Events().Handle(WheelEvent{Centre, {0, -100}});
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, 700);
    Ui().Events().Handle(WheelEvent{Centre, {0, 100}});
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, 0);
    Ui().Events().Handle(WheelEvent{{20, 20}, {0, -1}});
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, 0) << "outside the view the wheel turns nothing";
    EXPECT_EQ(clicks, 1);
    Time::Reset();
}

} // namespace
} // namespace engine::testing
