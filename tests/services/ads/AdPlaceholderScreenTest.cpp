#include "services/ads/AdPlaceholderScreen.h"

#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "services/profile/RegisterAccountScreens.h"
#include "tests/support/Journey.h"
#include "ui/popups/RegisterPopups.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(AdPlaceholderScreen, CoversTheGameCountingTheAdsSecondsDownAndGoesWhenItEnds) {
    auto app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "ad", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    RegisterPopups();
    RegisterAccountScreens();
    auto journey =
        std::make_unique<engine::Journey>(*app, "ad_placeholder", ::testing::TempDir() + "journeys/ad_placeholder");
    AdPlaceholderScreen screen;
    auto play = screen.Play(AdScreen::Kind::RewardedVideo, "placement");
    journey->RunFrames(2);
    ASSERT_TRUE(journey->FindVisible("Rewarded video"));
    EXPECT_TRUE(journey->FindVisible("3"));
    journey->Wait(engine::Seconds(1.5));
    EXPECT_TRUE(journey->FindVisible("2"));
    journey->Wait(engine::Seconds(1.6));
    ASSERT_TRUE(play.IsDone());
    EXPECT_EQ(play.Get(), AdScreenEnd::Finished);
    journey->RunFrames(2);
    EXPECT_FALSE(journey->FindVisible("Rewarded video"));
    journey.reset();
    app.reset();
}

} // namespace
} // namespace zuviva
