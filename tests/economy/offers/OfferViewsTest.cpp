/*
 * Checks the rules that turn offer models into what an offer shows: the order of goods in a row,
 * price and prize texts, close buttons, timers, use limits and the splitting of a last offer. The
 * tests fill plain model objects by hand and call static or free functions on them, so no popup or
 * scene is built here. Several tests change one model step by step between calls, so their later
 * expectations depend on the earlier lines.
 */
#include "economy/bonus/SpinPOView.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/offers/IMSOfferView.h"
#include "economy/offers/PromotionPopup.h"
#include "ims/model/BgIMSConsts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using Kind = GoodsRowEntry::Kind;

std::shared_ptr<CollectiblesPackModel> Pack(int rarity, int order) {
    auto pack = std::make_shared<CollectiblesPackModel>();
    pack->MaxRarity = rarity;
    pack->displayOrder = order;
    return pack;
}

// Reduces a row to its entry kinds, so that one ElementsAre checks both the order of the goods and
// the places of the plus signs.
std::vector<Kind> Kinds(const std::vector<GoodsRowEntry>& row) {
    std::vector<Kind> kinds;
    for (const auto& entry : row)
        kinds.push_back(entry.kind);
    return kinds;
}

TEST(GoodsRowTest, PlusSignsStandBetweenItemsAndBeforeTheFirstOnlyAfterCoins) {
    IMSGoodsList goods;
    auto voucher = std::make_shared<VouchersGroup>();
    // The voucher is added first but has the higher display order, so the pack with order 1 must
    // still come out ahead of it.
    voucher->displayOrder = 2;
    goods.Vouchers.push_back(voucher);
    goods.Packs.push_back(Pack(3, 1));

    // Coins get no entry of their own in the row; they only decide whether a plus may lead it.
    goods.Coins.push_back({5000, 0});
    EXPECT_THAT(Kinds(BuildGoodsRow(goods, false, true, true)),
                ElementsAre(Kind::Plus, Kind::Pack, Kind::Plus, Kind::Voucher));
    EXPECT_THAT(Kinds(BuildGoodsRow(goods, false, true, false)), ElementsAre(Kind::Pack, Kind::Plus, Kind::Voucher));
    EXPECT_THAT(Kinds(BuildGoodsRow(goods, false, false, true)), ElementsAre(Kind::Pack, Kind::Voucher));
    // The fifth argument reverses the goods but not the signs: the leading plus stays in front,
    // then voucher, plus, pack.
    EXPECT_THAT(Kinds(BuildGoodsRow(goods, false, true, true, true)),
                ElementsAre(Kind::Plus, Kind::Voucher, Kind::Plus, Kind::Pack));

    goods.Coins.clear();
    EXPECT_THAT(Kinds(BuildGoodsRow(goods, false, true, true)), ElementsAre(Kind::Pack, Kind::Plus, Kind::Voucher));
}

TEST(GoodsRowTest, LeavingOutTheHighestCardShowsTheOthersByDisplayOrderThenRank) {
    IMSGoodsList goods;
    // The highest rarity, 5, sits in the middle, so dropping simply the first or last pack would
    // fail. Orders 1 and 3 remain, giving rarities 2 and 4.
    goods.Packs = {Pack(2, 1), Pack(5, 2), Pack(4, 3)};
    auto row = BuildGoodsRow(goods, true, false, false);
    ASSERT_EQ(row.size(), 2U);
    EXPECT_EQ(row[0].pack->MaxRarity, 2);
    EXPECT_EQ(row[1].pack->MaxRarity, 4);

    // With equal display orders rarity breaks the tie: 5 is left out and 2 moves ahead of 4,
    // although 4 was added first.
    goods.Packs = {Pack(4, 0), Pack(5, 0), Pack(2, 0)};
    row = BuildGoodsRow(goods, true, false, false);
    ASSERT_EQ(row.size(), 2U);
    EXPECT_EQ(row[0].pack->MaxRarity, 2);
    EXPECT_EQ(row[1].pack->MaxRarity, 4);
}

TEST(GoodsRowTest, TemplateSizesAndVoucherTexts) {
    using Size = VoucherGroupView::Size;
    EXPECT_EQ(VoucherGroupView::SizeFor(1, true), Size::Big);
    EXPECT_EQ(VoucherGroupView::SizeFor(2, false), Size::Big);
    EXPECT_EQ(VoucherGroupView::SizeFor(2, true), Size::Medium);
    EXPECT_EQ(VoucherGroupView::SizeFor(3, true), Size::Small);
    EXPECT_EQ(GoodsItemView_Voucher::FreeGamesText(1, true), "1 FREE GAME");
    EXPECT_EQ(GoodsItemView_Voucher::FreeGamesText(5, true), "5 FREE GAMES");
    EXPECT_EQ(GoodsItemView_Voucher::FreeGamesText(5, false), "FREE GAMES");
}

TEST(OfferTextsTest, PricesPrizeAndCrossedPrice) {
    CashierItem item;
    item.Price = "4.99";
    item.CrossedPrice = "0";
    item.Percent = 50;
    item.CostDiscount = 20;
    item.GoodsList = std::make_shared<IMSGoodsList>();
    item.GoodsList->Coins.push_back({1234567, 0});
    // Needs to be a named string, because the call below appends the separating space to it in
    // place.
    std::string before = "WIN";

    auto texts = OfferTexts::For(item, before, "ONLY ", "+", true);
    EXPECT_EQ(texts.prize, "WIN 1,234,567");
    EXPECT_EQ(texts.cost, "ONLY $4.99");
    EXPECT_EQ(texts.crossedCost, std::nullopt);
    EXPECT_EQ(texts.percentage, "+50%");
    EXPECT_EQ(texts.costDiscount, "+20%");
    EXPECT_EQ(texts.gems, std::nullopt);

    // A second fill adds no second space; without the flag a zero crossed price shows.
    texts = OfferTexts::For(item, before, "", "", false);
    EXPECT_EQ(before, "WIN ");
    EXPECT_EQ(texts.crossedCost, "$0");

    // Without coins there is no prize text at all, rather than a zero, while the gems now get
    // their own text.
    item.GoodsList->Coins.clear();
    item.GoodsList->Gems = {40, 1};
    texts = OfferTexts::For(item, before, "", "", false);
    EXPECT_EQ(texts.prize, std::nullopt);
    EXPECT_EQ(texts.gems, "40");
}

TEST(PromotionRulesTest, TemplateIdsAndKeys) {
    for (const char* good : {"PO", "B3", "offer_2-b"})
        EXPECT_TRUE(PromotionRules::IsValidTemplateId(good)) << good;
    // The id becomes the last part of the asset key, so path separators, dots, spaces and an empty
    // id are refused.
    for (const char* bad : {"", "../x", "a/b", "PO.xml", "P O"})
        EXPECT_FALSE(PromotionRules::IsValidTemplateId(bad)) << bad;
    EXPECT_EQ(PromotionRules::GetAssetKey(3, "PO"), "economy/offers/templates/offers_3/PO");
}

TEST(PromotionRulesTest, CloseButtonsTimersAndUses) {
    struct Case {
        const char* type;
        bool x;
        bool noThanks;
    };
    for (const auto& [type, x, noThanks] :
         {Case{"L", false, true}, Case{"W", false, false}, Case{"X", true, false}, Case{"", true, false}}) {
        const auto buttons = PromotionRules::CloseButtonsFor(type);
        EXPECT_EQ(buttons.x, x) << type;
        EXPECT_EQ(buttons.noThanks, noThanks) << type;
    }

    EXPECT_EQ(PromotionRules::UseLimitText(IMSUseLimit{.count = 1, .max = 3}), "1 / 3");
    EXPECT_EQ(PromotionRules::UseLimitText(IMSUseLimit{.count = 1, .max = 0}), std::nullopt);
    EXPECT_EQ(PromotionRules::UseLimitText(std::nullopt), std::nullopt);

    IMSInteractionZone zone;
    EXPECT_EQ(PromotionRules::TimerLocation(zone), "");
    zone.viewLimit = IMSViewLimit{.expires = 1, .position = "C"};
    EXPECT_EQ(PromotionRules::TimerLocation(zone), "C");
    // The view limit with position "C" is still set; the direct buy action alone empties the
    // location.
    zone.action.id = BgIMSConsts::ACTION_DIRECT_BUY;
    EXPECT_EQ(PromotionRules::TimerLocation(zone), "");
}

TEST(PromotionRulesTest, SplittingTheLastOfferTakesItsLastPacksAndLeavesTheSharedBundle) {
    CashierItem item;
    item.GoodsList = std::make_shared<IMSGoodsList>();
    for (int rarity = 1; rarity <= 5; ++rarity)
        item.GoodsList->Packs.push_back(Pack(rarity, rarity));
    // A second pointer to the original bundle, kept to show that the split gives the item a bundle
    // of its own instead of shrinking this one.
    const auto shared = item.GoodsList;

    // Packs are taken from the back, last one first: of rarities 1 to 5, taking three yields 5, 4,
    // 3 and leaves 1 and 2 with the item.
    const auto taken = PromotionPopupLastOfferSplitter::RemoveAndGetGoodsFromLastOffer(item, 3);
    ASSERT_EQ(taken.Packs.size(), 3U);
    EXPECT_EQ(taken.Packs[0]->MaxRarity, 5);
    EXPECT_EQ(taken.Packs[2]->MaxRarity, 3);
    EXPECT_EQ(item.GoodsList->Packs.size(), 2U);
    EXPECT_EQ(shared->Packs.size(), 5U);
}

TEST(SpinOfferTest, PriceAlwaysHasTwoDecimalsAndTheBestPrizeCountsCoinsOnly) {
    EXPECT_EQ(SpinPOView::PriceText(5), "$5.00");
    EXPECT_EQ(SpinPOView::PriceText(4.5f), "$4.50");

    WheelForMoneyModel wheel;
    for (std::int64_t coins : {20000, 900000, 50000}) {
        auto goods = std::make_shared<IMSGoodsList>();
        goods->Coins.push_back({coins, 0});
        wheel.SpinPoSegmentsMatrix.push_back(goods);
    }
    // The gems outnumber every coin prize, so counting them would give 5000000 instead of 900000.
    wheel.SpinPoSegmentsMatrix[0]->Gems = {5000000, 1};
    EXPECT_EQ(SpinPOView::MaxReward(wheel), 900000);
}

} // namespace
} // namespace zuviva
