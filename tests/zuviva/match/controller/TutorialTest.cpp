/*
 * Checks when the tutorial asks for a tooltip and when it closes one. The fixture hands
 * TutorialController a loader that notes each requested type and returns a task the test finishes
 * by hand, so a test decides whether a tooltip arrives before or after the player moves. Turns
 * come in as server messages through Receive, and MainPlayerMoved is raised on the same controller
 * that the tutorial was given.
 */
#include "tests/zuviva/match/controller/MatchFixture.h"

#include "zuviva/match/services/TutorialController.h"

namespace zuviva {
namespace {

class TestTooltip final : public ITutorialTooltip {
public:
    void Close() override { closed = true; }
    bool closed = false;
};

class TutorialTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Each request opens a new entry in loads, so loads.back() is the load of the latest turn.
        // The lambda writes to this fixture, so TearDown has to end the tutorial before it clears
        // loads.
        tutorial = engine::Object::Create<TutorialController>(controller, [this](int type) {
            requested.push_back(type);
            loads.emplace_back();
            return loads.back().GetTask();
        });
        tutorial->Initialize();
        Receive(StartOfAllFives());
        Receive("R1{1001,1,7,{{20,26}},7,{}}");
    }
    void TearDown() override {
        tutorial->Dispose();
        tutorial->DestroyImmediately();
        tutorial.reset();
        loads.clear();
        MatchFixture::TearDown();
    }

    std::shared_ptr<TutorialController> tutorial;
    std::vector<int> requested;
    std::vector<engine::TaskCompletionSource<std::shared_ptr<ITutorialTooltip>>> loads;
};

TEST_F(TutorialTest, TheBoardPicksTheTooltip) {
    for (const auto& [tiles, type] :
         std::vector<std::pair<int, std::optional<int>>>{{0, 22}, {1, 23}, {2, 27}, {3, 27}, {4, std::nullopt}})
        EXPECT_EQ(TutorialController::TooltipForBoard(tiles), type) << tiles;
}

TEST_F(TutorialTest, ALowLevelPlayerGetsATooltipAndALateOneIsDiscarded) {
    models->player->SetLevel(1);
    Receive("G3{1001,1,7,0,60,0,1767225600000,1767225620000}");
    // The round has no tile on its board yet, hence 22, the type that TooltipForBoard gives for 0.
    ASSERT_EQ(requested, (std::vector<int>{22}));

    auto shown = std::make_shared<TestTooltip>();
    loads.back().SetResult(shown);
    // One frame lets the tutorial take the finished load before closed is read.
    RunFrames(1);
    EXPECT_FALSE(shown->closed);
    controller->MainPlayerMoved.Raise();
    EXPECT_TRUE(shown->closed);

    // The player moves before the next tooltip has loaded: it never shows.
    Receive("G3{1001,1,7,0,60,0,1767225600000,1767225620000}");
    controller->MainPlayerMoved.Raise();
    auto late = std::make_shared<TestTooltip>();
    loads.back().SetResult(late);
    RunFrames(1);
    EXPECT_TRUE(late->closed);

    // A turn that starts while a tooltip is up replaces it, and the old one closes.
    Receive("G3{1001,1,7,0,60,0,1767225600000,1767225620000}");
    auto first = std::make_shared<TestTooltip>();
    loads.back().SetResult(first);
    RunFrames(1);
    Receive("G3{1001,1,7,0,60,0,1767225600000,1767225620000}");
    auto second = std::make_shared<TestTooltip>();
    loads.back().SetResult(second);
    RunFrames(1);
    EXPECT_TRUE(first->closed);
    EXPECT_FALSE(second->closed);
    controller->MainPlayerMoved.Raise();
    EXPECT_TRUE(second->closed);

    // Opponents' turns, other turn types and higher levels get none.
    const auto asked = requested.size();
    // The level stays 1 for the first two turns, so they are refused for player 8 and for turn
    // type 2 alone; it rises last.
    Receive("G3{1001,1,8,0,60,0,1767225600000,1767225620000}");
    Receive("G3{1001,1,7,0,60,2,1767225600000,1767225620000}");
    models->player->SetLevel(3);
    Receive("G3{1001,1,7,0,60,0,1767225600000,1767225620000}");
    EXPECT_EQ(requested.size(), asked);
}

} // namespace
} // namespace zuviva
