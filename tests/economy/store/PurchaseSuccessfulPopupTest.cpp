/*
 * Opens the purchase-success popup and the insufficient-funds offer from their shipped templates
 * and checks what the player sees and what a tap hands on. A test sets the popup's callbacks,
 * initializes it with goods or a package, lets the journey advance frames or simulated time, then
 * reads nodes, rectangles and the recorded calls. The app and the Bg state are rebuilt around each
 * test, so the starting balances are the same every time. Tests that loop over cases destroy their
 * popup and run a frame before opening the next.
 */
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/goods/PackModel.h"
#include "economy/goods/views/IGoodsView.h"
#include "economy/store/InsufficientFundsPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "tests/support/Journey.h"

namespace zuviva {
namespace {

/// The shipped purchase-success popup on a headless app, on the simulated clock.
class PurchaseSuccessfulPopupTest : public ::testing::Test {
protected:
    // The journey is built on the app, so the app comes first, and the components are registered
    // before a test instantiates its first template.
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "purchase", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/purchase/" + test->name());
        // The coin counters follow the view root's balance updates: the purchase is already in the app's player.
        Bg::Destroy();
        // The player already holds 2,000 while the display still says 500. Open passes the same
        // pair as the balances after and before the purchase, so the two must be changed together.
        Bg::M().player->SetBalance(2'000);
        Bg::M().player->DisplayedCoinsBalance = 500;
    }
    // The journey refers to the app and goes first; the Bg state is dropped while the app still
    // exists.
    void TearDown() override {
        journey.reset();
        Bg::Destroy();
        app.reset();
    }

    engine::Ref<PurchaseSuccessfulPopup>
    Open(std::shared_ptr<IMSGoodsList> goods,
         PurchaseSuccessfulPopupTitleType titleType = PurchaseSuccessfulPopupTitleType::PurchaseSuccessful,
         std::string titleImage = {}) {
        auto popup =
            app->Library().Instantiate("economy/store/purchase_success_popup")->GetComponent<PurchaseSuccessfulPopup>();
        // The callback is in place before Initialize runs. It only records the amounts, and the
        // list spans the whole test, so a second credit would show as a second entry.
        popup->addToGemsBalance = [this](std::int64_t gems) { creditedGems.push_back(gems); };
        popup->Initialize({.BalanceAfterPurchase = 2'000, .BalanceBeforePurchase = 500, .GoodsFromPurchase = goods},
                          titleType, std::move(titleImage));
        return popup;
    }

    // Coins become one entry only when above zero, gems are a single quantity that may stay at
    // zero, and each pack is its own entry. Goods(1'000, 5, 5) therefore stands for seven goods:
    // one of coins, one of gems and five packs.
    static std::shared_ptr<IMSGoodsList> Goods(std::int64_t coins, std::int64_t gems, int packs) {
        auto goods = std::make_shared<IMSGoodsList>();
        if (coins > 0)
            goods->Coins.emplace_back(coins, 0);
        goods->Gems.quantity = gems;
        for (int pack = 0; pack < packs; ++pack)
            goods->Packs.push_back(std::make_shared<CollectiblesPackModel>());
        return goods;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::vector<std::int64_t> creditedGems;
};

// Coins and two packs fill one line of three; coins, gems and five packs make seven goods, split
// into five and two. Vouchers alone produce no line at all, and without gems the gems counter
// stays inactive.
TEST_F(PurchaseSuccessfulPopupTest, LaysTheGoodsOutInLinesOfFiveAndShowsTheGemsCounterOnlyForGems) {
    struct Case {
        std::shared_ptr<IMSGoodsList> goods;
        std::vector<int> lines;
        bool gemsCounter;
    };
    auto vouchersOnly = std::make_shared<IMSGoodsList>();
    vouchersOnly->Vouchers.push_back(std::make_shared<VouchersGroup>());
    const Case cases[] = {
        {Goods(1'000, 0, 2), {3}, false}, {Goods(1'000, 5, 5), {5, 2}, true}, {vouchersOnly, {}, false}};
    for (const auto& [goods, lines, gemsCounter] : cases) {
        auto popup = Open(goods);
        std::vector<int> counts;
        for (const auto& line : popup->GoodsContainer()->Lines())
            counts.push_back(line->NumberOfGoodsInLine());
        EXPECT_EQ(counts, lines);
        EXPECT_EQ(popup->GetNode()->Find("Gems")->ActiveSelf(), gemsCounter);
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(PurchaseSuccessfulPopupTest, WearsTheTitleOfItsTypeSizedToItsPicture) {
    using Title = PurchaseSuccessfulPopupTitleType;
    // A row holds the type, the image handed in and the sprite expected. TotalPrizes is handed an
    // image as well and has to ignore it, since only Custom takes its picture from the caller.
    const std::tuple<Title, std::string, std::string> cases[] = {
        {Title::PurchaseSuccessful, "", "economy/store/titles/purchase_successful"},
        {Title::TotalPrizes, "kit/coin", "economy/store/titles/total_prizes"},
        {Title::Custom, "kit/coin", "kit/coin"},
        // Without a picture of its own, a custom title keeps the template's.
        {Title::Custom, "", "economy/store/titles/purchase_successful"},
    };
    // The last row, a custom title without an image, brings up this message, so it is announced
    // before the first popup opens.
    journey->ExpectError(
        "A custom title type was chosen for purchase successful popup but no title image was provided.");
    for (const auto& [type, image, shown] : cases) {
        auto popup = Open(Goods(1'000, 0, 0), type, image);
        auto title = popup->GetNode()->Find("Box/Ribbon/Title");
        auto picture = title->GetComponent<engine::ui::Image>();
        EXPECT_EQ(picture->SpriteName(), shown);
        const auto* sprite = picture->CurrentSprite();
        // An assertion rather than an expectation, because the next line dereferences the sprite.
        ASSERT_NE(sprite, nullptr) << shown;
        EXPECT_EQ(title->GetComponent<engine::RectTransform>()->Size(), sprite->size) << shown;
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(PurchaseSuccessfulPopupTest, ThePanelIsSizedToItsGoodsAndKeepsManyOnScreen) {
    const auto rectOf = [](const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect();
    };
    struct Case {
        std::shared_ptr<IMSGoodsList> goods;
        float widest;
        float tallest;
    };
    // One line of three is the common purchase; fourteen goods take three lines.
    const Case cases[] = {
        {Goods(1'000, 5, 1), 720, 430}, {Goods(1'000, 5, 6), 1000, 600}, {Goods(1'000, 5, 12), 1000, 600}};
    for (const auto& [goods, widest, tallest] : cases) {
        auto popup = Open(goods);
        // Half a second passes before the rectangles are read, so they are not taken from the
        // popup's opening frame.
        journey->Wait(engine::Seconds(0.5));
        const auto box = rectOf(popup->Box());
        const auto ribbon = rectOf(popup->Box()->Find("Ribbon"));
        const auto button = rectOf(popup->Box()->Find("Collect"));
        const std::size_t count = popup->GoodsContainer()->Views().size();
        EXPECT_LE(box.width, widest) << count << " goods";
        EXPECT_LE(box.height, tallest) << count << " goods";
        // World y grows upwards: 0 is the bottom edge and 720 the height of the window made in
        // SetUp. The ribbon is the highest part measured, so its top is what must stay on screen.
        EXPECT_GE(box.YMin(), 0) << count << " goods";
        EXPECT_LE(ribbon.YMax(), 720) << count << " goods";
        for (const auto& [type, view] : popup->GoodsContainer()->Views()) {
            const auto good = rectOf(view);
            // Goods keep 20 units from either side of the box, and vertically they have to fit
            // between the top of the button and the bottom of the ribbon.
            EXPECT_GE(good.XMin(), box.XMin() + 20) << count << " goods";
            EXPECT_LE(good.XMax(), box.XMax() - 20) << count << " goods";
            EXPECT_LE(good.YMax(), ribbon.YMin()) << count << " goods: clear of the title";
            EXPECT_GE(good.YMin(), button.YMax()) << count << " goods: clear of the button";
        }
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(PurchaseSuccessfulPopupTest, CollectCreditsTheGemsOnceAndLeavesAtOnceWhileTheGoodsFlyOn) {
    auto popup = Open(Goods(1'500, 25, 1));
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(popup->GetNode()->Find("Coins/Amount")->GetComponent<engine::ui::Text>()->Value(), "500")
        << "the counter starts from the balance before the purchase";
    auto goods = popup->GetNode()->GetComponentsInChildren<IGoodsView>();
    ASSERT_EQ(goods.size(), 3U) << "coins, gems and the pack can each be found by the flights";

    // The second tap comes in the same frame, before the popup can have gone, and must not credit
    // the 25 gems again.
    popup->OnCollectClick();
    popup->OnCollectClick();
    EXPECT_EQ(creditedGems, std::vector<std::int64_t>{25});
    journey->Wait(engine::Seconds(1));
    // The Ref turns false once the popup is destroyed. The balance reaching 2,000 is awaited only
    // afterwards, which shows that the flights do not depend on the popup.
    EXPECT_FALSE(popup) << "the popup does not wait for the goods to land";
    journey->WaitUntil([] { return Bg::M().player->DisplayedCoinsBalance == 2'000; }, "the displayed balance");
}

TEST_F(PurchaseSuccessfulPopupTest, TheInsufficientFundsOfferShowsItsPackageAndBuysItTaggedAsComingFromThere) {
    auto popup =
        app->Library().Instantiate("economy/store/insufficient_funds_popup")->GetComponent<InsufficientFundsPopup>();
    auto item = std::make_shared<CashierItem>();
    item->Id = "pack1";
    item->Price = "4.99";
    item->ImsActionValue = IMSActionValue{"pack1", "4.99_coins_pack1", ""};
    std::vector<std::pair<std::string, PurchaseTrackingData>> bought;
    popup->buy = [&bought](const std::string& id, PurchaseTrackingData tracking) { bought.emplace_back(id, tracking); };
    popup->cashierMetaData = "cashier-Z1";
    popup->Initialize(item, 30'000, 4.99f, 25'000, 4, 0);
    EXPECT_EQ(popup->GetNode()->Find("Box/Offer/Amount")->GetComponent<engine::ui::Text>()->Value(), "25,000");
    EXPECT_EQ(popup->GetNode()->Find("Box/Buy/Label")->GetComponent<engine::ui::Text>()->Value(), "$4.99");

    // Two taps in a row may start only one purchase, so the popup has to remember the first.
    popup->OnBuyClick();
    popup->OnBuyClick();
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].first, "pack1");
    // The test never sets this tag, so it comes from the popup itself, while the other one is the
    // cashierMetaData assigned above, passed through unchanged.
    EXPECT_EQ(bought[0].second.clientMetaData, "102");
    EXPECT_EQ(bought[0].second.imsMetaData, "cashier-Z1");
    journey->Wait(engine::Seconds(1));
    EXPECT_FALSE(popup) << "the store's overlay covers the purchase once the offer is gone";
}

} // namespace
} // namespace zuviva
