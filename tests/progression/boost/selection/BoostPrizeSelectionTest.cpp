/*
 * Checks the boost's rules on plain values, with no scene and no frames: how long the countdown
 * lasts, how the row is sized and filled, how the highlight walks and where the picker lands. The
 * countdown tests also catch the log through a hook, because a fallback to the default is expected
 * to leave an error as well as a number.
 */
#include "progression/boost/selection/BoostPrizeSelection.h"
#include "progression/boost/CoinsBoostModel.h"

#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "ims/model/IMSInteractionZone.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(CoinsBoostModelTest, TheCountdownRunsToTheZonesExpiryButNeverBelowTheDefault) {
    // A fixed present; sums such as now + 40 stay below the signed 32-bit limit of 2,147,483,647.
    const std::int32_t now = 1'800'000'000;
    std::vector<std::string> errors;
    // Holds a reference to the local `errors`, so it has to be taken out again before the test
    // returns.
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    struct Case {
        std::optional<std::int64_t> expires;
        int timer;
        /// The fault logged as an error; none for a countdown taken as the zone gives it.
        std::optional<std::string> error;
    };
    // now + 3 leaves 3 seconds, less than the default, so the timer is 5; now + 40 leaves 40,
    // which is kept. An expiry already past and a missing one both end at 5, with different
    // errors.
    const Case cases[] = {
        {now + 3, 5, "[Timer from IMS is < default timer. Using default timer of 5 seconds"},
        {now + 40, 40, std::nullopt},
        {now - 100, 5, "[Timer from IMS is < default timer. Using default timer of 5 seconds"},
        {std::nullopt, 5, "[Timer (iZone.ViewLimit) is null] [Using default timer of 5 seconds]"},
    };
    for (const Case& c : cases) {
        errors.clear();
        CoinsBoostModel model;
        IMSInteractionZone zone;
        if (c.expires)
            zone.viewLimit = IMSViewLimit{.expires = *c.expires};
        model.SetTimerByiZone(&zone, now);
        EXPECT_EQ(model.Timer, c.timer) << (c.expires ? *c.expires - now : -1);
        if (c.error)
            EXPECT_THAT(errors, ElementsAre(testing::HasSubstr(*c.error)));
        else
            EXPECT_THAT(errors, testing::IsEmpty());
    }

    errors.clear();
    CoinsBoostModel model;
    // Differs from the default of 5, so a fallback could not pass for an untouched value.
    model.Timer = 12;
    model.SetTimerByiZone(nullptr, now);
    EXPECT_EQ(model.Timer, 12) << "without a zone the last countdown stays";
    EXPECT_THAT(errors, ElementsAre("[CoinsBoostModel.SetTimerByiZone] [iZone (END_GAME_COINS_BOOST) is null]"));
    engine::SetLogHook({});
    model.Timer = 0;
    EXPECT_EQ(model.OfferTime(), 5) << "a countdown of nothing would never end";
}

TEST(BoostPrizeSelectionTest, TheRowIsSizedAroundItsJackpotAndShowsNoMoreThanItCan) {
    std::vector<EndGameCoinsBoostPrizeViewSize> sizes;
    // Places 0 to 4 mirror each other around the Small one at 2; index 5 shows what a place beyond
    // them gets.
    for (int i = 0; i < 6; ++i)
        sizes.push_back(GetSizeForIndex(i));
    using enum EndGameCoinsBoostPrizeViewSize;
    EXPECT_THAT(sizes, ElementsAre(Big, Medium, Small, Medium, Big, Small));
    EXPECT_EQ(ShownPrizeCount(7, 5), 5);
    EXPECT_EQ(ShownPrizeCount(3, 5), 3);
}

TEST(BoostPrizeSelectionTest, TheCashBackHighlightWalksToTheEndAndBack) {
    // `seen` starts with 0, so `steps` entries take one call fewer. The index alone does not
    // settle the next one: 3 leads to 4 on the way out and to 2 on the way back, so one stepper
    // serves the whole walk.
    const auto walk = [](int count, int steps) {
        CashBackStepper stepper(count);
        std::vector<int> seen{0};
        for (int i = 1; i < steps; ++i)
            seen.push_back(stepper.GetNextPrizeIndex(seen.back()));
        return seen;
    };
    EXPECT_THAT(walk(5, 10), ElementsAreArray({0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));
    EXPECT_THAT(walk(1, 3), ElementsAre(0, 0, 0)) << "one prize never steps off the row";
    EXPECT_THAT(walk(2, 4), ElementsAre(0, 1, 0, 1));
}

TEST(BoostPrizeSelectionTest, ThePickerAlwaysYieldsAPrize) {
    // Five prizes 100 wide, 10 apart, from x = 0.
    std::vector<PrizeSpan> row;
    // The centres are 50, 160, 270, 380 and 490, so the prizes cover 0 to 100, 110 to 210 and so
    // on up to 540.
    for (int i = 0; i < 5; ++i)
        row.push_back({.centre = 50.0F + 110.0F * static_cast<float>(i), .width = 100});
    struct Case {
        float x;
        int prize;
    };
    // 102 and 108 fall in the gap between 100 and 110, and each goes to the nearer edge: prize 0
    // and prize 1. -80 and 900 lie off the row and take its first and last prize.
    const Case cases[] = {{50, 0}, {270, 2}, {102, 0}, {108, 1}, {-80, 0}, {900, 4}, {100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSelectedPrize(row, c.x), c.prize) << c.x;
    // An empty row is the one input without a prize to give.
    EXPECT_EQ(GetSelectedPrize({}, 10), std::nullopt);
    EXPECT_EQ(ClampPickerStop(640, 0, 540), 540);
    EXPECT_EQ(ClampPickerStop(-20, 0, 540), 0);
}

} // namespace
} // namespace zuviva
