/*
 * Checks the banner logic that needs no scene: the texts made from a zone's content, the
 * countdown, and the carousel's paging and touch handling. The carousel is driven by hand: Rebuild
 * sets the number of banners, OnPress and OnRelease take positions and a time, and OnMoveComplete
 * changes the page. Since times are passed in, no test has to wait.
 */
#include "ims/banners/BannerCarousel.h"
#include "ims/banners/BannerContent.h"

#include <gmock/gmock.h>

#include "engine/json/Json.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using Kind = BannerCarousel::Release::Kind;

TEST(BannerContentTest, BundleFiguresComeFromTheFirstContentItem) {
    IMSInteractionZone zone;
    zone.dynamicContent.content = {engine::Json::Parse(R"({"gds": 12500, "cot": 4.99, "pMe": 20})"),
                                   engine::Json::Parse(R"({"gds": 1})")};
    const auto texts = BannerContent::FromZone(zone);
    EXPECT_EQ(texts.coins, "12,500");
    EXPECT_EQ(texts.price, "$4.99");
    EXPECT_EQ(texts.coinsMore, "20%");

    // A missing price or percentage gives no value at all, so a view can hide the text instead of
    // showing a zero.
    zone.dynamicContent.content = {engine::Json::Parse(R"({"gds": 800})")};
    const auto partial = BannerContent::FromZone(zone);
    EXPECT_EQ(partial.coins, "800");
    EXPECT_FALSE(partial.price);
    EXPECT_FALSE(partial.coinsMore);

    zone.dynamicContent.content.clear();
    EXPECT_FALSE(BannerContent::FromZone(zone).coins);
}

TEST(BannerContentTest, CountdownShowsAllTheHoursLeft) {
    // 90061 seconds are 25 hours, 1 minute and 1 second; hours run past 24 and do not roll over
    // into days. Fractions are dropped, and a negative rest shows as zero.
    EXPECT_EQ(GetStringTimeFromTimeDiff(90061), "25:01:01");
    EXPECT_EQ(GetStringTimeFromTimeDiff(25 * 3600), "25:00:00");
    EXPECT_EQ(GetStringTimeFromTimeDiff(59.9), "00:00:59");
    EXPECT_EQ(GetStringTimeFromTimeDiff(-3), "00:00:00");

    IMSInteractionZone zone;
    EXPECT_FALSE(BannerSecondsLeft(zone, 1000));
    // An expiry of 0 means no countdown, just like a missing limit, and not an offer that has run
    // out.
    zone.viewLimit = IMSViewLimit{.expires = 0};
    EXPECT_FALSE(BannerSecondsLeft(zone, 1000));
    // The time left is the expiry minus the given now: 91061 - 1000 = 90061.
    zone.viewLimit->expires = 91061;
    EXPECT_EQ(BannerSecondsLeft(zone, 1000), 90061);
}

TEST(BannerCarouselTest, ThreeBannersTurnForwardAndCentreTheirPoints) {
    BannerCarousel carousel;
    carousel.Rebuild(3);
    EXPECT_THAT(carousel.PageBanners(), ElementsAre(0, 1, 2));
    // The third point sits at 50, so moving the holder left by half of that centres the row.
    EXPECT_FLOAT_EQ(carousel.HolderX(), -25);
    EXPECT_FLOAT_EQ(BannerCarousel::PointX(2), 50);
    EXPECT_TRUE(carousel.AutoScrolls());
    EXPECT_DOUBLE_EQ(BannerCarousel::AUTO_SCROLL_DELAY + BannerCarousel::MOVE_DURATION, 3.3);

    std::vector<int> pages{carousel.CurrentPage()};
    for (int step = 0; step < 3; ++step) {
        carousel.OnMoveComplete(+1);
        pages.push_back(carousel.CurrentPage());
    }
    EXPECT_THAT(pages, ElementsAre(0, 1, 2, 0));
    EXPECT_EQ(carousel.NextPage(), 1);
    EXPECT_EQ(carousel.PreviousPage(), 2);
}

TEST(BannerCarouselTest, TwoBannersMakeFourPagesWithTwoPoints) {
    BannerCarousel carousel;
    carousel.Rebuild(2);
    EXPECT_EQ(carousel.PageCount(), 4);
    // Two banners are laid out twice to give four pages, and pages 2 and 3 light the points of 0
    // and 1 again.
    EXPECT_THAT(carousel.PageBanners(), ElementsAre(0, 1, 0, 1));
    // Half of the 25 between two points, with the fraction dropped.
    EXPECT_FLOAT_EQ(carousel.HolderX(), -12);
    std::vector<int> lit;
    for (int page = 0; page < 4; ++page) {
        lit.push_back(carousel.LitPoint());
        carousel.OnMoveComplete(+1);
    }
    EXPECT_THAT(lit, ElementsAre(0, 1, 0, 1));
}

TEST(BannerCarouselTest, ReleaseTellsTapsFromSwipesAndActsOncePerSecond) {
    BannerCarousel carousel;
    carousel.Rebuild(3);

    carousel.OnPress(100);
    // A move of 12 still counts as a tap; the moves of 60 below are swipes.
    EXPECT_EQ(carousel.OnRelease(112, 10.0).kind, Kind::Tap);
    carousel.OnPress(100);
    // Only 0.6 s after the tap at 10.0, so it is ignored. The release at 11.2 acts, although it
    // comes 0.6 s after the ignored one: the wait runs from the last release that acted.
    EXPECT_EQ(carousel.OnRelease(100, 10.6).kind, Kind::None);
    carousel.OnPress(100);
    EXPECT_EQ(carousel.OnRelease(100, 11.2).banner, 0);

    carousel.OnPress(100);
    const auto right = carousel.OnRelease(160, 20.0);
    EXPECT_EQ(right.kind, Kind::Slide);
    // Dragging to the right goes back a page, and from page 0 that wraps to page 2.
    EXPECT_EQ(right.direction, -1);
    carousel.OnMoveComplete(right.direction);
    EXPECT_EQ(carousel.CurrentPage(), 2);
    carousel.OnPress(160);
    // Exactly one second after the slide at 20.0 is late enough to act again.
    EXPECT_EQ(carousel.OnRelease(100, 21.0).direction, +1);
}

TEST(BannerCarouselTest, OneBannerOrNoneNeverSlides) {
    BannerCarousel carousel;
    carousel.Rebuild(1);
    EXPECT_FALSE(carousel.AutoScrolls());
    EXPECT_FALSE(carousel.NextPage());
    carousel.OnPress(0);
    // A move of 90 would be a swipe with more banners; with a single one it is neither a slide nor
    // a tap.
    EXPECT_EQ(carousel.OnRelease(90, 1.0).kind, Kind::None);

    carousel.Rebuild(0);
    EXPECT_TRUE(carousel.IsDefault());
    carousel.OnPress(0);
    // With no banners the default picture is shown, and its tap has a kind of its own because
    // there is no banner index to give.
    EXPECT_EQ(carousel.OnRelease(0, 5.0).kind, Kind::DefaultTap);
}

} // namespace
} // namespace zuviva
