/*
 * Asks the test purchase sheet for an answer in a headless app and checks that each button ends
 * the waiting task with its own answer and closes the sheet.
 */
#include "economy/store/TestPurchaseSheet.h"

#include "economy/RegisterEconomyViews.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "tests/support/Journey.h"
#include "ui/popups/RegisterPopups.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(TestPurchaseSheet, NamesTheProductAndItsPriceAndGivesThePlayersAnswer) {
    auto app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "sheet", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    RegisterPopups();
    RegisterEconomyViews();
    auto journey =
        std::make_unique<engine::Journey>(*app, "purchase_sheet", ::testing::TempDir() + "journeys/purchase_sheet");
    const std::pair<const char*, PurchaseSheetAnswer> cases[] = {{"BUY", PurchaseSheetAnswer::Buy},
                                                                 {"CANCEL", PurchaseSheetAnswer::Cancel},
                                                                 {"DECLINE", PurchaseSheetAnswer::Decline}};
    // One sheet serves every case, so the later rounds also show that it can be asked again once
    // answered.
    TestPurchaseSheet sheet;
    for (const auto& [button, expected] : cases) {
        // The price is given both bare and localized; finding $4.99 on the screen shows that the
        // localized one is used.
        auto answer =
            sheet.Ask(StoreProduct{.definition = {.id = "4.99_coins_3", .priceText = "4.99", .title = "150,000 Coins"},
                                   .localizedPriceText = "$4.99"});
        journey->RunFrames(2);
        ASSERT_TRUE(journey->FindVisible("TEST PURCHASE"));
        EXPECT_TRUE(journey->FindVisible("$4.99"));
        EXPECT_TRUE(journey->FindVisible("150,000 Coins")) << "the product's name, not its id";
        EXPECT_FALSE(journey->FindVisible("4.99_coins_3"));
        // Still pending here, so the answer read below can only come from the tap.
        EXPECT_FALSE(answer.IsDone());
        journey->Tap(button);
        journey->RunFrames(2);
        ASSERT_TRUE(answer.IsDone()) << button;
        EXPECT_EQ(answer.Get(), expected) << button;
        EXPECT_FALSE(journey->FindVisible("TEST PURCHASE")) << "the sheet goes once answered";
    }
    // The journey was made from a reference to the app, so it must go first.
    journey.reset();
    app.reset();
}

} // namespace
} // namespace zuviva
