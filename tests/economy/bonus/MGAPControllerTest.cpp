/*
 * Runs the MGAP controller against recording hooks and checks what it asks of the popups, the shop
 * and the coin counters. A flow starts with a first purchase through ShowMGAPPopup and one frame;
 * from there a test buys the spin, quits, removes the wheel, destroys the controller or goes
 * without a zone. The hooks write into the fixture's lists and counters, while popupPresent and
 * held carry state between them. The last tests need no controller: they check the wheel's layout,
 * its label angles and the info panel's texts through static functions.
 */
#include "economy/bonus/MGAPController.h"

#include "common/Engine.h"
#include "common/format/Currency.h"
#include "economy/bonus/MGAPPopup.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "engine/async/TaskCompletionSource.h"
#include "tests/engine/async/AsyncFixture.h"
#include "ui/popups/base/IPopup.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One coins entry and nothing else, so CoinsValue() of the list is the number passed in.
std::shared_ptr<IMSGoodsList> Coins(std::int64_t coins) {
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.push_back({coins, 0});
    return goods;
}

// The showPopup hook must return a task, so this coroutine wraps a handle that is already there.
// Taking it by value keeps the handle's callbacks in the coroutine's own frame.
engine::Task<std::optional<MGAPPopupHandle>> Ready(std::optional<MGAPPopupHandle> handle) {
    co_return handle;
}

// The balance after is derived: Purchase(20000, 100000) ends at 120000. Passing that as the next
// purchase's before joins the two without a gap.
PurchaseSuccessData Purchase(std::int64_t before, std::int64_t coins) {
    return {.BalanceAfterPurchase = before + coins, .BalanceBeforePurchase = before, .GoodsFromPurchase = Coins(coins)};
}

/// A multiplier wheel whose wedge of factor f pays (f - 1) x 100,000, with a popup that records what it is told.
class MGAPControllerTest : public AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        wheel = std::make_shared<WheelForMoneyModel>();
        // With a first purchase of 100,000, the wedge of factor 5 pays (5 - 1) x 100,000 =
        // 400,000, so both together come to 5 x the first. These factors are exact as floats, so
        // the casts to coins lose nothing.
        for (float factor : {1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f, 15.0f, 25.0f})
            wheel->MgapSegmentsMatrix.emplace_back("C", static_cast<std::int64_t>((factor - 1) * 100000), factor,
                                                   nullptr);
        wheel->MgapInternalPackageId = "spin-5";
        zone = std::make_shared<IMSInteractionZone>();
        zone->templateId = "RM";
        zone->metadata = "wheel-meta";
        zone->popupIndex = 2;
        // This id differs from the wheel's internal one, so buying with the wrong one of the two
        // would be noticed.
        zone->action.values.push_back({.value = "77", .externalPackageId = "4.99_spin_x"});
        controller = engine::Object::Create<MGAPController>(MGAPController::Hooks{
            .wheel = wheel,
            .wheelZone = [this] { return zone; },
            .updateWheelModel = [](const IMSInteractionZone&) { return true; },
            .showPopup =
                [this](std::int64_t coins) {
                    shownWith.push_back(coins);
                    // The flag is read when isPresent is called, so a test can take the popup away
                    // by clearing it, without either close being counted.
                    return Ready(MGAPPopupHandle{
                        .isPresent = [this] { return popupPresent; },
                        .spin = [this](std::int64_t first, float factor) { spins.emplace_back(first, factor); },
                        .closeNow =
                            [this] {
                                ++closedNow;
                                popupPresent = false;
                            },
                        .closeAnimated =
                            [this] {
                                ++closedAnimated;
                                popupPresent = false;
                            }});
                },
            .openSuccessPopup =
                [this](const PurchaseSuccessData& data, PopupDisplayMode mode, PurchaseSuccessfulPopupTitleType title) {
                    // Noted before the mode is looked at, so this list holds queued and direct
                    // popups alike, in the order they opened.
                    titles.push_back(title);
                    if (mode == PopupDisplayMode::AddNext) {
                        queued.push_back(data);
                        return;
                    }
                    EXPECT_EQ(mode, PopupDisplayMode::ShowAndRemove);
                    successes.push_back(data);
                    // A snapshot at this moment shows whether the coins were let go before the
                    // popup had them.
                    heldAtSuccess.push_back(held);
                },
            .showTotalPrizes =
                [this](const PurchaseSuccessData& data) {
                    totals.push_back(data);
                    heldAtSuccess.push_back(held);
                    // Stays pending until a test completes totalsRemoved, so the state beneath the
                    // total prizes can be looked at first.
                    return totalsRemoved.GetTask();
                },
            .buyPackage = [this](std::string id,
                                 PurchaseTrackingData tracking) { bought.emplace_back(std::move(id), tracking); },
            .reportError = [this](const std::string& message) { reported.push_back(message); },
            .holdCoins = [this](std::int64_t coins) -> std::function<void()> {
                // Each hold comes with its own release. A forgotten release leaves held above 0
                // and a doubled one leaves it below, so comparing with 0 at the end catches both.
                held += coins;
                return [this, coins] { held -= coins; };
            }});
    }

    void TearDown() override {
        // The hooks point into this fixture, so the controller is let go before the base tears
        // down.
        controller.reset();
        AsyncFixture::TearDown();
    }

    void OpenAfterFirstPurchase() {
        controller->ShowMGAPPopup(Purchase(20000, 100000));
        RunFrames(1);
    }

    std::shared_ptr<WheelForMoneyModel> wheel;
    IMSInteractionZonePtr zone;
    std::shared_ptr<MGAPController> controller;
    bool popupPresent = true;
    std::vector<std::int64_t> shownWith;
    std::vector<std::pair<std::int64_t, float>> spins;
    int closedNow = 0;
    int closedAnimated = 0;
    std::vector<PurchaseSuccessData> successes;
    /// Success popups that wait behind the popup on screen; the others remove the popup on screen.
    std::vector<PurchaseSuccessData> queued;
    std::vector<PurchaseSuccessfulPopupTitleType> titles;
    /// The total prizes shown over the wheel at the end of a collected spin, and their removal.
    std::vector<PurchaseSuccessData> totals;
    engine::TaskCompletionSource<> totalsRemoved;
    std::vector<std::pair<std::string, PurchaseTrackingData>> bought;
    std::vector<std::string> reported;
    /// Coins kept off the counters, and how many were kept when the success popup opened.
    std::int64_t held = 0;
    std::vector<std::int64_t> heldAtSuccess;
};

TEST_F(MGAPControllerTest, BoughtSpinTurnsToItsFactorAndOnePopupSumsBothPurchases) {
    OpenAfterFirstPurchase();
    ASSERT_TRUE(controller->IsMAGPWheelOpen());
    EXPECT_THAT(shownWith, ElementsAre(100000));
    EXPECT_EQ(held, 100000) << "the counters wait for the coins to fly at the end";

    controller->GetPurchaseTrackingDataAndMakePurchase();
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].first, "spin-5");
    EXPECT_EQ(bought[0].second.imsMetaData, "wheel-meta");
    EXPECT_EQ(bought[0].second.popupIndex, 2);
    EXPECT_EQ(bought[0].second.imsActionValue->value, "77");

    // 400,000 coins match the wedge of factor 5. The popup is told the first purchase and that
    // factor, not the prize: 100,000 x 5 = 500,000 in all.
    controller->GetPrizeAndSpinMGAPWheel(Purchase(120000, 400000));
    EXPECT_THAT(spins, ElementsAre(std::pair<std::int64_t, float>{100000, 5.0f}));
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(held, 500000);

    controller->OnMGAPFlowEnd(true);
    EXPECT_TRUE(successes.empty()) << "the total prizes go over the wheel, not in its place";
    ASSERT_EQ(totals.size(), 1U);
    // The coins are summed, while the balances are the outer ends of the two purchases: 20,000
    // before the first and 120,000 + 400,000 = 520,000 after the second.
    EXPECT_EQ(totals[0].GoodsFromPurchase->CoinsValue(), 500000);
    EXPECT_EQ(totals[0].BalanceBeforePurchase, 20000);
    EXPECT_EQ(totals[0].BalanceAfterPurchase, 520000);
    EXPECT_FALSE(controller->IsMAGPWheelOpen());
    EXPECT_THAT(heldAtSuccess, ElementsAre(500000)) << "held until the success popup has them";
    EXPECT_EQ(held, 0);
    // Two frames give a close that did not wait for the removal time to show itself.
    RunFrames(2);
    EXPECT_EQ(closedAnimated, 0) << "the wheel stays beneath the total prizes";

    totalsRemoved.SetResult();
    RunFrames(1);
    EXPECT_EQ(closedAnimated, 1);
    EXPECT_EQ(closedNow, 0);
}

TEST_F(MGAPControllerTest, QuittingShowsTheFirstPurchaseAloneAndClosesOnlyTheWheel) {
    OpenAfterFirstPurchase();
    controller->OnMGAPFlowEnd(false);
    // The popup's removal that follows must not end the flow a second time.
    controller->OnPopupRemoved();

    ASSERT_EQ(successes.size(), 1U);
    EXPECT_EQ(titles[0], PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
    EXPECT_EQ(successes[0].GoodsFromPurchase->CoinsValue(), 100000);
    EXPECT_EQ(successes[0].BalanceAfterPurchase, 120000);
    EXPECT_EQ(closedNow, 1);
    EXPECT_FALSE(controller->IsMAGPWheelOpen());
    EXPECT_EQ(held, 0);
}

TEST_F(MGAPControllerTest, AFlowThatNeverEndsGivesItsCoinsBackWithTheController) {
    OpenAfterFirstPurchase();
    controller->GetPrizeAndSpinMGAPWheel(Purchase(120000, 400000));
    EXPECT_EQ(held, 500000);
    // Nothing has ended the flow, so the 100,000 and the 400,000 can come back only through the
    // controller's own destruction.
    controller->Destroy();
    RunFrames(1);
    EXPECT_EQ(held, 0);
}

TEST_F(MGAPControllerTest, AWheelThatIsRemovedFromOutsideEndsTheFlowBehindThePopupThatRemovedIt) {
    OpenAfterFirstPurchase();
    // Cleared before the call, so the controller finds the wheel already gone and has nothing left
    // to close.
    popupPresent = false;
    controller->OnPopupRemoved();

    EXPECT_FALSE(controller->IsMAGPWheelOpen());
    EXPECT_TRUE(queued.empty()) << "the popup that took the wheel's place is on screen from the next frame";
    // The success popup comes one frame later and with AddNext, so it lands in queued and not in
    // successes.
    RunFrames(1);
    EXPECT_TRUE(successes.empty()) << "the popup that took the wheel's place is not pushed away";
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_EQ(queued[0].GoodsFromPurchase->CoinsValue(), 100000);
    EXPECT_EQ(closedNow, 0);
    EXPECT_EQ(held, 0);
}

TEST_F(MGAPControllerTest, ASpinPurchaseOfNoWedgeStillShowsBothPurchases) {
    OpenAfterFirstPurchase();
    // No wedge pays 123, so there is nothing to turn to. The flow ends at once with 100,000 + 123
    // coins in one popup, and the miss is reported by its amount.
    controller->GetPrizeAndSpinMGAPWheel(Purchase(120000, 123));

    EXPECT_TRUE(spins.empty());
    EXPECT_FALSE(controller->IsMAGPWheelOpen());
    ASSERT_EQ(successes.size(), 1U);
    EXPECT_EQ(successes[0].GoodsFromPurchase->CoinsValue(), 100123);
    EXPECT_EQ(successes[0].BalanceAfterPurchase, 120123);
    EXPECT_THAT(reported, ElementsAre("Could not find segment: 123"));
}

TEST_F(MGAPControllerTest, WithoutAWheelZoneThePurchaseIsShownAtOnce) {
    // The hook reads this member when it is called, so clearing it after SetUp is enough.
    zone = nullptr;
    OpenAfterFirstPurchase();

    EXPECT_FALSE(controller->IsMAGPWheelOpen());
    EXPECT_TRUE(shownWith.empty());
    ASSERT_EQ(successes.size(), 1U);
    EXPECT_EQ(successes[0].GoodsFromPurchase->CoinsValue(), 100000);
    EXPECT_THAT(reported, ElementsAre("MGAP validation -> No MGAP iZone"));
}

TEST(WheelLayoutTest, PlacesValuesAndFindsTheTarget) {
    // Twelve values 0..11: what each segment shows.
    std::vector<int> shown(12, -1);
    // places[k] is the segment that gets the k-th value, and the loop turns that round: value 1
    // goes to segment 3, so shown[3] is 1. A segment without a value would stay at -1.
    const auto places = WheelLayout::SegmentsFor(12);
    for (std::size_t k = 0; k < places.size(); ++k)
        shown[static_cast<std::size_t>(places[k])] = static_cast<int>(k);
    EXPECT_THAT(shown, ElementsAre(0, 7, 10, 1, 5, 9, 2, 3, 11, 6, 4, 8));
    EXPECT_EQ(WheelLayout::SegmentsFor(14).size(), 12U);

    const std::vector<float> values{3, 2.5f, 7, 2.5f};
    // 2.5 stands at 1 and at 3, and the first match wins. A value that is not in the list gives
    // nullopt, not the nearest one.
    EXPECT_EQ(WheelLayout::SelectedSegment(values, 2.5f), 1);
    EXPECT_EQ(WheelLayout::SelectedSegment(values, 4), std::nullopt);
    // Two whole turns and the angle itself, in the negative direction: -(2 x 360 + 90) = -810.
    EXPECT_FLOAT_EQ(WheelLayout::FinalDegrees(90, 2), -810);
}

TEST(WheelLayoutTest, SegmentTexts) {
    EXPECT_EQ(WheelLayout::SegmentText(2.5f, false), "2.5");
    EXPECT_EQ(WheelLayout::SegmentText(3.0f, false), "3");
    EXPECT_EQ(WheelLayout::SegmentText(250000.7f, true), Currency::Format(250000, "", CurrencyFormat::SHORT));
}

TEST(WheelLayoutTest, LabelsNeverReadUpsideDownAtRest) {
    // Segment angle, the label's own turn, the turn it is given.
    const std::tuple<float, float, float> cases[] = {
        {0, -90, -90},  {150, -90, -90}, {180, -90, -90}, {210, -90, 90}, {330, -90, 90}, {0, 90, 90},   {30, 90, 270},
        {150, 90, 270}, {180, 90, 90},   {300, 90, 90},   {-60, -90, 90}, {90, 0, 0},     {120, 0, 180}, {0, 0, 0},
    };
    for (const auto& [segment, label, upright] : cases)
        EXPECT_FLOAT_EQ(WheelLayout::UprightLabelDegrees(segment, label), upright) << segment << " " << label;
    // Flipping is done once: the label it gives stays put.
    EXPECT_FLOAT_EQ(WheelLayout::UprightLabelDegrees(210, WheelLayout::UprightLabelDegrees(210, -90)), 90);
}

TEST(MGAPTextsTest, InfoPanelWorksTheExampleThroughTheFirstPurchase) {
    WheelForMoneyModel wheel;
    wheel.MgapMaxWinAmount = 1250000;
    wheel.MgapPrice = 5;
    // The example multiplies the first purchase: 100,000 x 25 = 2,500,000, shown as 2.5M. The quit
    // text shows MgapMaxWinAmount instead, so the two figures need not agree. This wheel has no
    // wedges, so the 25 does not come from them.
    const auto texts = MGAPTexts::For(wheel, 100000);
    EXPECT_EQ(texts.infoFirstPurchase, "100K");
    EXPECT_EQ(texts.infoMultiplier, "25");
    EXPECT_EQ(texts.infoResult, "2.5M");
    EXPECT_EQ(texts.quitPrice, "$5.00");
    EXPECT_EQ(texts.quitWinUpTo, "1,250,000");
}

} // namespace
} // namespace zuviva
