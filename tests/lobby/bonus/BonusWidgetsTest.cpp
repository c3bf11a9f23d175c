#include "economy/bonus/BonusModel.h"
#include "lobby/bonus/BonusPopups.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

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
