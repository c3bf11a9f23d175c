#include "economy/bonus/BonusModel.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "lobby/bonus/BonusPopups.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using Wheel = MegaBonusWheelView;

TEST(MegaBonusWheelTest, TheLocationTableIsKeptOnlyWhenItPlacesEverySegmentOnce) {
    const auto placed = Wheel::ParseLocations("3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11");
    EXPECT_EQ(placed[0], 3);
    EXPECT_EQ(placed[1], 0);
    for (const char* bad : {"", "0, 1, 2", "0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10",
                            "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12", "x, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11"}) {
        const auto identity = Wheel::ParseLocations(bad);
        EXPECT_EQ(identity[0], 0) << bad;
        EXPECT_EQ(identity[11], 11) << bad;
    }
}

TEST(MegaBonusWheelTest, TheTargetIsTheFirstSegmentShowingTheAward) {
    std::array<float, Wheel::NUM_OF_SEGMENTS> amounts{};
    amounts.fill(1000);
    amounts[4] = 2500000;
    amounts[9] = 2500000;
    EXPECT_EQ(Wheel::FindSegment(amounts, 2500000), 4);
    EXPECT_EQ(Wheel::FindSegment(amounts, 1000), 0);
    EXPECT_EQ(Wheel::FindSegment(amounts, 777), std::nullopt);
}

TEST(HourlyBonusInfoPopupTest, ShowsTheCurrentStagesAmountAndTheLargestPrize) {
    BonusModel model;
    model.SetHourlyBonusMatrix({{2500.9f, 1}, {5000}, {7500}});
    model.megaBonusSegmentsMatrix = {{100000, 3000000.5f}, {2500000}};
    model.hourlyBonusStage = 1;
    EXPECT_EQ(HourlyBonusInfoPopup::HourlyAmount(model), 2500);
    model.hourlyBonusStage = 3;
    EXPECT_EQ(HourlyBonusInfoPopup::HourlyAmount(model), 7500);
    EXPECT_EQ(HourlyBonusInfoPopup::MegaMaxAmount(model), 3000000);
    // A stage the table does not have reads nothing rather than past the table.
    model.hourlyBonusStage = 0;
    EXPECT_EQ(HourlyBonusInfoPopup::HourlyAmount(model), 0);
}

} // namespace
} // namespace zuviva
