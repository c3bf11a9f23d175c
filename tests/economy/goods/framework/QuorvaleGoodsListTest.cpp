/*
 * Checks the feature goods list and its conversion to and from the app's goods bundle. Lists are
 * mostly parsed from short text blocks as either the older or the current generation, because the
 * generation decides which kinds reach the bundle. Other cases start from a bundle and go there
 * and back to show what is kept, merged, dropped or refused. The last one adds single items to a
 * list that already holds goods.
 */
#include "economy/goods/framework/QuorvaleGoodsList.h"

#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/framework/QuorvaleGoodsParamsParser.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

class QuorvaleGoodsListTest : public ModelsFixture {
protected:
    // Wraps the text in a message, since the parser takes a block of one and not plain text.
    static QuorvaleGoodsList FromBlock(std::string_view text, GoodsGeneration generation) {
        const auto message = Message(std::string("ZZ{") + std::string(text) + "}");
        return QuorvaleGoodsParamsParser::ParseGoodsList(Block(message), generation);
    }
    // Flattens each item to type, id and quantity, so a whole list compares in one line. The
    // display order is left out.
    static std::vector<std::string> Items(const std::vector<GoodsItem>& items) {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(fmt::format("{} {} x{}", item.type, item.id, item.quantity));
        return texts;
    }
};

TEST_F(QuorvaleGoodsListTest, FindsGoodsByKindCodeAndIdentity) {
    // Two goods share the code "G", so the quantity 1 found below shows that a lookup returns the
    // first match. A missing kind gives index -1 or a null good.
    const auto list = FromBlock("{{G,1},{E,2},{C,3},{G,4}}", GoodsGeneration::Current);
    EXPECT_EQ(list.IndexOfGoodType(GoodKind::Coins), 2);
    EXPECT_EQ(list.IndexOfGoodType("E"), 1);
    EXPECT_EQ(list.IndexOfGoodType(GoodKind::Dice), -1);
    EXPECT_FALSE(list.HasGoodOfType("K"));
    EXPECT_EQ(list.GetGood("G")->Quantity, 1);
    EXPECT_EQ(list.GetGood(GoodKind::Voucher), nullptr);

    // The copy has the same contents but is another object. The search goes by identity, so it
    // finds the good in the list and not its copy.
    const QuorvaleGood copy = *list.Goods[3];
    EXPECT_EQ(list.GetIndexOfGood(*list.Goods[3]), 3);
    EXPECT_EQ(list.GetIndexOfGood(copy), -1);
}

TEST_F(QuorvaleGoodsListTest, AnOlderListHandsItsCoinsGemsAndPackObjectsToTheBundle) {
    const auto list =
        FromBlock("{{C,100},{C,50,3},{G,7},{G,2,1},{K,2,5,3,0,4,9},{T,5},{V,1,1,10}}", GoodsGeneration::Older);
    const auto bundle = list.ToIMSGoodsList();
    // The first good of each kind counts: 100 coins without the 50, and 7 gems without the 2.
    ASSERT_EQ(bundle.Coins.size(), 1u);
    EXPECT_EQ(bundle.CoinsValue(), 100);
    EXPECT_EQ(bundle.GemsValue(), 7);
    ASSERT_EQ(bundle.Packs.size(), 1u);
    // The bundle shares the pack object with the list, so a change through one is seen through the
    // other.
    EXPECT_EQ(bundle.Packs[0], list.Goods[4]->Pack);
    EXPECT_EQ(bundle.Packs[0]->Quantity(), 2);
    // The "T" and "V" goods of an older list do not reach the bundle as vouchers or items; compare
    // the current list below.
    EXPECT_TRUE(bundle.Vouchers.empty());
    EXPECT_TRUE(bundle.Items.empty());
}

TEST_F(QuorvaleGoodsListTest, AnOlderLootBoxCarriesTheRewardsItWasBuiltWithButNeverParsedOnes) {
    auto list = FromBlock("{{LB,1,4},{LB,1,4}}", GoodsGeneration::Older);
    ASSERT_EQ(list.Goods.size(), 2u);
    // A parsed box has no rewards, so code reading PossibleRewards must be ready for null.
    EXPECT_EQ(list.Goods[0]->PossibleRewards, nullptr);

    auto rewards = std::make_shared<QuorvaleGoodsList>(FromBlock("{{C,500},{G,3}}", GoodsGeneration::Older));
    // Join appends this box although two boxes with the same numbers are already there, which
    // makes it the third good.
    list.Join(QuorvaleGood::MakeLootBox(1, 4, rewards));
    ASSERT_EQ(list.Goods.size(), 3u);
    EXPECT_EQ(list.Goods[2]->TypeCode, "LB");
    ASSERT_EQ(list.Goods[2]->PossibleRewards, rewards);
    EXPECT_EQ(list.Goods[2]->PossibleRewards->GetGood("C")->Quantity, 500);
    // The box's rewards are not goods of the list itself.
    EXPECT_EQ(list.ToIMSGoodsList().CoinsValue(), 0);
}

TEST_F(QuorvaleGoodsListTest, ACurrentListBecomesABundleOfEveryKindTheAppKeeps) {
    const auto list = FromBlock("{{C,500,-1},{V,2,1,10},{V,3,2,10},{MR,4,0},{G,5},{B,1,7},{G,9},{E,3},{PB,1},"
                                "{BF,1,40},{I,1,31},{CB,2,6},{D,1,3},{K,2,5,3,2,4,8,1}}",
                                GoodsGeneration::Current);
    const auto bundle = list.ToIMSGoodsList();
    EXPECT_EQ(bundle.CoinsValue(), 500);
    ASSERT_EQ(bundle.Vouchers.size(), 1u);
    // Two of the first good, then one for the second: a known group takes a voucher once.
    EXPECT_EQ(bundle.Vouchers[0]->Count(), 3);
    EXPECT_EQ(bundle.Vouchers[0]->VouchersValue(), 10);
    // "BF" comes first although it stands after "MR" and both "G" goods in the list. In this
    // notation the quantity precedes the id, so "MR,4,0" reads as four of id 0.
    EXPECT_THAT(Items(bundle.Items), ElementsAre("BF 40 x1", "MR 0 x4", "G 0 x5", "G 0 x9"));
    // Both "G" goods stay separate items of 5 and 9, while the gems value is 9, neither their sum
    // of 14 nor the 3 of the "E" good.
    EXPECT_EQ(bundle.GemsValue(), 9);
    EXPECT_THAT(bundle.Boards, ElementsAre(7));
    EXPECT_THAT(bundle.Dice, ElementsAre(3));
    // The id of the "I" good becomes a text entry here; its quantity is not kept.
    EXPECT_THAT(bundle.InventoryItems, ElementsAre("31"));
    EXPECT_THAT(Items(bundle.Boosters), ElementsAre("CB 6 x2"));
    ASSERT_EQ(bundle.Packs.size(), 1u);
    const auto& pack = static_cast<const PackModel&>(*bundle.Packs[0]);
    EXPECT_EQ(pack.Quantity(), 2);
    // The card count goes into the pack model's own field and leaves the similarly named one of
    // its base at 0. The cast above is needed to reach it.
    EXPECT_EQ(pack.numCardInPack, 5);
    EXPECT_EQ(pack.NumCardInPack, 0);
    EXPECT_EQ(pack.bonuscards, 1);
    EXPECT_EQ(pack.AlbumId, 4);
    EXPECT_FALSE(bundle.MGAP);
}

TEST_F(QuorvaleGoodsListTest, ABundleRoundTripsThroughACurrentList) {
    IMSGoodsList bundle;
    bundle.Coins = {Coins(1200, 0)};
    auto group = std::make_shared<VouchersGroup>();
    // The ids are whole numbers because the conversion refuses others, as the test with "v-7"
    // shows.
    for (const char* id : {"11", "12", "13"})
        group->AddVoucher(Voucher(id, engine::Time::Utc() + std::chrono::hours(1), 50));
    bundle.Vouchers = {group};
    for (int i = 0; i < 2; ++i) {
        auto pack = std::make_shared<PackModel>();
        pack->PackId = 4;
        pack->AlbumId = 2;
        pack->MaxRarity = 3;
        pack->numCardInPack = 6;
        pack->bonuscards = 1;
        // Both packs hold 2, yet the list shows 2 + 1 = 3 and not 4: the second pack's own
        // quantity is not used when it merges.
        pack->SetQuantity(2);
        bundle.Packs.push_back(pack);
    }
    // Of these two, "31" comes back from the round trip and "hat" does not.
    bundle.InventoryItems = {"31", "hat"};
    bundle.Boosters = {GoodsItem("CB", 6, 2, 0)};
    bundle.Dice = {3};
    bundle.Items = {GoodsItem("MR", 0, 4, 0), GoodsItem("PT", 9, 1, 0)};

    const auto list = QuorvaleGoodsList::FromIMSGoodsList(bundle);
    EXPECT_EQ(list.Generation(), GoodsGeneration::Current);
    // The second pack of the same pack and album adds one to the first.
    ASSERT_EQ(list.GetGoodsOfType(GoodKind::CollectiblePack).size(), 1u);
    EXPECT_EQ(list.GetGood(GoodKind::CollectiblePack)->Quantity, 3);

    const auto back = list.ToIMSGoodsList();
    EXPECT_EQ(back.CoinsValue(), 1200);
    ASSERT_EQ(back.Vouchers.size(), 1u);
    EXPECT_EQ(back.Vouchers[0]->Count(), 3);
    EXPECT_EQ(back.Vouchers[0]->VouchersValue(), 50);
    EXPECT_EQ(back.Vouchers[0]->Vouchers()[0].Id, "11");
    // The expiry survives the trip exactly, along with the id, the count and the face value.
    EXPECT_EQ(back.Vouchers[0]->Vouchers()[0].ExpireTime, group->Vouchers()[0].ExpireTime);
    ASSERT_EQ(back.Packs.size(), 1u);
    const auto& pack = static_cast<const PackModel&>(*back.Packs[0]);
    EXPECT_EQ(pack.PackId, 4);
    EXPECT_EQ(pack.numCardInPack, 6);
    EXPECT_EQ(pack.bonuscards, 1);
    EXPECT_EQ(pack.Quantity(), 3);
    EXPECT_THAT(back.InventoryItems, ElementsAre("31"));
    EXPECT_THAT(Items(back.Boosters), ElementsAre("CB 6 x2"));
    EXPECT_THAT(back.Dice, ElementsAre(3));
    // Tile skins have no feature good, so "PT" is left behind.
    EXPECT_THAT(Items(back.Items), ElementsAre("MR 0 x4"));

    // An empty bundle does not give an empty list: it holds one coins good of quantity 0.
    const auto empty = QuorvaleGoodsList::FromIMSGoodsList(IMSGoodsList{});
    ASSERT_EQ(empty.Goods.size(), 1u);
    EXPECT_EQ(empty.Goods[0]->ToString(), "C=coins Q=0 ID=-1");
}

TEST_F(QuorvaleGoodsListTest, RefusesVoucherIdsAndCountsThatNoBundleCanHold) {
    IMSGoodsList bundle;
    auto group = std::make_shared<VouchersGroup>();
    // An id that is not a number makes the whole conversion throw; the voucher is not quietly left
    // out.
    group->AddVoucher(Voucher("v-7", engine::Time::Utc(), 50));
    bundle.Vouchers = {group};
    EXPECT_THROW(QuorvaleGoodsList::FromIMSGoodsList(bundle), GoodsFormatError);

    // Two billion still fits a 32-bit integer, so parsing succeeds. The conversion would need one
    // voucher object for each, and it refuses.
    const auto huge = FromBlock("{{V,2000000000,1,10}}", GoodsGeneration::Current);
    EXPECT_THROW(huge.ToIMSGoodsList(), GoodsFormatError);
}

TEST_F(QuorvaleGoodsListTest, AddingAnItemAppendsANewGoodOfTheKindWithoutStacking) {
    auto list = FromBlock("{{C,300,-1}}", GoodsGeneration::Older);
    // The list already holds 300 coins, and the 200 become a second coins good beside them, not a
    // total of 500.
    const auto coins = AddToQuorvaleGoods(list, GoodKind::Coins, GoodsItem("C", -1, 200, 0));
    const auto rolls = AddToQuorvaleGoods(list, GoodKind::TollmereRoll, GoodsItem("MR", 4, 2, 0));
    const auto pack = AddToQuorvaleGoods(list, GoodKind::CollectiblePack, GoodsItem("K", 9, 1, 0));

    std::vector<std::string> goods;
    for (const auto& good : list.Goods)
        goods.push_back(good->ToString());
    EXPECT_THAT(goods, ElementsAre("C=coins Q=300 ID=-1", "C=coins Q=200 ID=-1", "C=dice Q=2 ID=4", pack->ToString()));
    EXPECT_EQ(coins, list.Goods[1]) << "the good handed back is the one in the list";
    EXPECT_EQ(rolls, list.Goods[2]);
    // The good keeps the item's code "MR" although its text form calls the kind "dice".
    EXPECT_EQ(rolls->TypeCode, "MR");
    EXPECT_EQ(pack->TypeCode, "K");
    ASSERT_NE(pack->Pack, nullptr) << "a pack can be read and converted like a parsed one";
    EXPECT_EQ(list.ToIMSGoodsList().Packs.size(), 1u);
}

} // namespace
} // namespace zuviva
