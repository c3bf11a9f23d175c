/*
 * Sends made-up pointer events to collider buttons and to the double-tap checker. A press has to
 * reach both the frame's Inputs and the Ui's event handling, and its Down and Up fall in different
 * frames. The cameras look at the world origin, which lies at pixel (640, 360), the place where
 * the button stands.
 */
#include "features/framework/views/ColliderInput.h"

#include "common/frame/Inputs.h"
#include "features/framework/views/FeatureCameras.h"
#include "tests/features/framework/views/FeatureViewsFixture.h"

namespace zuviva {
namespace {

class ColliderInputTest : public FeatureViewsTest {
protected:
    void TearDown() override {
        // Clears the pointer state, so that no event of this test is still there for the next one.
        Inputs::BeginFrame({});
        FeatureViewsTest::TearDown();
    }

    /// A registered orthographic camera that sees 10 units up and down around the origin.
    engine::Ref<FeatureCameraBrain> Camera(std::string name, std::uint32_t layers = ~0U) {
        auto node = engine::Node::Create(std::move(name));
        auto brain = node->AddComponent<FeatureCameraBrain>();
        brain->Camera().orthographicSize = 10;
        brain->Camera().layerMask = layers;
        // Adding this component is what registers the camera; the tests that use it run a frame
        // before they press.
        node->AddComponent<CollidersInputCameraComponent>();
        return brain;
    }
    /// A 2x2 button at the origin on the layer.
    engine::Ref<ColliderButton2D> Button(int layer = 0) {
        auto node = engine::Node::Create("Token");
        node->SetLayer(layer);
        node->AddComponent<BoxCollider2D>();
        // A private field is not needed for this: the size is bound by its name from text, so the
        // box reaches from -1 to 1 on both axes.
        Set(*node->GetComponent<BoxCollider2D>().Lock(), "size", "2 2");
        auto button = node->AddComponent<ColliderButton2D>();
        button->SetListener([this] { ++clicks; });
        return button;
    }
    static void Set(BoxCollider2D& collider, std::string_view field, std::string_view text) {
        // The type is registered here first, because BindField finds the field by its name.
        engine::RegisterComponent<BoxCollider2D>("BoxCollider2D");
        BindField(collider, field, text);
    }
    void Press(glm::vec2 at) {
        Inputs::BeginFrame({engine::PointerEvent{engine::PointerPhase::Down, at, true}});
        engine::Service<engine::ui::Ui>().Events().Handle(engine::PointerEvent{engine::PointerPhase::Down, at, true});
        RunFrames(1);
        Inputs::BeginFrame({engine::PointerEvent{engine::PointerPhase::Up, at, false}});
        engine::Service<engine::ui::Ui>().Events().Handle(engine::PointerEvent{engine::PointerPhase::Up, at, false});
        RunFrames(1);
        // Leaves no event behind for the frames that follow.
        Inputs::BeginFrame({});
    }

    int clicks = 0;
};

TEST_F(ColliderInputTest, APressClicksOncePerRegisteredCameraThatSeesTheObject) {
    Button();
    auto first = Camera("First");
    RunFrames(1);
    Press({640, 360});
    EXPECT_EQ(clicks, 1);
    Press({100, 100});
    EXPECT_EQ(clicks, 1) << "a press beside the box misses";

    auto second = Camera("Second");
    RunFrames(1);
    // Registers the same camera a second time on purpose; the count has to stay at 2.
    CollidersInputSystem::Instance()->RegisterCamera(second);
    EXPECT_EQ(CollidersInputSystem::Instance()->CameraCount(), 2U) << "a camera registers once";
    Press({640, 360});
    // Two cameras see the button, so one press adds 2 to the single click so far.
    EXPECT_EQ(clicks, 3);

    second->GetNode()->Destroy();
    RunFrames(1);
    Press({640, 360});
    EXPECT_EQ(clicks, 4) << "a camera that went no longer clicks";
}

TEST_F(ColliderInputTest, AColliderOutsideACamerasLayersIsNeverHitThroughIt) {
    Button(5);
    // The mask has every bit but 5, and the button sits on layer 5.
    Camera("Blind", ~(1U << 5));
    RunFrames(1);
    Press({640, 360});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ColliderInputTest, TwoQuickTapsMakeOneDoubleTapAndAnIdleCheckerGoes) {
    int doubles = 0;
    auto checker = DoubleTapChecker::Create([&] { ++doubles; });
    RunFrames(1);
    Press({10, 10});
    Run(0.6);
    Press({10, 10});
    EXPECT_EQ(doubles, 0) << "0.6 s apart is no double tap";
    Run(0.3);
    // Pairs with the second tap, not the first: a tap that comes too late starts a new pair.
    Press({10, 10});
    EXPECT_EQ(doubles, 1);
    EXPECT_FALSE(checker) << "the checker goes with its double tap";

    auto idle = DoubleTapChecker::Create([&] { ++doubles; });
    Run(29.5);
    EXPECT_TRUE(idle);
    // Brings the idle time to 30.5 s; going away unused does not call the callback.
    Run(1);
    EXPECT_FALSE(idle) << "unused, it goes after 30 s";
    EXPECT_EQ(doubles, 1);
}

} // namespace
} // namespace zuviva
