/*
 * Feeds literal JSON and wire blocks to the goods, offer and cashier parsers and checks the models
 * that come out. JSON goes through a BgModelParser object, blocks through its static methods, and
 * goods from both end in an IMSGoodsList, though the two count display places differently. Cashier
 * parsing also depends on two callbacks, one for the current cashier and one for the text of the
 * built-in one, which serve when a message brings nothing usable. Required wire items that are
 * absent throw, while outsized amounts are bounded.
 */
#include "comms/models/parsing/BgModelParser.h"

#include "comms/models/store/WheelForMoneyModel.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using engine::Json;
using ::testing::ElementsAre;

class ModelParserTest : public ModelsFixture {
protected:
    static std::shared_ptr<IMSGoodsList> Goods(BgModelParser& parser, std::string_view array) {
        return parser.ParseGoodList(Json::Parse(array));
    }
    BgModelParser parser;
};

TEST_F(ModelParserTest, SortsJsonGoodsByType) {
    const auto goods = Goods(parser, R"([{"gTe":"C","quy":1500.9,"far":1.5},{"gTe":"G","quy":3},{"gTe":"G","quy":4},
        {"gTe":"BF","id":9,"quy":5},{"gTe":"CB","id":2,"quy":3},{"gTe":"E","quy":8},{"gTe":"B","id":7},
        {"gTe":"I","id":"hat"},{"gTe":"PT","id":4,"quy":1},{"quy":2}])");
    ASSERT_EQ(goods->Coins.size(), 1u);
    // The fraction of 1500.9 is cut off, not rounded up to 1501.
    EXPECT_EQ(goods->CoinsValue(), 1500);
    EXPECT_THAT(goods->Factors, ElementsAre(1.5f));
    EXPECT_EQ(goods->GemsValue(), 7);
    ASSERT_EQ(goods->Items.size(), 3u);
    EXPECT_EQ(goods->Items[0].type, "BF");
    // The entry gives id 9 and quantity 5, but an item of this type takes neither: it gets id 0
    // and quantity 1.
    EXPECT_EQ(goods->Items[0].id, 0);
    EXPECT_EQ(goods->Items[0].quantity, 1);
    EXPECT_EQ(goods->Items[0].displayOrder, 1) << "after the coins; gems take no place";
    EXPECT_EQ(goods->Items[1].type, "PT") << "store goods never show a tile skin";
    // The last entry has no type at all; it is kept as an item with an empty type instead of being
    // dropped.
    EXPECT_EQ(goods->Items[2].type, "");
    ASSERT_EQ(goods->Boosters.size(), 1u);
    EXPECT_EQ(goods->Boosters[0].displayOrder, 1) << "items do not count";
    ASSERT_EQ(goods->MiniGameCurrencies.size(), 1u);
    // The count runs coins 0, booster 1, currency 2. The BF item before the booster reads the
    // count as 1 but does not move it on, which is why both show 1.
    EXPECT_EQ(goods->MiniGameCurrencies[0].displayOrder, 2);
    EXPECT_THAT(goods->Boards, ElementsAre(7));
    EXPECT_THAT(goods->InventoryItems, ElementsAre("hat"));
}

TEST_F(ModelParserTest, TakesTheWheelFlagWithoutAnEntry) {
    const auto goods = Goods(parser, R"([{"gTe":"BM","id":12,"quy":4}])");
    EXPECT_TRUE(goods->MGAP);
    EXPECT_EQ(goods->Id, 12);
    // The entry's id goes to the list itself, and its quantity of 4 adds nothing to the inventory.
    EXPECT_EQ(goods->InventoryCountWithCoins(), 0);
    EXPECT_TRUE(goods->Items.empty());
}

TEST_F(ModelParserTest, ReadsVouchersWithTheirTimeLeft) {
    const auto goods = Goods(parser, R"([{"gTe":"C","quy":10},{"gTe":"V","vId":"v7","vae":500,"quy":2,"tLt":0},
        {"gTe":"V","vId":"v8","vae":100,"quy":1,"tLt":60,"iSl":1},{"gTe":"V","vae":100,"quy":0}])");
    ASSERT_EQ(goods->Vouchers.size(), 3u);
    const auto& lasting = *goods->Vouchers[0];
    // A quantity of 2 becomes two vouchers in one group, and the second carries the same id, v7.
    ASSERT_EQ(lasting.Count(), 2);
    EXPECT_EQ(lasting.Vouchers()[1].Id, "v7");
    // This is the value of one voucher, not the 1000 that the two make together.
    EXPECT_EQ(lasting.VouchersValue(), 500);
    EXPECT_EQ(lasting.displayOrder, 1);
    // A time left of 0 means no limit and is turned into a date 100 years ahead; the 60 of v8 is
    // read as seconds. Both comparisons are exact because the clock does not move.
    EXPECT_EQ(lasting.EarliestExpireTime(), engine::Time::Utc() + std::chrono::years(100));
    EXPECT_FALSE(lasting.Filter->SpecialOnly);
    const auto& minute = *goods->Vouchers[1];
    EXPECT_EQ(minute.EarliestExpireTime(), engine::Time::Utc() + std::chrono::minutes(1));
    EXPECT_TRUE(minute.Filter->SpecialOnly);
    // A quantity of 0 still leaves a group in the list, but an empty one, so code that walks the
    // groups can't count on a first voucher.
    EXPECT_EQ(goods->Vouchers[2]->Count(), 0);
}

TEST_F(ModelParserTest, ReadsPacksWithTheirEndDateToTheSecond) {
    const auto pack =
        parser.ParsePacks(Json::Parse(R"({"quy":2,"cQy":5,"cMRy":4,"qCMRy":1,"iJr":1,"eDe":1767225661})"));
    // The JSON names no album, which reads as -1 and not as 0.
    EXPECT_EQ(pack->AlbumId, -1);
    EXPECT_EQ(pack->Quantity(), 2);
    EXPECT_EQ(pack->NumCardInPack, 5);
    EXPECT_EQ(pack->MaxRarity, 4);
    EXPECT_EQ(pack->MaxRarityNumCards, 1);
    EXPECT_TRUE(pack->IsJoker);
    // The date has to keep its last digits: the nearest float is 1767225600, so a pass through
    // float would lose 61 seconds.
    EXPECT_EQ(pack->endDate, 1767225661);
}

TEST_F(ModelParserTest, PrefersTheListOfGoodsListsInOffers) {
    const auto offer = parser.ParsePODynamicContent(Json::Parse(
        R"({"gSLt":[[{"gTe":"C","quy":5}],[{"gTe":"G","quy":2}]],"gLt":[{"gTe":"C","quy":99}],"cot":4.99,"pMe":30})"));
    // The inner lists of gSLt are merged into one, 5 coins from the first and 2 gems from the
    // second. The 99 coins of gLt are neither added nor used in their place.
    EXPECT_EQ(offer.goods->CoinsValue(), 5);
    EXPECT_EQ(offer.goods->GemsValue(), 2);
    EXPECT_FLOAT_EQ(offer.cost, 4.99f);
    EXPECT_FLOAT_EQ(offer.percentMore, 30);
}

TEST_F(ModelParserTest, ReadsTheSpinOfferOnlyForTwelveSegments) {
    IMSInteractionZone zone;
    // A zone without content gives an empty offer instead of throwing.
    EXPECT_TRUE(parser.ParseSpinPo(zone).IsEmpty());

    // Segment i pays 100 * (i + 1) coins, so the best prize grows with the count: a wheel of 12
    // tops out at 1200.
    auto wheel = [](int count) {
        Json segments = Json::Array();
        for (int i = 0; i < count; ++i)
            segments.Add(Json::Object({{"gTe", "C"}, {"quy", 100 * (i + 1)}}));
        return Json::Object({{"fQy", 2.5}, {"cot", 1.99}, {"gLt", segments}});
    };
    zone.dynamicContent.content = {wheel(11)};
    EXPECT_THROW(parser.ParseSpinPo(zone), std::out_of_range) << "an offer needs its action value";
    zone.action.values = {{"pkg1", "store.pkg1", ""}};
    const auto eleven = parser.ParseSpinPo(zone);
    // With one segment short, the wheel is left out and its largest win stays 0, yet the package
    // id is still read from the action value.
    EXPECT_EQ(eleven.maxWin, 0);
    EXPECT_FALSE(eleven.segments);
    EXPECT_EQ(eleven.internalPackageId, "pkg1");

    zone.dynamicContent.content = {wheel(12)};
    const auto twelve = parser.ParseSpinPo(zone);
    EXPECT_FLOAT_EQ(twelve.maxWin, 1200);
    EXPECT_FLOAT_EQ(twelve.multiplier, 2.5f);
    ASSERT_TRUE(twelve.segments);
    EXPECT_EQ(twelve.segments->size(), 12u);
}

TEST_F(ModelParserTest, ReadsPackageMarksOfBothCashierForms) {
    const auto ims =
        parser.ParseCashierPackage(Json::Parse(R"({"pId":"p1","cot":"4.99","aSd":"store.p1","dit":20,"tag":"B","pMe":15,
                        "aVe":{"vae":"p1","ePId":"store.p1"},"gLt":[{"gTe":"C","quy":5000}]})"));
    // In this form the letter B marks the best value. The MES form below does not know it and uses
    // digits instead: 2 for best value and 1 for most popular.
    EXPECT_TRUE(ims->Best_value);
    EXPECT_FALSE(ims->Most_popular);
    EXPECT_EQ(ims->Price, "4.99");
    EXPECT_EQ(ims->ImsActionValue->externalPackageId, "store.p1");
    EXPECT_EQ(ims->GoodsList->CoinsValue(), 5000);

    const auto mes = Json::Parse(
        R"({"pks":[{"pId":"a","tag":"B","gTe":"C","quy":700},{"pId":"b","tag":"2"},{"pId":"c","tag":"1"}],
            "aPh":"bundles/cashier"})");
    const auto mesCashier = parser.ParseCashierMES(&mes);
    const auto& packages = mesCashier->Cashier_packages;
    EXPECT_FALSE(packages[0]->Best_value);
    // The MES package holds its goods type and quantity directly, with no gLt around them, and
    // they still end up in a goods list.
    EXPECT_EQ(packages[0]->GoodsList->CoinsValue(), 700);
    EXPECT_TRUE(packages[1]->Best_value);
    EXPECT_TRUE(packages[2]->Most_popular);
    EXPECT_EQ(mesCashier->Custom_bundle_path, "bundles/cashier");
    EXPECT_EQ(parser.ParseCashierMES(nullptr), nullptr);
}

class CashierSelectionTest : public ModelsFixture {
protected:
    // Four packages under template Z2 with layout L: the tests tell the fallback from a parsed
    // cashier by these values.
    static constexpr auto DefaultCashier =
        R"({"tId":"Z2","pks":[{"pId":"d1"},{"pId":"d2"},{"pId":"d3"},{"pId":"d4"}],"ste":{"layout":"L"}})";

    // Builds a parser whose callbacks answer with `current` and the built-in text. The pointer is
    // captured by value, so the callback keeps the cashier alive after this call returns.
    BgModelParser Parser(CashierPtr current = nullptr) {
        return BgModelParser({[current] { return current; }, [] { return std::string(DefaultCashier); }});
    }
};

TEST_F(CashierSelectionTest, CompletesTheMarksOfAKnownTemplate) {
    auto parser = Parser();
    const auto json = Json::Parse(R"({"tId":"Z5","pks":[{"pId":"a"},{"pId":"b"},{"pId":"c"}],"oPId":4,
        "trg":{"iEe":1,"cEe":0},"tDa":{"k":1},"ste":{"layout":"X"}})");
    const auto cashier = parser.ParseCashier(&json);
    // Layout takes the template id, while the layout inside ste sets the position: X comes out as
    // Center here, and R and L in the other tests as Right and Left.
    EXPECT_EQ(cashier->Layout, "Z5");
    EXPECT_EQ(cashier->positionLayout, PositionLayout::Center);
    EXPECT_EQ(cashier->Optimum_group, 4);
    EXPECT_TRUE(cashier->TrackImpressions);
    EXPECT_FALSE(cashier->TrackClicks);
    EXPECT_EQ((*cashier->TrackingData)["k"].AsInt(), 1);
    const auto& packages = cashier->Cashier_packages;
    // No package carries a tag, so the marks are given by place: the first is the best value and
    // the third the most popular.
    EXPECT_TRUE(packages[0]->Best_value);
    EXPECT_TRUE(packages[2]->Most_popular);
    EXPECT_FALSE(packages[1]->Best_value || packages[1]->Most_popular);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CashierSelectionTest, SkipsMarksOfMissingPackages) {
    auto parser = Parser();
    const auto json = Json::Parse(R"({"tId":"Z1","pks":[{"pId":"a","tag":"C"}],"ste":{"layout":"R"}})");
    const auto cashier = parser.ParseCashier(&json);
    // With a single package, a mark meant for a later place has nothing to land on and must be
    // passed over without reading past the end of the list.
    ASSERT_EQ(cashier->Cashier_packages.size(), 1u);
    EXPECT_TRUE(cashier->Cashier_packages[0]->Best_value);
    EXPECT_EQ(cashier->positionLayout, PositionLayout::Right);

    const auto empty = Json::Parse(R"({"tId":"Z1"})");
    // A known template without a package list yields an empty cashier, not a failure.
    EXPECT_TRUE(parser.ParseCashier(&empty)->Cashier_packages.empty());
}

TEST_F(CashierSelectionTest, FallsBackToTheBuiltInCashierForAnUnknownTemplate) {
    auto parser = Parser();
    const auto json = Json::Parse(R"({"tId":"Q9","pks":[{"pId":"a"}]})");
    const auto cashier = parser.ParseCashier(&json);
    EXPECT_EQ(cashier->Layout, "Z2");
    EXPECT_EQ(cashier->positionLayout, PositionLayout::Left);
    // The unknown template takes the whole message with it: the one package it brought is dropped,
    // and the four built-in ones appear.
    EXPECT_EQ(cashier->Cashier_packages.size(), 4u);
    EXPECT_THAT(errors, ElementsAre("ParseCashier --> there is no cashier template: Q9, using default cashier"));
}

TEST_F(CashierSelectionTest, KeepsTheCurrentCashierWhenNoneArrives) {
    auto current = std::make_shared<Cashier>();
    // The package matters: it sets this cashier apart from the empty one passed further down,
    // which is not kept.
    current->AddPackage(std::make_shared<CashierItem>());
    EXPECT_EQ(Parser(current).ParseCashier(nullptr), current);
    EXPECT_TRUE(errors.empty());

    // Here the JSON is present but null and the current cashier holds no packages, so the parser
    // turns to the built-in text and reports that once.
    const Json null;
    const auto fallback = Parser(std::make_shared<Cashier>()).ParseCashier(&null);
    EXPECT_EQ(fallback->Layout, "Z2");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("using default embedded cashier"));
}

TEST_F(CashierSelectionTest, BuildsAnOfferOfAnInteractionZone) {
    IMSInteractionZone zone;
    zone.action.id = 31;
    // Index 1 is asked for below, so the content and the action value must both come from the
    // second place; the empty ones at 0 would show up as missing prices and ids.
    zone.dynamicContent.content = {Json::Object(), Json::Parse(R"({"gLt":[{"gTe":"C","quy":800}],"cot":2.5,"cCot":5,
        "pMe":100,"cDit":40})")};
    zone.action.values = {{}, {"offer2", "store.offer2", ""}};
    const auto item = Parser().ParseCashierItem(zone, 1);
    // The costs are numbers in the JSON and text in the item, written without padding: 2.5 and 5,
    // not 2.50 and 5.00.
    EXPECT_EQ(item->Price, "2.5");
    EXPECT_EQ(item->CrossedPrice, "5");
    EXPECT_EQ(item->Percent, 100);
    EXPECT_EQ(item->ActionId, 31);
    EXPECT_EQ(item->CostDiscount, 40);
    EXPECT_EQ(item->Bonus, 0);
    EXPECT_EQ(item->Id, "offer2");
    EXPECT_EQ(item->External_id, "store.offer2");
    EXPECT_EQ(item->GoodsList->CoinsValue(), 800);
    // Index 2 lies past the end of both lists, which throws instead of giving an empty item.
    EXPECT_THROW(Parser().ParseCashierItem(zone, 2), std::out_of_range);
}

TEST_F(ModelParserTest, ReadsGoodsBlocks) {
    const auto coinsAndGems = Message("B4{{{C,100},{G,5},{G,7}}}");
    const auto simple = BgModelParser::ParseGoodsListJavaServer(Block(coinsAndGems));
    ASSERT_EQ(simple->Coins.size(), 1u);
    EXPECT_EQ(simple->Coins[0].quantity, 100);
    EXPECT_EQ(simple->Coins[0].displayOrder, 0);
    EXPECT_EQ(simple->GemsValue(), 12);

    // Item 1 is plain and skipped; the entries after it keep their places in the block.
    const auto mixed = Message("B4{{{E,3},x,{C,5000000000},{K,2},{V,3,77,500,{0,1},{},{cash},gift},{PT,1,9},"
                               "{D,4},{B,6},{CB,2,8},{BF,1,40},{R,5,1},{K,1,5,4,1,3,12,2,1,1,1767225661}}}");
    const auto goods = BgModelParser::ParseGoodsListJavaServer(Block(mixed));
    EXPECT_EQ(goods->CoinsValue(), 5'000'000'000);
    // In a block the display order is the entry's index, here 2, after E at 0 and the plain x at
    // 1. JSON goods use a running count instead, in which gems take no place.
    EXPECT_EQ(goods->Coins[0].displayOrder, 2);
    EXPECT_EQ(goods->MiniGameCurrencies[0].displayOrder, 0);
    ASSERT_EQ(goods->Packs.size(), 2u);
    const auto& plain = static_cast<const PackModel&>(*goods->Packs[0]);
    EXPECT_EQ(plain.displayOrder, 3);
    EXPECT_EQ(plain.Quantity(), 2);
    // {K,2} stops after the quantity. The fields that a longer entry would fill stay at 0, checked
    // here as one sum.
    EXPECT_EQ(plain.NumCardInPack + plain.MaxRarity + plain.AlbumId + plain.PackId + plain.bonuscards, 0);
    EXPECT_FALSE(plain.IsJoker);
    const auto& full = static_cast<const PackModel&>(*goods->Packs[1]);
    // After K come the quantity 1, 5 cards, rarity 4, 1 card of that rarity, album 3, pack 12, 2
    // bonus cards, two ones for the mania bonus and the joker, and the end date. The 2 goes to
    // bonuscards and leaves NumberOfBonusCards at 0.
    EXPECT_EQ(full.NumCardInPack, 5);
    EXPECT_EQ(full.MaxRarity, 4);
    EXPECT_EQ(full.MaxRarityNumCards, 1);
    EXPECT_EQ(full.AlbumId, 3);
    EXPECT_EQ(full.PackId, 12);
    EXPECT_EQ(full.bonuscards, 2);
    EXPECT_EQ(full.NumberOfBonusCards, 0);
    EXPECT_EQ(full.RarityManiaBonus, 1);
    EXPECT_TRUE(full.IsJoker);
    EXPECT_EQ(full.endDate, 1767225661);
    ASSERT_EQ(goods->Vouchers.size(), 1u);
    const auto& vouchers = *goods->Vouchers[0];
    EXPECT_EQ(vouchers.Count(), 3);
    // The third voucher still has the entry's id 77, as text; the copies are not numbered on from
    // it.
    EXPECT_EQ(vouchers.Vouchers()[2].Id, "77");
    EXPECT_EQ(vouchers.VouchersValue(), 500);
    EXPECT_EQ(vouchers.displayOrder, 4);
    EXPECT_GT(vouchers.EarliestExpireTime(), engine::Time::Utc()) << "block vouchers carry no expiry";
    // {PT,1,9} gives the skin id 9 here, whereas a JSON entry of that type became a plain item.
    EXPECT_THAT(goods->TileSkinIds, ElementsAre(9));
    EXPECT_THAT(goods->Dice, ElementsAre(4));
    EXPECT_THAT(goods->Boards, ElementsAre(6));
    ASSERT_EQ(goods->Boosters.size(), 1u);
    // The quantity comes before the id on the wire: {CB,2,8} is two of booster 8.
    EXPECT_EQ(goods->Boosters[0].id, 8);
    EXPECT_EQ(goods->Boosters[0].quantity, 2);
    ASSERT_EQ(goods->Items.size(), 2u);
    EXPECT_TRUE(IMSGoodsListExtensions::IsFakeFailItem(*goods));
    EXPECT_EQ(goods->Items[1].type, "R");
    EXPECT_EQ(goods->Items[1].id, 1);

    // Entry 4 is the V entry, read again on its own to look at its lists. An empty block gives an
    // empty list, not a null one.
    const auto voucher = BgModelParser::DeserializeVoucher(MessageReadExtensions::GetComp(Block(mixed), 4));
    EXPECT_THAT(*voucher.variants, ElementsAre(0, 1));
    EXPECT_TRUE(voucher.subVariants->empty());
    EXPECT_THAT(*voucher.gameModes, ElementsAre("cash"));
    EXPECT_EQ(voucher.description, "gift");
}

TEST_F(ModelParserTest, RefusesGoodsBlocksWithoutRequiredItems) {
    // Four ways to fall short: C has no amount, the amount of G is not a number, CB lacks its id,
    // and V ends before its value.
    for (const auto* text : {"XX{{C}}", "XX{{G,x}}", "XX{{CB,2}}", "XX{{V,1,2}}"}) {
        const auto message = Message(text);
        EXPECT_THROW(BgModelParser::ParseGoodsJavaServer(Block(message), 0), MessageReadError) << text;
    }
}

// Amounts no server means, from the fuzzer: each reads to a bounded value, with an error where something is cut.
TEST_F(ModelParserTest, AmountsBeyondTheirRangeReadAsBoundedValues) {
    // One JSON goods array with the totals it should give. A 0 for coins or vouchers can also mean
    // that no such group was made.
    struct Case {
        const char* json;
        std::int64_t coins, gems;
        int vouchers;
    };
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // 1e300 does not fit 64 bits and reads as 0. One gem amount of 9.2e18 fits, but two make
    // 18.4e18, so the sum stops at the largest value, about 9.22e18, and the negative pair at the
    // smallest. Two billion vouchers are held to MaxCount.
    for (const auto& [json, coins, gems, vouchers] : std::vector<Case>{
             {R"([{"gTe":"C","quy":1e300}])", 0, 0, 0},
             {R"([{"gTe":"G","quy":9.2e18},{"gTe":"G","quy":9.2e18}])", 0, most, 0},
             {R"([{"gTe":"G","quy":-9.2e18},{"gTe":"G","quy":-9.2e18}])", 0, -most - 1, 0},
             {R"([{"gTe":"V","vId":"v","vae":5,"quy":2000000000,"tLt":9e18}])", 0, 0, VouchersGroup::MaxCount},
         }) {
        const auto goods = Goods(parser, json);
        EXPECT_EQ(goods->Coins.empty() ? 0 : goods->CoinsValue(), coins) << json;
        EXPECT_EQ(goods->GemsValue(), gems) << json;
        EXPECT_EQ(goods->Vouchers.empty() ? 0 : goods->Vouchers[0]->Count(), vouchers) << json;
    }
    // Just the voucher case logs; coins and gems are bounded silently. The count is taken before
    // the block below is read, so this line can come from the JSON cases alone.
    EXPECT_EQ(errors.size(), 1u) << "the cut group is reported";
    const auto block = Message("B4{{{G,9223372036854775807},{G,1},{V,20000,7,5,{},{},{},gift}}}");
    const auto fromBlock = BgModelParser::ParseGoodsListJavaServer(Block(block));
    // The first entry already holds the largest value, so adding 1 must leave it there instead of
    // wrapping to a negative sum.
    EXPECT_EQ(fromBlock->GemsValue(), most);
    EXPECT_EQ(fromBlock->Vouchers[0]->Count(), VouchersGroup::MaxCount);
}

TEST_F(ModelParserTest, ReadsListsOfGoodsLists) {
    const auto message = Message("A3{{{{C,10}},7,{{G,2},{C,20}}}}");
    const auto lists = BgModelParser::ParseListOfGoodsListJavaServer(Block(message));
    // The plain 7 between the two lists is skipped and leaves no empty list behind.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->CoinsValue(), 10);
    EXPECT_EQ(lists[1]->CoinsValue(), 20);
    EXPECT_EQ(lists[1]->Coins[0].displayOrder, 1);
}

TEST_F(ModelParserTest, WritesCoinsBack) {
    IMSGoodsList goods;
    // A list without a coins entry is refused, but a coins entry of 0 is written as an empty gLt.
    // Callers have to add the entry even when there is nothing to give.
    EXPECT_THROW(GoodsDeparser::DeparseGoodsList(goods), std::invalid_argument);
    goods.Coins = {Coins(0, 0)};
    EXPECT_EQ(GoodsDeparser::DeparseGoodsList(goods).Dump(), R"({"gLt":[]})");
    goods.Coins = {Coins(5'000'000'000, 0)};
    // Five billion is past 32 bits and has to be written as a whole number, without a fraction or
    // exponent.
    EXPECT_EQ(GoodsDeparser::DeparseGoodsList(goods).Dump(), R"({"gLt":[{"gTe":"C","quy":5000000000}]})");
}

TEST_F(ModelParserTest, ReadsAnAwardedBonus) {
    const auto bonus =
        BonusModelParser::ParseBonusAwarded(Json::Parse(R"({"bTe":1,"cGs":2500,"nSIl":3600,"nSp":2,"gIx":4})"));
    EXPECT_EQ(bonus.type, Bonus::BonusTypes::Hourly);
    // The JSON gives the coins as a bare number, which is wrapped in a goods list. The friends
    // factor is missing from it and reads as 0.
    EXPECT_EQ(bonus.goodsList.CoinsValue(), 2500);
    EXPECT_EQ(bonus.interval, 3600);
    EXPECT_EQ(bonus.nextStep, 2);
    EXPECT_EQ(bonus.goodsIndex, 4);
    EXPECT_EQ(bonus.friendsFactor, 0);
}

TEST_F(ModelParserTest, ReadsGoodsTypes) {
    const GoodsTypeModel types(Json::Parse(R"([{"gTe":"C","quy":500},{"gTe":"X"},{"quy":3},
        {"gTe":"V","vae":100,"quy":1},{"gTe":"V","vae":200,"quy":2},{"gTe":"BM","far":1.5,"eDa":1767225661.5}])"));
    // The unknown X and the entry without a type are dropped here, unlike in ParseGoodList, which
    // keeps an untyped entry as an item.
    EXPECT_THAT(types.coins, ElementsAre(500));
    // The voucher entries are not merged: each makes its own group, in the order given, so the
    // second has the value 200.
    ASSERT_EQ(types.voucherGroups.size(), 2u);
    EXPECT_EQ(types.voucherGroups[1]->VouchersValue(), 200);
    ASSERT_EQ(types.wheelMultiplier.size(), 1u);
    EXPECT_FLOAT_EQ(types.wheelMultiplier[0].factor, 1.5f);
    // The half second has to survive, so the date is compared as a double.
    EXPECT_DOUBLE_EQ(types.wheelMultiplier[0].expiryDate, 1767225661.5);

    const GoodsTypeModel coinsOnly(Json::Parse(R"([{"gTe":"C","quy":500},{"gTe":"X"},{"quy":3}])"));
    EXPECT_THAT(coinsOnly.coins, ElementsAre(500));
    EXPECT_TRUE(coinsOnly.voucherGroups.empty() && coinsOnly.wheelMultiplier.empty());
}

TEST(WheelForMoneyModel, WorksOutTheLargestMultiWheelPrize) {
    const std::vector<MultiWheelSegment> segments{
        {"C", 1000, 1, nullptr}, {"C", 5000, 3, nullptr}, {"C", 2000, 2, nullptr}};
    // The result is neither the largest amount, 5000, nor that amount times its own factor, 15000:
    // the factors of the other segments play a part.
    EXPECT_EQ(WheelForMoneyModel::MaxWinAmount(segments), 7500);
    EXPECT_EQ(WheelForMoneyModel::MaxWinAmount({{"C", 900, 1, nullptr}}), 900) << "no bonus to divide";
    // A factor below 1 must not shrink the prize: 900 stays 900 and does not become 450.
    EXPECT_EQ(WheelForMoneyModel::MaxWinAmount({{"C", 900, 0.5f, nullptr}}), 900) << "nor a negative one";
    EXPECT_EQ(WheelForMoneyModel::MaxWinAmount({}), 0);
}

} // namespace
} // namespace zuviva
