/*
 * Loads the wheel template into a popup in a headless app and checks that it ends up covering the
 * popup layer exactly. The popup starts outside any layer and runs a frame there before being
 * moved under the layer's canvas, so state picked up as a stand-alone canvas must be undone by the
 * move. The layer and popup stretch over their parents, so the final rectangles can be compared in
 * world space.
 */
#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "features/framework/views/FeatureWheel.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

#include <memory>

namespace zuviva {
namespace {

/// The shipped wheel inside a popup that is made whole before it is put in its layer, as the popup queue does, on a
/// headless 1280 x 720 app at a 960-wide design.
class FeatureWheelTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "wheel", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Component types must be known before a template that uses them is instantiated.
        RegisterGameComponents();
        // Works on the app by reference and writes to a folder named after the running test, so
        // tests do not overwrite each other's output.
        journey = std::make_unique<engine::Journey>(
            *app, "wheel",
            ::testing::TempDir() + "journeys/wheel/" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        layer = engine::Node::Create("PopupsLayer");
        Stretch(layer);
        layer->AddComponent<engine::ui::Canvas>()->SetSortingOrder(20);
        journey->RunFrames(1);
    }
    // Releases in reverse order of creation: the journey refers to the app and must go first, and
    // the layer is destroyed while the app is still there.
    void TearDown() override {
        layer->Destroy();
        journey.reset();
        app.reset();
    }

    static void Stretch(const engine::Ref<engine::Node>& node) {
        auto rect = node->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta make the rectangle match its parent,
        // whatever the parent's size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> layer;
};

TEST_F(FeatureWheelTemplateTest, APopupHostsTheWheelOverItsWholeLayerAtItsOwnScale) {
    // The popup and the wheel in it are awake a frame before the popup reaches its layer.
    auto popup = engine::Node::Create("Popup");
    // The popup has no parent and no canvas of its own, so the canvas inside the wheel has none
    // above it for the next frame and acts as a root.
    Stretch(popup);
    auto wheel = app->Library().Instantiate("features/framework/views/feature_wheel", popup);
    journey->RunFrames(1);
    popup->SetParent(layer, false);
    auto container = wheel->FindChild("Container");
    // The container is what gets measured, so it is switched on, and two frames pass before its
    // rectangle is read.
    container->SetActive(true);
    journey->RunFrames(2);

    auto canvas = wheel->GetComponentInChildren<engine::ui::Canvas>(true);
    ASSERT_TRUE(canvas);
    // The canvas was a root a moment ago; it has to notice the new parent and become nested.
    EXPECT_TRUE(canvas->IsNested()) << "it draws as a part of its popup";
    EXPECT_EQ(wheel->LocalScale(), glm::vec3(1)) << "no screen scale of a root canvas left on the wheel";
    const auto shown = container->GetComponent<engine::RectTransform>()->WorldRect();
    const auto screen = layer->GetComponent<engine::RectTransform>()->WorldRect();
    // Centre and size together fix all four edges, to within half a unit. World rectangles include
    // scale, so a factor left on any node between layer and container would show up here as a
    // wrong width or height.
    EXPECT_NEAR(shown.Center().x, screen.Center().x, 0.5);
    EXPECT_NEAR(shown.Center().y, screen.Center().y, 0.5);
    EXPECT_NEAR(shown.width, screen.width, 0.5) << "the dimming covers the layer, and no more";
    EXPECT_NEAR(shown.height, screen.height, 0.5);
}

} // namespace
} // namespace zuviva
