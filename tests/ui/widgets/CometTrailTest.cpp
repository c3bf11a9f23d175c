/*
 * Sends streams of coins through CometEffectsController and checks which are flying, which are
 * pooled and which callbacks ran. The fixture is itself the controller's host: it provides the
 * layer the coins are placed under and hands out the template by name. A coin counts as spawned
 * while it flies and goes to its template's pool when it lands or is stopped, where a later stream
 * can pick it up. The path tests at the end need no host and check the arithmetic alone.
 */
#include "dormant/ui/widgets/comets/CometEffectsController.h"
#include "engine/scene/Node.h"
#include "tests/ui/ToolkitFixture.h"

#include <string>

namespace zuviva {
namespace {

/// A screen that hosts the coin trail under a layer of its own.
class CometTrailTest : public ToolkitTest, public IEffectsController {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        layer = Box("Effects", canvas, {1280, 720});
        coinTemplate = Load("ui/toolkit/comet_coin");
        RunFrames(1);
        comets = std::make_unique<CometEffectsController>(this);
        // A fixed seed gives every run the same random draws.
        comets->random.seed(7);
    }
    void TearDown() override {
        // The controller holds a pointer to this fixture, so it goes first, while the toolkit and
        // its nodes still stand.
        comets.reset();
        ToolkitTest::TearDown();
    }
    engine::Ref<engine::Node> _container() const override { return layer; }
    // Counts every request, which lets the tests tell a remembered template from one fetched
    // again. The pointer does not own the component and is good only while the template's node
    // keeps it; an unknown name gives null.
    CometTrail* GetTemplate(const std::string& templateName) override {
        ++templateRequests;
        return templateName == "coins" ? coinTemplate->GetComponent<CometTrail>().Lock().get() : nullptr;
    }
    CometTrail& Trail() { return *coinTemplate->GetComponent<CometTrail>().Lock(); }
    /// A stream of `count` coins to `end`, counting what arrives.
    void Stream(int count, glm::vec2 end = {}) {
        comets->CreateTrail("coins", {}, end, -1, -1, -1, count, [this] { ++completed; }, [this] { ++reached; }, {});
    }

    engine::Ref<engine::Node> layer;
    engine::Ref<engine::Node> coinTemplate;
    std::unique_ptr<CometEffectsController> comets;
    int templateRequests = 0;
    int reached = 0;
    int completed = 0;
};

TEST_F(CometTrailTest, EveryCoinArrivesAndTheLastEndsTheStream) {
    Stream(3);
    EXPECT_FALSE(coinTemplate->ActiveSelf()) << "the template itself never flies";
    Run(0.1);
    EXPECT_EQ(comets->SpawnedCount(), 2U) << "one coin after another";
    Run(1.2);
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(comets->SpawnedCount(), 0U);
    EXPECT_EQ(comets->PoolSize("coins"), 3U);
    // Pooled coins stay children of the layer, merely switched off, so the child count is the
    // number of coins ever made.
    EXPECT_EQ(layer->ChildCount(), 3U);
    for (const auto& coin : layer->Children())
        EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(CometTrailTest, TwoStreamsOfOneTemplateShareItsPool) {
    Stream(1);
    Run(1.0);
    ASSERT_EQ(comets->PoolSize("coins"), 1U);
    Stream(1);
    // Read before any time passes: the stream takes its first coin during the call itself. The
    // child count of 1 below shows that the coin was reused.
    EXPECT_EQ(comets->PoolSize("coins"), 0U) << "the second stream takes the first one's coin";
    EXPECT_EQ(layer->ChildCount(), 1U);
    Run(1.0);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(templateRequests, 1) << "the template is asked for once";
}

TEST_F(CometTrailTest, NoCoinsEndTheStreamAtOnceWithoutACallback) {
    // Both the template's own amount and the stream's count are zero, so neither can supply a
    // coin.
    Trail().coinAmount = 0;
    Stream(0);
    Run(0.5);
    EXPECT_EQ(reached + completed, 0);
    EXPECT_EQ(layer->ChildCount(), 0U);
}

TEST_F(CometTrailTest, AStreamsEndPositionIsItsOwn) {
    const auto before = Trail().waypoints;
    Stream(1, {500, 80});
    EXPECT_EQ(Trail().waypoints, before) << "the template keeps its path for later streams";
    glm::vec3 landed{0};
    // The first stream's coin is still in flight, so the pool is empty and this stream makes a
    // second one, which is Child(1). The landing spot is noted in the callback, as the coin
    // arrives.
    comets->CreateTrail("coins", {}, {300, -200}, -1, -1, -1, 1, {}, [&] { landed = layer->Child(1)->WorldPosition(); },
                        {});
    Run(1.0);
    EXPECT_NEAR(landed.x, before.back().x, 0.5F) << "a stream ends at the template's last waypoint";
    EXPECT_NEAR(landed.y, before.back().y, 0.5F);
}

TEST_F(CometTrailTest, StoppingEverythingReturnsEachCoinOnce) {
    Stream(6);
    Run(0.2);
    // With nothing in the air the checks below would pass without proving anything.
    ASSERT_GT(comets->SpawnedCount(), 0U);
    comets->DestroyAllEffects();
    const std::size_t pooled = comets->PoolSize("coins");
    EXPECT_EQ(comets->SpawnedCount(), 0U);
    // Long enough for the stopped flights to have landed, had any still been running.
    Run(1.5);
    EXPECT_EQ(comets->PoolSize("coins"), pooled) << "a stopped flight does not return its coin again";
    EXPECT_EQ(layer->ChildCount(), pooled) << "and the stream spawns no more";
    EXPECT_EQ(reached + completed, 0);
}

TEST_F(CometTrailTest, AControllerDroppedMidStreamLeavesNothingFlying) {
    Stream(6);
    Run(0.2);
    ASSERT_GT(comets->SpawnedCount(), 0U);
    const std::size_t flying = layer->ChildCount();
    comets.reset();
    Run(1.5);
    EXPECT_EQ(layer->ChildCount(), flying) << "the stream sends out no more coins";
    EXPECT_EQ(reached + completed, 0) << "and no flight lands";
    for (const auto& coin : layer->Children())
        EXPECT_FALSE(coin->ActiveSelf()) << "no coin is left hanging mid-flight";
}

TEST_F(CometTrailTest, ATemplateThatGoesEndsItsStreamAndIsAskedForAgain) {
    Stream(6);
    Run(0.12);
    // Notes how many of the six coins left before the template goes: exactly these must land, and
    // since the rest never fly, the stream never completes.
    const std::size_t sent = layer->ChildCount();
    coinTemplate->Destroy();
    Run(1.5);
    EXPECT_EQ(Errors("the comet trail 'coins' went while its stream ran"), 1);
    EXPECT_EQ(layer->ChildCount(), sent) << "no coin is made from a template that is gone";
    EXPECT_EQ(reached, static_cast<int>(sent)) << "the coins already out still land";
    EXPECT_EQ(completed, 0);

    coinTemplate = Load("ui/toolkit/comet_coin");
    RunFrames(1);
    Stream(1);
    Run(1.0);
    EXPECT_EQ(templateRequests, 2) << "the new template is fetched";
    EXPECT_EQ(completed, 1);
}

TEST_F(CometTrailTest, AMissingTrailOrHostIsReported) {
    comets->CreateTrail("gems");
    EXPECT_EQ(Errors("no comet trail named 'gems': check the trail configuration"), 1);
    // A controller without a host reports it on construction, and later calls must report and
    // return instead of crashing.
    CometEffectsController lost(nullptr);
    EXPECT_EQ(Errors("CometEffectsController --> _iEffectsController is null"), 1);
    lost.CreateTrail("coins");
    EXPECT_EQ(Errors("no comet trail named 'coins'"), 1);
    EXPECT_FALSE(lost.Spawn(Trail()));
    EXPECT_EQ(Errors("no host to place a coin under"), 1);
}

TEST(CometPathTest, PathsRunFromTheStartThroughTheirWaypoints) {
    const glm::vec3 start{0, 0, 0};
    const std::vector<glm::vec3> line{{10, 0, 0}, {10, 30, 0}};
    // The line is 10 + 30 = 40 long, so a quarter of it is 10, right at the first waypoint.
    // Counting by segment would give half of the first one, at x = 5.
    EXPECT_EQ(PathPoint(PathType::Linear, start, line, 0.25F), glm::vec3(10, 0, 0)) << "by length, not by segment";
    EXPECT_EQ(PathPoint(PathType::Linear, start, line, 1), glm::vec3(10, 30, 0));
    const glm::vec3 curveEnd = PathPoint(PathType::CatmullRom, start, line, 1);
    EXPECT_NEAR(glm::length(curveEnd - glm::vec3(10, 30, 0)), 0, 1e-4);
    const std::vector<glm::vec3> arch{{40, 0, 0}, {0, 30, 0}, {40, 30, 0}};
    // The end point comes first in the list, followed by the two control points. Halfway, each
    // control point weighs 3/8, so y is 2 * 3/8 * 30 = 22.5.
    const glm::vec3 top = PathPoint(PathType::CubicBezier, start, arch, 0.5F);
    EXPECT_NEAR(top.y, 22.5F, 1.5F) << "pulled up by the control points";
    // Without waypoints the path never leaves its start, whatever the progress.
    EXPECT_EQ(PathPoint(PathType::Linear, start, {}, 0.5F), start);
}

} // namespace
} // namespace zuviva
