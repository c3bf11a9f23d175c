/*
 * Checks how lists of goods are read from two inputs, JSON arrays and brace-delimited message
 * blocks, under the two rule sets picked by GoodsGeneration. A test hands literal text to FromJson
 * or FromBlock, gets a QuorvaleGoodsList back and often compares it through Codes, which puts
 * kind, quantity, id and order into one assertion. Details that the strings leave out, such as
 * pack data, filters and expiries, are checked on the goods themselves. Expiries are compared
 * exactly with the engine's time, so they rely on the clock standing still unless a test advances
 * it.
 */
#include "economy/goods/framework/QuorvaleGoodsJsonParser.h"
#include "economy/goods/framework/QuorvaleGoodsParamsParser.h"

#include "engine/json/Json.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using engine::Json;
using ::testing::ElementsAre;

constexpr auto Current = GoodsGeneration::Current;
constexpr auto Older = GoodsGeneration::Older;

class QuorvaleGoodsParserTest : public ModelsFixture {
protected:
    // Without a second argument the current rules apply, and the choice matters: a coins entry
    // with no quantity throws here under Current but reads as quantity 0 under Older.
    static QuorvaleGoodsList FromJson(std::string_view text, GoodsGeneration generation = Current) {
        return QuorvaleGoodsJsonParser::ParseGoodsList(Json::Parse(text), generation);
    }
    /// The goods-list block of a literal such as "{{C,500,-1},{K,1}}".
    static QuorvaleGoodsList FromBlock(std::string_view text, GoodsGeneration generation = Current) {
        // The wrapper adds one outer pair of braces, so "{{C,1}}" becomes "ZZ{{{C,1}}}". The
        // message stays in a named local because the parser reads a block that belongs to it.
        const auto message = Message(std::string("ZZ{") + std::string(text) + "}");
        return QuorvaleGoodsParamsParser::ParseGoodsList(Block(message), generation);
    }
    // The strings carry code, quantity and id alone. Two goods that differ in name, expiry or
    // filter look the same here, so those need checks of their own.
    static std::vector<std::string> Codes(const QuorvaleGoodsList& list) {
        std::vector<std::string> codes;
        for (const auto& good : list.Goods)
            codes.push_back(good->ToString());
        return codes;
    }
};

TEST_F(QuorvaleGoodsParserTest, ReadsEveryKindOfAJsonListInOrder) {
    // The second coins entry shows that a quantity written as text converts. The last entry takes
    // its quantity from the extra data, 10 + 5 = 15, and ignores its own 99.
    const auto list = FromJson(R"([{"gTe":"C","quy":500},{"gTe":"C","quy":"7","id":0},{"gTe":"MR","quy":4,"id":2},)"
                               R"({"gTe":"CT","quy":3,"id":9,"ter":2},{"gTe":"BB","quy":1,"id":4},)"
                               R"({"gTe":"K","quy":1,"id":12,"cQy":5,"cMRy":3,"iJr":1},{"gTe":"E","quy":6},)"
                               R"({"gTe":"AC","id":1,"quy":99,"eDa":{"oc":10,"ac":5}}])");

    // Coins without an id get -1; two coins goods stay two.
    EXPECT_THAT(Codes(list), ElementsAre("C=coins Q=500 ID=-1", "C=coins Q=7 ID=0", "C=dice Q=4 ID=2", "C=bag Q=3 ID=9",
                                         "C= Q=1 ID=4", "C=packJoker3 Q=1 ID=12", "C=gems Q=6 ID=-1",
                                         "C=additionalCoins Q=15 ID=1"));
    // With coins of 500 and 7 in the list, both lookups give the first good, 500, and not the sum
    // of 507.
    EXPECT_EQ(list.GetGood(GoodKind::Coins)->Quantity, 500);
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(list), 500);
    const auto& pack = *list.GetGood(GoodKind::CollectiblePack)->Pack;
    EXPECT_EQ(pack.PackId, 12);
    EXPECT_EQ(pack.AlbumId, 1);
    EXPECT_EQ(pack.NumCardInPack, 5);
    // The "E" good prints as gems but is not of the Gem kind, so the lookup by kind finds nothing
    // while the lookup by code finds it.
    EXPECT_TRUE(list.GetGoodsOfType(GoodKind::Gem).empty());
    EXPECT_EQ(list.GetGoodsOfType("E").size(), 1u);
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(QuorvaleGoodsList(Current)), 0);
}

TEST_F(QuorvaleGoodsParserTest, CurrentJsonRefusesWhatItCannotConvert) {
    // Each text has one fault. In the first, the valid coins entry ahead of it does not help: the
    // whole call throws and no partial list comes back.
    for (const auto* text : {
             R"([{"gTe":"C","quy":1},{"quy":5}])",         // no type code
             R"([{"gTe":"C"}])",                           // simple kinds need a quantity
             R"([{"gTe":"K","id":3}])",                    // so do packs
             R"([{"gTe":"C","quy":3000000000}])",          // 32 bits for simple goods
             R"([{"gTe":"C","quy":1,"id":null}])",         // null is no number
             R"([{"gTe":"G","quy":"many"}])",              // nor is a word
             R"([{"gTe":"X","quy":1,"eDa":5}])",           // extra data must be an object
             R"([{"gTe":"V","quy":1,"dFr":{"gVt":"1"}}])", // variants must be a list
         }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FromJson(text), engine::JsonError);
    }
    // Bags, loot boxes and experience read 64-bit quantities.
    EXPECT_EQ(FromJson(R"([{"gTe":"CT","quy":3000000000}])").Goods[0]->Quantity, 3'000'000'000);
    EXPECT_EQ(FromJson(R"([{"gTe":"LB","quy":3000000000}])").Goods[0]->Quantity, 3'000'000'000);
}

TEST_F(QuorvaleGoodsParserTest, FlagsAndUnknownCodesAddNoGoods) {
    const auto mgap = FromJson(R"([{"gTe":"BM","id":3}])");
    EXPECT_TRUE(mgap.Goods.empty());
    EXPECT_TRUE(mgap.MGAP);
    EXPECT_FALSE(mgap.PurchaseMission);
    const auto mission = FromJson(R"([{"gTe":"BC"}])");
    EXPECT_TRUE(mission.PurchaseMission);

    // An entry that is no object and one with an unknown code are passed over, and reading goes on
    // to the coins behind them. An object with no code at all throws instead.
    const auto rest = FromJson(R"([5,{"gTe":"ZZ","quy":1},{"gTe":"C","quy":10}])");
    EXPECT_THAT(Codes(rest), ElementsAre("C=coins Q=10 ID=-1"));
    EXPECT_FALSE(rest.MGAP || rest.PurchaseMission);
    EXPECT_TRUE(FromJson("[]").Goods.empty());
    // An empty Json value gives no lists and no error, even in the older generation, which refuses
    // a wrongly shaped list.
    EXPECT_TRUE(QuorvaleGoodsJsonParser::ParseMultipleGoodsLists(Json(), Older).empty());
}

TEST_F(QuorvaleGoodsParserTest, JoinsBagsSkinsPacksAndVouchersByTheirOwnRules) {
    // Bags join on id and "ter": 2 + 5 = 7 for 3, while the bag with 4 stays apart. The second
    // skin with id 8 is dropped. The pack goes from 1 to 2 although 5 more were sent, and the
    // voucher from 4 to 5.
    const auto list = FromJson(
        R"([{"gTe":"CT","quy":2,"id":1,"ter":3},{"gTe":"C","quy":1},{"gTe":"CT","quy":5,"id":1,"ter":3},)"
        R"({"gTe":"CT","quy":1,"id":1,"ter":4},{"gTe":"CD","id":8,"cDNe":"Gold"},{"gTe":"CD","id":8,"cDNe":"Other"},)"
        R"({"gTe":"K","quy":1,"id":12,"cMRy":3},{"gTe":"K","quy":5,"id":12,"cMRy":3},)"
        R"({"gTe":"V","quy":4,"vae":100,"vTe":"C"},{"gTe":"V","quy":4,"vae":100,"vTe":"C"}])");

    // The bag keeps its place; packs and vouchers gain one each, not the new quantity.
    EXPECT_THAT(Codes(list), ElementsAre("C=bag Q=7 ID=1", "C=coins Q=1 ID=-1", "C=bag Q=1 ID=1",
                                         "C=cardDeckSkin Q=1 ID=8", "C=pack3 Q=2 ID=12", "C=voucher Q=5 ID=0"));
    EXPECT_EQ(list.Goods[3]->Name, "Gold");

    // Vouchers read a moment apart have different expiries and never stack.
    QuorvaleGoodsList vouchers(Current);
    // This text names no lifetime, yet the expiry still follows the clock at the moment of
    // reading. ParseGoods adds to a list it is given, which lets the clock move between the two
    // reads.
    const auto voucher = Json::Parse(R"({"gTe":"V","quy":1,"vae":100})");
    QuorvaleGoodsJsonParser::ParseGoods(voucher, vouchers);
    clock->Advance(engine::Seconds(1));
    QuorvaleGoodsJsonParser::ParseGoods(voucher, vouchers);
    EXPECT_EQ(vouchers.Goods.size(), 2u);
}

TEST_F(QuorvaleGoodsParserTest, ReadsVoucherIdsExpiriesAndTableFilters) {
    const auto now = engine::Time::Utc();
    const auto list =
        FromJson(R"([{"gTe":"V","id":3,"vId":9,"quy":1,"tLt":60,"vae":500,"vTe":"T",)"
                 R"("dFr":{"iSl":1,"gMe":"fives","min":100,"max":900,"gVt":["1","2"],"gSVt":["a"],"sGVt":["b"]}},)"
                 R"({"gTe":"V","id":4,"quy":1,"tLt":0,"dFr":{"iSl":2,"gVt":["2","1","1"]}}])");
    // This voucher carries both "id" 3 and "vId" 9, and the latter becomes its ID.
    const auto& first = *list.Goods[0];
    EXPECT_EQ(first.ID, 9);
    EXPECT_EQ(first.ExpiryDateTime, now + std::chrono::seconds(60));
    EXPECT_EQ(first.EntryCost, 500);
    EXPECT_EQ(first.VoucherType, "T");
    EXPECT_EQ(first.Filter.GameModeType, "fives");
    EXPECT_TRUE(first.Filter.IsSpecialOnly);
    EXPECT_EQ(first.Filter.MaxBuyIn, 900);
    // Both sub-variant keys are present in the text; the current generation reads "gSVt" and
    // leaves "sGVt" alone.
    EXPECT_THAT(first.Filter.SubVariants, ElementsAre("a"));
    const auto& second = *list.Goods[1];
    EXPECT_EQ(second.ExpiryDateTime, now + std::chrono::years(100));
    // The flag is not a plain test for non-zero: 1 sets it and 2 does not.
    EXPECT_FALSE(second.Filter.IsSpecialOnly);
    // Order and repeats do not count, so ["2","1","1"] compares equal to ["1","2"].
    EXPECT_EQ(second.Filter.Variants, first.Filter.Variants);
    EXPECT_FALSE(second.Filter.GameModeType);

    // The older generation takes "vId" whenever it is set, and its sub-variants from "sGVt".
    const auto older = FromJson(R"([{"gTe":"V","id":3,"vId":2,"quy":1,"dFr":{"sGVt":["b"]}}])", Older);
    EXPECT_EQ(older.Goods[0]->ID, 2);
    EXPECT_THAT(older.Goods[0]->Filter.SubVariants, ElementsAre("b"));
}

TEST_F(QuorvaleGoodsParserTest, ReadsLevelDataOnlyInsideExtraData) {
    // The second entry has "lUp" beside its other keys instead of inside "eDa", and there it is
    // ignored.
    const auto list = FromJson(R"([{"gTe":"X","quy":50,"eDa":{"lUp":true,"bae":40}},{"gTe":"EG","quy":1,"lUp":true}])");
    EXPECT_TRUE(list.Goods[0]->IsLevelUp);
    EXPECT_EQ(list.Goods[0]->NewBalance, 40);
    EXPECT_FALSE(list.Goods[1]->IsLevelUp);
}

TEST_F(QuorvaleGoodsParserTest, ReadsBlocksByPosition) {
    // Fields count by place. The word "abc" is no block and is skipped, coins without an id get 0
    // here where JSON gives -1, and the bag's id is its fourth field. In the pack block 5 is the
    // card count, 3 the rarity, 4 the album, 7 the good's id and the last 1 the joker flag.
    const auto list =
        FromBlock("{abc,{C,10},{C,500,-1},{CT,3,0,9,2},{K,1,5,3,2,4,7,0,0,1},{LB,2,6},{MR,3000000000,1}}");
    EXPECT_THAT(Codes(list), ElementsAre("C=coins Q=10 ID=0", "C=coins Q=500 ID=-1", "C=bag Q=3 ID=9",
                                         "C=packJoker3 Q=1 ID=7", "C=lootbox Q=2 ID=6", "C=dice Q=3000000000 ID=1"));
    const auto& pack = *list.Goods[3]->Pack;
    EXPECT_EQ(pack.NumCardInPack, 5);
    EXPECT_EQ(pack.AlbumId, 4);
    // The 7 went to the good's ID and not into the pack model; a JSON pack of id 12 has 12 in
    // both.
    EXPECT_EQ(pack.PackId, 0);
    EXPECT_TRUE(pack.IsJoker);

    // Block packs keep pack id 0, so only a new pack of id 0 stacks.
    EXPECT_EQ(FromBlock("{{K,1,5,3,0,4,7},{K,1,5,3,0,4,7}}").Goods.size(), 2u);
    // The second block adds one and not its own 9, so 2 + 1 = 3.
    const auto stacked = FromBlock("{{K,2,5,3,0,4,0},{K,9,5,3,0,4,0}}");
    ASSERT_EQ(stacked.Goods.size(), 1u);
    EXPECT_EQ(stacked.Goods[0]->Quantity, 3);
}

TEST_F(QuorvaleGoodsParserTest, ReadsAVoucherFilterFromNestedBlocksOnly) {
    // The second voucher has an empty cost, read as 0, and bare words where the filter's blocks
    // belong, which leave the filter at its defaults.
    const auto list = FromBlock("{{V,1,5,100,{a,b,a},{c},{fives}},{V,1,6,,x,y,z}}");
    const auto& filtered = list.Goods[0]->Filter;
    EXPECT_EQ(list.Goods[0]->EntryCost, 100);
    EXPECT_THAT(filtered.Variants, ElementsAre("a", "b"));
    EXPECT_THAT(filtered.SubVariants, ElementsAre("c"));
    EXPECT_EQ(filtered.GameModeType, "fives");
    EXPECT_EQ(list.Goods[1]->EntryCost, 0);
    EXPECT_EQ(list.Goods[1]->Filter, framework::TableFilterData{});
    EXPECT_EQ(list.Goods[1]->ExpiryDateTime, engine::Time::Utc() + std::chrono::years(100));
}

TEST_F(QuorvaleGoodsParserTest, ABadGoodBlockEndsTheWholeList) {
    // The generation is part of the case because the last two rows fail under the older rules. In
    // the first row two valid coins goods come before the bad block and are lost with it.
    for (const auto& [text, generation] : std::vector<std::pair<std::string_view, GoodsGeneration>>{
             {"{{C,1},{C,2},{EG,1,1}}", Current}, // energy has no block form
             {"{{C,1},{CD,1,1}}", Current},       // nor have skins
             {"{{C}}", Current},                  // the quantity is required
             {"{{C,x}}", Current},                //   and a number
             {"{{K,3000000000}}", Current},       // packs count in 32 bits
             {"{{V,3000000000,1}}", Current},     // so do vouchers
             {"{{V,1}}", Current},                // a voucher needs its id
             {"{{K,1,0,0,0,0,0,0,0,}}", Current}, // an empty joker flag
             {"{{CT,1,2}}", Older},               // bags need id and rarity
             {"{{V,1,2}}", Older},                // older vouchers need their entry cost
         }) {
        SCOPED_TRACE(text);
        EXPECT_ANY_THROW(FromBlock(text, generation));
    }
    // The text of the error is compared whole. FAIL covers a call that returns normally, and an
    // exception of another type is not caught here and fails the test too.
    try {
        FromBlock("{{CD,1,1}}");
        FAIL();
    } catch (const GoodsFormatError& error) {
        EXPECT_STREQ(error.what(), "Currently, card deck is not supported in any socket games.");
    }
}

TEST_F(QuorvaleGoodsParserTest, ReadsSeveralListsFromOneBlock) {
    const auto parse = [&](std::string_view text) {
        const auto message = Message(std::string("ZZ{") + std::string(text) + "}");
        return QuorvaleGoodsParamsParser::ParseMultipleGoodsLists(&Block(message), Current);
    };
    EXPECT_TRUE(QuorvaleGoodsParamsParser::ParseMultipleGoodsLists(nullptr, Current).empty());
    EXPECT_TRUE(parse("{}").empty());
    EXPECT_TRUE(parse("{{}}").empty());
    // A lone empty block gave no list above, but beside other entries it counts as an empty list.
    // The bare "x" adds nothing, which leaves two.
    const auto lists = parse("{{},x,{{C,5}}}");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0].Goods.empty());
    EXPECT_THAT(Codes(lists[1]), ElementsAre("C=coins Q=5 ID=0"));
}

TEST_F(QuorvaleGoodsParserTest, OlderJsonIsLenientAndKnowsElevenCodes) {
    // A missing or unreadable quantity becomes 0 and a missing or empty id -1, where the current
    // rules throw for a bad quantity. The ticket's 7 is 3 + 4 from its extra data, not its own 1.
    const auto list = FromJson(R"([{"quy":5},{"gTe":"C"},{"gTe":"MR","quy":4},{"gTe":"G","quy":"x","id":""},)"
                               R"({"gTe":"T","id":2,"quy":1,"eDa":{"oc":3,"ac":4}},)"
                               R"({"gTe":"CD","id":1,"cDNe":"\"Gold\"","cDASs":{"bue":"\"skins/gold\""}},)"
                               R"({"gTe":"K","quy":3,"id":5,"cMRy":2},{"gTe":"V","quy":1,"tLt":0.5},{"gTe":"BM"}])",
                               Older);
    // No type code and codes of the current generation only are dropped.
    EXPECT_THAT(Codes(list), ElementsAre("C=coins Q=0 ID=-1", "C=gems Q=0 ID=-1", "C=ticket Q=7 ID=2",
                                         "C=cardDeckSkin Q=0 ID=1", "C=pack2 Q=0 ID=5", "C=voucher Q=1 ID=0"));
    // The name and address arrive with quotation marks inside the string, and these are stripped.
    EXPECT_EQ(list.Goods[3]->Name, "Gold");
    EXPECT_EQ(list.Goods[3]->BundleAddress, "skins/gold");
    // An older pack keeps its count in the pack model.
    EXPECT_EQ(list.Goods[4]->Pack->Quantity(), 3);
    // A lifetime of half a second counts as none and gives the hundred-year expiry.
    EXPECT_EQ(list.Goods[5]->ExpiryDateTime, engine::Time::Utc() + std::chrono::years(100));
    EXPECT_TRUE(list.MGAP);

    // Leniency covers values, not shape: a number among the goods throws here, while the current
    // generation skips it.
    EXPECT_THROW(FromJson(R"([{"gTe":"C","quy":1},5])", Older), GoodsFormatError);
    EXPECT_THROW(QuorvaleGoodsJsonParser::ParseMultipleGoodsLists(Json::Parse(R"([[],{}])"), Older), GoodsFormatError);
}

TEST_F(QuorvaleGoodsParserTest, OlderBaseGoodsStackOnCodeAndIdAndMoveToTheEnd) {
    // The coins of 100 and 50 share id 0 and become 150, placed after the gems that stood between
    // them; the coins of id 2 stay separate. The pack model counts 1 + 1 = 2, whatever quantity
    // the second block names.
    const auto list = FromBlock("{{C,100},{G,5},{C,50},{C,7,2},{K,1,5,3,0,4,0},{K,4,5,3,0,4,0}}", Older);
    EXPECT_THAT(Codes(list),
                ElementsAre("C=gems Q=5 ID=0", "C=coins Q=150 ID=0", "C=coins Q=7 ID=2", "C=pack3 Q=0 ID=0"));
    EXPECT_EQ(list.Goods[3]->Pack->Quantity(), 2);
    // The current generation appends them as they come.
    EXPECT_EQ(FromBlock("{{C,100},{C,50}}").Goods.size(), 2u);
}

} // namespace
} // namespace zuviva
