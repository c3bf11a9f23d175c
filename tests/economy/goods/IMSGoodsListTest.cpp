/*
 * Checks the sums, derived counts, text forms and headline choice of a goods list, then the packs
 * and voucher groups such a list holds. Most cases build their values in memory and compare the
 * results directly. The voucher cases run on a models fixture, which supplies the vouchers and a
 * clock the test can advance past their expiry.
 */
#include "economy/goods/IMSGoodsList.h"

#include "economy/store/StoreController.h"

#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

// Makes a new pack on each call and leaves its id and card count at their defaults, which is why
// the text form further down shows id 0 and 0 cards.
std::shared_ptr<PackModel> Pack(int maxRarity, bool joker = false) {
    auto pack = std::make_shared<PackModel>();
    pack->MaxRarity = maxRarity;
    pack->IsJoker = joker;
    return pack;
}

TEST(IMSGoodsList, AddsCoinsAndGemsIntoSingleEntriesAndSharesTheRest) {
    IMSGoodsList a;
    a.Coins = {Coins(100, 0), Coins(50, 1)};
    a.Gems.quantity = 3;
    a.TileSkinIds = {5};
    a.Id = 9;
    a.Packs = {Pack(2)};
    a.Factors = {1.5f};
    IMSGoodsList b;
    b.Coins = {Coins(30, 4)};
    b.Gems.quantity = 4;
    b.TileSkinIds = {6};
    b.Id = 11;
    b.MGAP = true;
    b.BC = true;
    b.Packs = {Pack(3)};

    const auto sum = a + b;

    ASSERT_EQ(sum.Coins.size(), 1u);
    // The first coins entry of each side is added, 100 + 30 = 130; the second entry of 50 does not
    // count. Gems add up as 3 + 4 = 7.
    EXPECT_EQ(sum.Coins[0].quantity, 130);
    EXPECT_EQ(sum.Coins[0].displayOrder, 0);
    EXPECT_EQ(sum.GemsValue(), 7);
    // Not everything is carried over: the tile skins of both sides are dropped, the id is the left
    // one's, and of the two flags set on the right MGAP survives while BC does not.
    EXPECT_TRUE(sum.TileSkinIds.empty());
    EXPECT_EQ(sum.Id, 9);
    EXPECT_TRUE(sum.MGAP);
    EXPECT_FALSE(sum.BC);
    ASSERT_EQ(sum.Packs.size(), 2u);
    // These compare shared pointers, so the sum holds the operands' own pack objects, left side
    // first. A change made to a pack through the sum shows in the operand too.
    EXPECT_EQ(sum.Packs[0], a.Packs[0]);
    EXPECT_EQ(sum.Packs[1], b.Packs[0]);
    EXPECT_THAT(sum.Factors, ElementsAre(1.5f));
}

TEST(IMSGoodsList, TellsEachKindItHoldsInItsTextForm) {
    IMSGoodsList empty;
    IMSGoodsList coinsOnly;
    coinsOnly.Coins = {Coins(1000, 0)};
    IMSGoodsList mixed;
    mixed.Coins = {Coins(2500, 0), Coins(10, 1)};
    mixed.Gems.quantity = 25;
    mixed.Packs = {Pack(3, true)};
    mixed.Items = {GoodsItem("MR", 0, 5, 2)};
    mixed.TileSkinIds = {4, 7};
    mixed.MGAP = true;
    mixed.Id = 12;
    // Parts are joined by " | " and kinds that are absent leave no trace. Both coins entries are
    // listed rather than summed, and with MGAP set the id 12 is written as the bonus wheel.
    const std::pair<const IMSGoodsList*, std::string> cases[] = {
        {&empty, "nothing"},
        {&coinsOnly, "Coins: 1000"},
        {&mixed,
         "Coins: 2500, 10 | Gems: 25 | Packs: [Pack id: 0, is joker: true, max rarity: 3, number of cards: 0] | "
         "Items: MR 0 x5 | Tile skins: 4, 7 | Bonus wheel: 12"},
    };
    for (const auto& [goods, text] : cases)
        EXPECT_EQ(goods->ToString(), text);
    // Designated initialisers must follow the order of declaration, so the balance after comes
    // first here although the text prints the balance before first.
    const PurchaseSuccessData purchase{.BalanceAfterPurchase = 3500,
                                       .BalanceBeforePurchase = 1000,
                                       .GoodsFromPurchase = std::make_shared<IMSGoodsList>(coinsOnly)};
    EXPECT_EQ(purchase.ToString(), "Balance Before Purchase: 1000 , Balance After purchase: 3500\nGoods: Coins: 1000");
}

TEST(IMSGoodsList, DerivedCounts) {
    IMSGoodsList goods;
    EXPECT_EQ(goods.CoinsValue(), 0);
    EXPECT_TRUE(goods.IsEmpty());
    EXPECT_EQ(goods.NumberOfViewsNeededForGoodsWithoutCoins(), 0);

    goods.Packs = {Pack(1), Pack(2)};
    goods.Vouchers = {std::make_shared<VouchersGroup>()};
    goods.Boosters.resize(3);
    goods.Items.resize(4);
    goods.Coins.assign(5, Coins(0, 0));
    goods.Gems.quantity = 5;
    // 2 packs + 1 voucher group + 3 boosters = 6. The 4 items and the gems are not part of this
    // count.
    EXPECT_EQ(goods.InventoryCount(), 6);
    // The 5 coins entries come on top, 6 + 5 = 11. Entries are counted, not amounts, as each of
    // them holds 0 coins.
    EXPECT_EQ(goods.InventoryCountWithCoins(), 11);
    EXPECT_EQ(goods.NumberOfViewsNeededForGoodsWithoutCoins(), 3);

    IMSGoodsList gemsAndPacks;
    gemsAndPacks.Gems.quantity = 2;
    gemsAndPacks.Packs = {Pack(1)};
    // IsEmpty does not look at gems or packs, so a true result does not mean that the list holds
    // nothing. The mission check below does notice them.
    EXPECT_TRUE(gemsAndPacks.IsEmpty());
    EXPECT_FALSE(gemsAndPacks.IsMissionOrChallengesGoodsEmpty());

    IMSGoodsList onePack;
    onePack.Packs = {Pack(1)};
    // A negative gem quantity does not count as having gems, so the pack alone makes
    // HasNonCoinsGoods true.
    onePack.Gems.quantity = -1;
    EXPECT_FALSE(onePack.HasGems());
    EXPECT_TRUE(onePack.HasNonCoinsGoods());
}

TEST(IMSGoodsList, ResolvesTheHeadlineGood) {
    struct Case {
        IMSGoodsList goods;
        BigGoodsType type;
        std::string picture;
    };
    // With boards and dice both present the board wins, and the first id, 7, gives the picture.
    IMSGoodsList boards;
    boards.Boards = {7, 9};
    boards.Dice = {3};
    IMSGoodsList dice;
    dice.Dice = {3};
    // A joker of rarity 3 loses to a plain pack of rarity 4, which gives the card picture "4". At
    // equal rarity the joker, listed first here, wins with picture "14", its rarity 4 plus 10.
    IMSGoodsList jokerBelow;
    jokerBelow.Packs = {Pack(3, true), Pack(4)};
    IMSGoodsList jokerAbove;
    jokerAbove.Packs = {Pack(4, true), Pack(4)};
    const std::vector<Case> cases{{boards, BigGoodsType::Board, "7"},
                                  {dice, BigGoodsType::Dice, "3"},
                                  {jokerBelow, BigGoodsType::Card, "4"},
                                  {jokerAbove, BigGoodsType::Joker, "14"},
                                  {IMSGoodsList{}, BigGoodsType::None, "0"}};
    for (const auto& c : cases) {
        const auto [type, picture] = IMSGoodsListExtensions::ResolveBigGoodsType(c.goods);
        EXPECT_EQ(type, c.type) << c.picture;
        EXPECT_EQ(picture, c.picture);
    }
}

TEST(IMSGoodsList, RecognisesPlaceholdersOnlyInFirstPlace) {
    IMSGoodsList goods;
    // An empty list has no first item to look at and must simply answer false.
    EXPECT_FALSE(IMSGoodsListExtensions::IsFakeItem(goods));
    // The placeholder "BF" 41 stands second here and is not recognised; the same item in first
    // place below is.
    goods.Items = {GoodsItem("C", 0, 1, 0), GoodsItem("BF", 41, 1, 1)};
    EXPECT_FALSE(IMSGoodsListExtensions::IsFakeItem(goods));
    goods.Items = {GoodsItem("BF", 41, 1, 0)};
    EXPECT_TRUE(IMSGoodsListExtensions::IsSkipLevelItem(goods));
    EXPECT_FALSE(IMSGoodsListExtensions::IsFakeFailItem(goods));
    EXPECT_FALSE(IMSGoodsListExtensions::IsCollectAllItem(goods));
}

TEST(IMSGoodsList, BuildsTestBundles) {
    // Display orders number the accepted entries: C 0, G 1, K 2, V 3, PR 4. The unknown "X" yields
    // nothing and uses up no number.
    const auto goods = TestGoodsUtils::CreateGoodsFromTestGoodsList(
        {{"C", 0, 500}, {"G", 0, 7}, {"X", 1, 1}, {"K", 4, 2}, {"V", 0, 1000}, {"PR", 3, 12}});
    EXPECT_EQ(goods.CoinsValue(), 500);
    // "G" goes to the mini game currencies with quantity 7, so the gems stay at 0.
    EXPECT_EQ(goods.GemsValue(), 0);
    ASSERT_EQ(goods.MiniGameCurrencies.size(), 1u);
    EXPECT_EQ(goods.MiniGameCurrencies[0].quantity, 7);
    EXPECT_EQ(goods.MiniGameCurrencies[0].displayOrder, 1);
    ASSERT_EQ(goods.Packs.size(), 1u);
    // For a pack the entry's second field is the rarity and the third the quantity; for a voucher
    // the third field is its face value.
    EXPECT_EQ(goods.Packs[0]->MaxRarity, 4);
    EXPECT_EQ(goods.Packs[0]->Quantity(), 2);
    ASSERT_EQ(goods.Vouchers.size(), 1u);
    EXPECT_EQ(goods.Vouchers[0]->VouchersValue(), 1000);
    EXPECT_EQ(goods.Vouchers[0]->displayOrder, 3);
    ASSERT_EQ(goods.Items.size(), 1u);
    EXPECT_EQ(goods.Items[0].displayOrder, 4);
    // This builds one list per entry, and even the unknown "X" gets its own, so the lists line up
    // with the entries.
    EXPECT_EQ(TestGoodsUtils::CreateGoodsListFromTestGoodsList({{"C", 0, 1}, {"X", 0, 1}}).size(), 2u);
}

TEST(PackModel, KeepsItsOwnCountersApartFromTheAlbumsView) {
    PackModel pack;
    pack.numCardInPack = 10;
    pack.SetQuantity(3);
    // The two card counts differ in the case of one letter and are separate fields: the 10 set on
    // the pack leaves the base's count at 0. The quantity is shared by both views.
    const CollectiblesPackModel& seen = pack;
    EXPECT_EQ(seen.NumCardInPack, 0);
    EXPECT_EQ(seen.Quantity(), 3);

    CollectiblesPackModel other;
    other.SetQuantity(9);
    other.PackId = 4;
    // Equal despite quantities of 3 and 9 and a pack id set on one side only, so neither takes
    // part in the comparison.
    EXPECT_TRUE(seen.Equals(other));
    other.IsJoker = true;
    other.MaxRarity = 2;
    EXPECT_FALSE(seen.Equals(other));
    // A joker adds 10 to the picture number, 10 + 2 = 12, and half a step to the rank, 2 + 0.5 =
    // 2.5.
    EXPECT_EQ(other.spriteId(), "12");
    EXPECT_FLOAT_EQ(other.cardRank(), 2.5f);
}

class VouchersGroupTest : public ModelsFixture {};

TEST_F(VouchersGroupTest, HoldsOneFaceValue) {
    VouchersGroup group;
    // -1 stands for no face value yet. The first voucher sets it to 500, and a voucher of 1000 is
    // then refused by an exception that leaves the count at 1.
    EXPECT_EQ(group.VouchersValue(), -1);
    group.AddVoucher(Voucher(500));
    EXPECT_EQ(group.VouchersValue(), 500);
    EXPECT_THROW(group.AddVoucher(Voucher(1000)), VoucherValueError);
    EXPECT_EQ(group.Count(), 1);

    VouchersGroup open;
    // A value of 0 does not bind the group either; the first voucher added replaces it.
    open.SetVouchersValue(0);
    open.AddVoucher(Voucher(1000));
    EXPECT_EQ(open.VouchersValue(), 1000);

    VouchersGroup mixed;
    mixed.AddVoucher(Voucher(1000));
    mixed.AddVoucher(Voucher(1000));
    // Merging groups keeps the same rule, so a group of 1000s cannot enter one that holds a 500.
    EXPECT_THROW(group.AddVouchersGroup(mixed), VoucherValueError);
}

TEST_F(VouchersGroupTest, KeepsVouchersBySoonestExpiry) {
    using namespace std::chrono;
    const auto day = [](int d) { return VoucherTime(sys_days(year(2026) / May / d)); };
    VouchersGroup group;
    // A group without vouchers answers with the current time.
    EXPECT_EQ(group.EarliestExpireTime(), engine::Time::Utc());
    // Added in the order c, a, b, the vouchers end up as a, b, c, so the earliest expiry is that
    // of the first one.
    group.AddVoucher(Voucher("c", day(3), 100));
    group.AddVoucher(Voucher("a", day(1), 100));
    group.AddVoucher(Voucher("b", day(2), 100));
    ASSERT_EQ(group.Count(), 3);
    EXPECT_EQ(group.Vouchers()[0].Id, "a");
    EXPECT_EQ(group.Vouchers()[2].Id, "c");
    EXPECT_EQ(group.EarliestExpireTime(), day(1));

    int updates = 0;
    group.OnVoucherUpdate.Subscribe(owner, [&] { ++updates; });
    // An unknown id yields an empty result and raises no update.
    EXPECT_FALSE(group.RemoveVoucherById("x"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(group.RemoveVoucherById("b")->Id, "b");
    EXPECT_EQ(updates, 1);
    group.RemoveExpiredVouchers();
    EXPECT_EQ(group.Count(), 2) << "May 2026 is after the clock's start";
    // Moves the clock past 3 May, the latest of the expiry days, so the next sweep empties the
    // group.
    clock->Advance(std::chrono::days(200));
    group.RemoveExpiredVouchers();
    EXPECT_EQ(group.Count(), 0);
    // One update came from removing "b"; the two sweeps account for the other two.
    EXPECT_EQ(updates, 3);
}

} // namespace
} // namespace zuviva
