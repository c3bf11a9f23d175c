/*
 * Drives the notifier components and the pointer input module through the canvas and frames of a
 * UI fixture, then checks what their subscribers hear. The handlers write to counters and lists
 * local to each test, and the checks read these after a state change, a frame or a tap. The input
 * module is not subscribed to: it is asked for its last press or move after each pointer event.
 */
#include "ui/widgets/Notifiers.h"
#include "dormant/ui/widgets/GlobalPointerInputModule.h"

#include "common/frame/AppTools.h"
#include "engine/log/Log.h"
#include "engine/ui/graphics/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/UiComponents.h"

namespace zuviva {
namespace {

using NotifiersTest = engine::testing::UiTest;

TEST_F(NotifiersTest, ActivationFollowsTheNodeAndDestroyIsHeardOnce) {
    auto parent = engine::Node::Create("Parent", canvas);
    auto node = engine::Node::Create("Watched", parent);
    auto notifier = node->AddComponent<ActivationNotifier>();
    std::vector<std::string> heard;
    notifier->onObjectActivated.Subscribe(*canvas.Lock(), [&](auto&) { heard.push_back("on"); });
    notifier->onObjectDeactivated.Subscribe(*canvas.Lock(), [&](auto&) { heard.push_back("off"); });
    // The parent is switched, not the watched node itself, so the two entries show that the
    // notifier follows activity inherited from above.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(heard, ::testing::ElementsAre("off", "on"));
    notifier->SetEnabled(false);
    EXPECT_THAT(heard, ::testing::ElementsAre("off", "on")) << "switching the notifier itself is no deactivation";

    auto doomed = engine::Node::Create("Doomed", canvas);
    auto destroy = doomed->AddComponent<DestroyNotifier>();
    int calls = 0;
    auto handler = [&](auto&) { ++calls; };
    destroy->onDestroy.Subscribe(*canvas.Lock(), handler);
    destroy->onDestroy.Subscribe(*canvas.Lock(), handler);
    doomed->Destroy();
    // The frame lets the destruction be carried out before the calls are counted.
    Frame();
    EXPECT_EQ(calls, 2) << "a handler added twice is called twice, in the one raise";

    auto quitting = engine::Node::Create("Connection", canvas)->AddComponent<ApplicationQuitNotifier>();
    int quits = 0;
    quitting->onApplicationQuit.Subscribe(*canvas.Lock(), [&] { ++quits; });
    // The app's quit path: the quitting flag rises once however often it is told, and the notifiers hear it once.
    RegisterUiComponents();
    AppTools::NotifyQuitting();
    AppTools::NotifyQuitting();
    ApplicationQuitNotifier::NotifyQuit();
    // The quitting flag is shared by the whole process, so it is put back before another test
    // runs.
    AppTools::Reset();
    EXPECT_EQ(quits, 1);
}

TEST_F(NotifiersTest, PointerHandlersCallBackWhileOn) {
    auto node = Panel("Banner", canvas, {0, 0}, {200, 100});
    auto down = node->AddComponent<PointerDownHandler>();
    auto up = node->AddComponent<PointerUpHandler>();
    int downs = 0, ups = 0;
    down->AddListener([&] { ++downs; });
    up->onUp.Subscribe(*canvas.Lock(), [&] { ++ups; });
    // The new panel goes through one frame before the pointer looks for it.
    Frame();
    Tap(Centre);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    down->SetEnabled(false);
    Tap(Centre);
    EXPECT_EQ(downs, 1) << "a handler that is off hears nothing";
    down->SetEnabled(true);
    // The handler is on again here, so the count stays at 1 only because its listeners are gone.
    down->RemoveAllListeners();
    Tap(Centre);
    EXPECT_EQ(downs, 1);
}

TEST_F(NotifiersTest, TheInputModuleTellsThePressAndTheMoveOfTheOnePointer) {
    auto button = Panel("Button", canvas, {0, 0}, {200, 200});
    Frame();
    GlobalPointerInputModule module;
    EXPECT_FALSE(module.GetLastPointerPressEventData(0));

    // Both positions lie outside the button, which reaches 100 from its centre. The second is 10
    // further right than the first, 310 against 300, which gives the delta of (10, 0).
    Pointer(engine::PointerPhase::Move, Centre + glm::vec2(300, 0));
    Pointer(engine::PointerPhase::Move, Centre + glm::vec2(310, 0));
    EXPECT_FALSE(module.GetLastPointerPressEventData(0)) << "hovering presses nothing";
    ASSERT_TRUE(module.GetLastPointerMoveEventData(0));
    EXPECT_EQ(module.GetLastPointerMoveEventData(0)->delta, glm::vec2(10, 0));

    Pointer(engine::PointerPhase::Down, Centre);
    auto press = module.GetLastPointerPressEventData(0);
    ASSERT_TRUE(press);
    // Both references are locked so that the check compares the nodes themselves.
    EXPECT_EQ(press->pressed.Lock(), button.Lock());
    EXPECT_FALSE(module.GetLastPointerMoveEventData(0)) << "a press is no move";
    EXPECT_FALSE(module.GetLastPointerPressEventData(1)) << "there is no second pointer";
    Pointer(engine::PointerPhase::Up, Centre);
    EXPECT_FALSE(module.GetLastPointerPressEventData(0)) << "released";
}

} // namespace
} // namespace zuviva
