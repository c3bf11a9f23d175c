/*
 * Checks three static helpers of the cashier popup, so no popup or application is made: the text
 * for a player's level, the choice of sprite names for a row, and the test a sheet path must pass.
 */
#include <gtest/gtest.h>

#include "economy/offers/BgImsCashierPopup.h"

namespace zuviva {
namespace {

TEST(BgImsCashierPopup, NamesTheLevelBandOfThePlayer) {
    // Pairs such as 19 and 20 or 44 and 45 sit on both sides of a band's edge, so a limit moved by
    // one fails here.
    const std::pair<int, const char*> cases[] = {{1, "LEVELS 1-19"},      {19, "LEVELS 1-19"},  {20, "LEVELS 20-44"},
                                                 {44, "LEVELS 20-44"},    {45, "LEVELS 45-74"}, {75, "LEVELS 75-104"},
                                                 {134, "LEVELS 105-134"}, {135, "LEVELS 135+"}};
    for (const auto& [level, band] : cases)
        EXPECT_EQ(BgImsCashierPopup::GetCashierLevels(level), band) << level;
}

TEST(BgImsCashierPopup, DressesPromotedRowsWithTheirOwnSpritesAndRefusesASheetWithoutTheRequiredOnes) {
    const engine::Sprite any;
    CashierSprites sheet{{"buy_btn", any}, {"buy_btn_over", any}, {"btn_buy_pressed", any}, {"row", any},
                         {"coin1", any},   {"coin2", any},        {"row_promo", any},       {"promo_buy_btn", any}};
    // Coin pictures count from 1 while rows count from 0: row 1 takes "coin2". Row 2 would need
    // "coin3", which the sheet lacks, and so it throws below.
    const auto plain = BgImsCashierPopup::DressFor(sheet, 1, false);
    EXPECT_EQ(plain.coin, "coin2");
    EXPECT_EQ(plain.row, "row");
    EXPECT_EQ(plain.buyButton, "buy_btn");
    const auto promoted = BgImsCashierPopup::DressFor(sheet, 0, true);
    EXPECT_EQ(promoted.row, "row_promo");
    EXPECT_EQ(promoted.buyButton, "promo_buy_btn");
    // No promoted picture of its own: the plain one.
    EXPECT_EQ(promoted.buyButtonOver, "buy_btn_over");

    EXPECT_THROW(BgImsCashierPopup::DressFor(sheet, 2, false), std::invalid_argument);
    sheet.erase("row");
    EXPECT_THROW(BgImsCashierPopup::DressFor(sheet, 0, false), std::invalid_argument);
}

TEST(BgImsCashierPopup, TakesOnlySheetPathsThatStayUnderTheContentRoot) {
    EXPECT_TRUE(BgImsCashierPopup::IsSafeSheetPath("ims/cashier/z3.png"));
    // Two dots inside a name are accepted; as a step of their own they are refused.
    EXPECT_TRUE(BgImsCashierPopup::IsSafeSheetPath("cashier..v2/sheet"));
    for (const char* path : {"", "/etc/passwd", "../secret", "ims/../../x", "ims\\..\\x", "c:/x", "http://host/x"})
        EXPECT_FALSE(BgImsCashierPopup::IsSafeSheetPath(path)) << path;
}

} // namespace
} // namespace zuviva
