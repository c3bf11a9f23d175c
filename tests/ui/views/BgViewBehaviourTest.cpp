/*
 * Pins down the life of a view: which hooks run as its node is switched on and off, how destroyed
 * views lead to a sweep of unused assets, and how a screen maps to a state name. A recording
 * subclass writes each hook to a list and counts the pings it hears. The sweep function and the
 * view root are shared beyond one test, so the tests that set them clear them again.
 */
#include "ui/views/BgViewBehaviour.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/async/Event.h"
#include "tests/ui/popups/PopupFixture.h"

#include <gmock/gmock.h>

namespace zuviva::testing {
namespace {

class RecordingView : public BgViewBehaviour {
public:
    std::vector<std::string> hooks;
    engine::Event<> ping;
    int pings = 0;

protected:
    void Init() override { hooks.push_back("Init"); }
    void OnAdded() override {
        hooks.push_back(isFirstTimeAdded() ? "OnAdded first" : "OnAdded");
        // Added on each showing, so a listener left over from the showing before would make one
        // ping count twice.
        _listeners.Add(ping, [this] { ++pings; });
    }
    void OnRemoved() override {
        hooks.push_back("OnRemoved");
        BgViewBehaviour::OnRemoved();
    }
};

class BgViewBehaviourTest : public PopupTest {};

TEST_F(BgViewBehaviourTest, HooksRunInOrderAndListenersLastWhileTheViewIsOnScreen) {
    auto node = engine::Node::Create("View", popupsLayer);
    auto view = node->AddComponent<RecordingView>();
    // Switched off before any frame has run, so neither Init nor OnRemoved may appear yet.
    node->SetActive(false);
    journey->RunFrames(1);
    EXPECT_TRUE(view->hooks.empty()) << "a view disabled before its start is not removed";
    node->SetActive(true);
    journey->RunFrames(1);
    // Three pings follow, one shown, one hidden and one shown again, which makes the expected
    // count 1 + 0 + 1 = 2.
    view->ping.Raise();
    node->SetActive(false);
    view->ping.Raise();
    node->SetActive(true);
    view->ping.Raise();
    EXPECT_THAT(view->hooks, ::testing::ElementsAre("Init", "OnAdded first", "OnRemoved", "OnAdded"));
    EXPECT_EQ(view->pings, 2) << "the ping while off screen is not heard, and none is heard twice";
    EXPECT_TRUE(view->isAddedToHierarchy());
}

TEST_F(BgViewBehaviourTest, DestroyedViewsShareOneSweepOfUnusedAssets) {
    int sweeps = 0;
    // Counts sweeps instead of doing them. The function captures a local by reference, so it must
    // be cleared before the test returns.
    BgViewBehaviour::unloadUnusedAssets = [&](bool) { ++sweeps; };
    std::vector<engine::Ref<RecordingView>> views;
    for (int i = 0; i < 10; ++i)
        views.push_back(engine::Node::Create("View", popupsLayer)->AddComponent<RecordingView>());
    journey->RunFrames(1);
    // All ten go before the next frame runs, so their requests have to merge into one.
    for (auto& view : views)
        view->GetNode()->Destroy();
    journey->RunFrames(3);
    EXPECT_EQ(sweeps, 1);
    EXPECT_FALSE(views.front());
    engine::Node::Create("Late", popupsLayer)->AddComponent<RecordingView>()->GetNode()->Destroy();
    journey->RunFrames(3);
    EXPECT_EQ(sweeps, 2) << "a view destroyed after the sweep schedules another";
    BgViewBehaviour::unloadUnusedAssets = nullptr;
}

TEST_F(BgViewBehaviourTest, TheStateLogNamesTheMatchScreenOnlyWhileItShows) {
    auto screen = engine::Node::Create("Match", popupsLayer);
    auto other = engine::Node::Create("Other", popupsLayer);
    // Only the node assigned here counts as the match screen; another node and null both give no
    // state.
    Bg::V().game = screen;
    EXPECT_EQ(BgViewStates::FromView(screen.Lock().get()), BgViewState::Game);
    EXPECT_EQ(BgViewStates::FromView(other.Lock().get()), std::nullopt);
    EXPECT_EQ(BgViewStates::FromView(nullptr), std::nullopt);
    EXPECT_EQ(Bg::V().ShownStateName(), "Game");
    // The screen is still assigned, yet the shown name goes empty once it is hidden.
    screen->SetActive(false);
    EXPECT_EQ(Bg::V().ShownStateName(), "");
    Bg::V().game = {};
    EXPECT_EQ(BgViewStates::FromView(screen.Lock().get()), std::nullopt)
        << "a screen the view root let go of is no state";
}

} // namespace
} // namespace zuviva::testing
