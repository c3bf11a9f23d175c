#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/PackModel.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/store/InsufficientFundsPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/app/Application.h"
#include "engine/app/Journey.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/UICoinsView.h"

namespace zuviva {
namespace {

/// The shipped purchase-success popup on a headless app, on the simulated clock.
class PurchaseSuccessfulPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "purchase", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/purchase/" + test->name());
        // The coin counters follow the view root's balance updates: the purchase is already in the app's player.
        Bg::Destroy();
        Bg::M().player->SetBalance(2'000);
        Bg::M().player->DisplayedCoinsBalance = 500;
    }
    void TearDown() override {
        journey.reset();
        Bg::Destroy();
        app.reset();
    }

    engine::Ref<PurchaseSuccessfulPopup> Open(std::shared_ptr<IMSGoodsList> goods) {
        auto popup =
            app->Library().Instantiate("economy/store/purchase_success_popup")->GetComponent<PurchaseSuccessfulPopup>();
        popup->addToGemsBalance = [this](std::int64_t gems) { creditedGems.push_back(gems); };
        popup->Initialize({.BalanceAfterPurchase = 2'000, .BalanceBeforePurchase = 500, .GoodsFromPurchase = goods},
                          PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
        return popup;
    }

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

TEST_F(PurchaseSuccessfulPopupTest, LaysTheGoodsOutInLinesOfFive) {
    struct Case {
        std::shared_ptr<IMSGoodsList> goods;
        std::vector<int> lines;
    };
    auto vouchersOnly = std::make_shared<IMSGoodsList>();
    vouchersOnly->Vouchers.push_back(std::make_shared<VouchersGroup>());
    const Case cases[] = {{Goods(1'000, 0, 2), {3}}, {Goods(1'000, 5, 5), {5, 2}}, {vouchersOnly, {}}};
    for (const auto& [goods, lines] : cases) {
        auto popup = Open(goods);
        std::vector<int> counts;
        for (const auto& line : popup->GoodsContainer()->Lines())
            counts.push_back(line->NumberOfGoodsInLine());
        EXPECT_EQ(counts, lines);
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
        EXPECT_EQ(FlyGoodsToPlaceController::CoinsInFlight(), 0) << "a popup closed uncollected holds back no coins";
    }
}

TEST_F(PurchaseSuccessfulPopupTest, CollectFliesTheGoodsOnceAndTheCountersRiseAsTheyLand) {
    auto popup = Open(Goods(1'500, 25, 1));
    journey->Wait(engine::Seconds(0.5));
    auto coins = popup->GetNode()->Find("Coins")->GetComponent<UICoinsView>();
    auto gems = popup->GetNode()->Find("Gems")->GetComponent<UICoinsView>();
    EXPECT_EQ(coins->Shown(), 500) << "the counter starts from the balance before the purchase";
    // A refresh meanwhile, such as the lobby header's when the balance changes, leaves out the coins still to fly.
    std::ignore =
        Bg::V().UpdateCoinsBalanceView(Bg::M().player->balance() - FlyGoodsToPlaceController::CoinsInFlight());
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(coins->Shown(), 500);

    popup->OnCollectClick();
    popup->OnCollectClick();
    EXPECT_EQ(creditedGems, std::vector<std::int64_t>{25});
    journey->Wait(engine::Seconds(0.75));
    EXPECT_GT(coins->Shown(), 500) << "the first coins have landed";
    EXPECT_LT(coins->Balance(), 2'000) << "the last coins are still in flight";
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(coins->Balance(), 2'000);
    EXPECT_EQ(gems->Balance(), 25);
    journey->Wait(engine::Seconds(1));
    EXPECT_FALSE(popup) << "the popup closes once the goods have landed";
    journey->WaitUntil([] { return Bg::M().player->DisplayedCoinsBalance == 2'000; }, "the displayed balance");
}

TEST_F(PurchaseSuccessfulPopupTest, PacksWithNoPacksButtonShowingLandOnOnePacksHeaderThatRisesAndGoes) {
    auto layer = engine::Node::Create("Layer");
    auto rect = layer->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    GoodsController goods(nullptr);
    goods.cometEffects =
        std::make_shared<BgCometEffectsController>([layer] { return engine::Ref<engine::Node>(layer); });
    auto popup = Open(Goods(1'000, 0, 3));
    std::vector<engine::Ref<PacksMiniHeaderView>> targets;
    popup->packsFlyTarget = [&](bool isJoker) {
        targets.push_back(goods.GetPacksFlyTargetAndTryOpenMiniPackView(isJoker));
        return targets.back();
    };
    journey->Wait(engine::Seconds(0.5));
    popup->OnCollectClick();
    journey->RunFrames(1);
    ASSERT_EQ(targets.size(), 3U);
    EXPECT_TRUE(targets[0]);
    EXPECT_EQ(targets[1], targets[0]) << "the packs after the first find the header open";
    EXPECT_EQ(targets[2], targets[0]);
    EXPECT_EQ(layer->ChildCount(), 1U);
    auto slider = layer->Find("PacksMiniHeader/Slider");
    ASSERT_TRUE(slider);
    EXPECT_FALSE(slider->ActiveSelf()) << "hidden while the packs take off";

    journey->Wait(engine::Seconds(2.3));
    EXPECT_TRUE(slider->ActiveSelf()) << "risen under the landed packs";
    journey->Wait(engine::Seconds(2.5));
    EXPECT_FALSE(targets[0]) << "slid away and gone";
    EXPECT_FALSE(goods.cometEffects->IsMiniPackIconOpen());
    layer->Destroy();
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

    popup->OnBuyClick();
    popup->OnBuyClick();
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].first, "pack1");
    EXPECT_EQ(bought[0].second.clientMetaData, "102");
    EXPECT_EQ(bought[0].second.imsMetaData, "cashier-Z1");
    journey->Wait(engine::Seconds(1));
    EXPECT_FALSE(popup) << "the store's overlay covers the purchase once the offer is gone";
}

} // namespace
} // namespace zuviva
