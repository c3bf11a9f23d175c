#include "progression/goods/FlyGoodsToPlaceController.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// Flights on a headless app, on the simulated clock.
class FlyGoodsToPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "fly", .size = {640, 360}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/fly/" + test->name());
        layer = engine::Node::Create("Layer");
        piece = engine::Node::Create("Coin", layer);
        piece->SetActive(false);
        FlyGoodsToPlaceController::CoinsLanded().Subscribe(*layer, [this] {
            ++landings;
            inFlightAtLanding.push_back(FlyGoodsToPlaceController::CoinsInFlight());
        });
    }
    void TearDown() override {
        journey.reset();
        app.reset();
    }

    FlyGoodsToPlaceController::Flight Flight(std::int64_t coins, double delay) {
        return {.piece = piece,
                .layer = layer,
                .to = {100, 50, 0},
                .delay = engine::Seconds(delay),
                .duration = engine::Seconds(0.5),
                .linger = engine::Seconds(0.1),
                .coins = coins};
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> layer;
    engine::Ref<engine::Node> piece;
    int landings = 0;
    std::vector<std::int64_t> inFlightAtLanding;
};

TEST_F(FlyGoodsToPlaceTest, CarriedCoinsStayOutOfTheCounterUntilTheirPieceLands) {
    std::ignore = FlyGoodsToPlaceController::Fly(Flight(0, 0));
    std::ignore = FlyGoodsToPlaceController::Fly(Flight(2500, 0.2));
    std::ignore = FlyGoodsToPlaceController::Fly(Flight(400, 0.4));
    EXPECT_EQ(FlyGoodsToPlaceController::CoinsInFlight(), 2900);
    journey->Wait(engine::Seconds(2));
    EXPECT_EQ(FlyGoodsToPlaceController::CoinsInFlight(), 0);
    // Pieces without coins land silently; the others each let the counter move by their own coins.
    EXPECT_THAT(inFlightAtLanding, ::testing::ElementsAre(400, 0));
}

TEST_F(FlyGoodsToPlaceTest, AFlightCutShortStillHandsOverItsCoins) {
    std::ignore = FlyGoodsToPlaceController::Fly(Flight(1000, 0.2));
    journey->RunFrames(2);
    layer->Destroy();
    journey->Wait(engine::Seconds(1));
    EXPECT_EQ(FlyGoodsToPlaceController::CoinsInFlight(), 0);
}

} // namespace
} // namespace zuviva
