/*
 * Feeds short written messages to the feature plan parsers and checks the models they fill, then
 * the builders of test goods and a JSON lookup. Message and Block turn text into the nested blocks
 * the parsers read, and the fixture gathers reported errors in a list. That lets the tests check
 * both the fallback value for bad input and the report that goes with it.
 */
#include "economy/goods/framework/FeaturePlanModels.h"
#include "dormant/economy/goods/framework/JsonTokenExtensions.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"

#include "engine/json/Json.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using FeaturePlanModelsTest = ModelsFixture;

TEST_F(FeaturePlanModelsTest, FillsTheStageOfAnAward) {
    // Progress is balance over threshold, held between 0 and 1: 3/10 gives 0.3, 15/10 gives 1 and
    // -2/10 gives 0. A threshold of 0 counts as complete, which also avoids the division.
    for (const auto& [balance, threshold, expected] :
         std::vector<std::tuple<int, int, float>>{{0, 0, 1.0f}, {15, 10, 1.0f}, {3, 10, 0.3f}, {-2, 10, 0.0f}}) {
        AwardDataModel award;
        award.gameItemsBalance = balance;
        award.stageThreshold = threshold;
        EXPECT_FLOAT_EQ(award.progress(), expected) << balance << "/" << threshold;
    }
}

TEST_F(FeaturePlanModelsTest, ReadsTableRulesOfAPlan) {
    // After the plan id 12 come four rule blocks, each with minimum bet, maximum bet, tables,
    // factor, events and special table type. The later blocks leave parts out or spoil them on
    // purpose.
    const auto message = Message("Q3{0,12,{{100,5000,{3,5},1.5,{{7,99,40},{},x},1},{0,10,{3,},2,{},0},"
                                 "{0,10,{},1,,2},{0,10,{3,x},1}}}");
    const auto plan = BaseFeatureParser::ParseTablePlanConfig(message, "Tollmere");
    EXPECT_EQ(plan.planId, 12);
    ASSERT_EQ(plan.configs.size(), 4u);
    const auto& first = plan.configs[0];
    EXPECT_EQ(first.minBet, 100);
    EXPECT_EQ(first.maxBet, 5000);
    EXPECT_THAT(first.tableList, ElementsAre(3, 5));
    EXPECT_FLOAT_EQ(first.itemsFactor, 1.5f);
    // Of the three event entries, the empty block and the bare "x" are skipped. The one kept takes
    // its event from the first field and its value from the third.
    ASSERT_EQ(first.gameEvents.size(), 1u);
    EXPECT_EQ(first.gameEvents[0].gameEvent, 7);
    EXPECT_EQ(first.gameEvents[0].itemValue, 40);
    EXPECT_EQ(first.specialTableType, SpecialTableType::OnlySpecial);
    // One unreadable table id spoils the whole list: "{3,}" and "{3,x}" both become the single
    // entry -1 and lose the 3. An empty block is different and gives an empty list.
    EXPECT_THAT(plan.configs[1].tableList, ElementsAre(-1));
    EXPECT_EQ(plan.configs[1].specialTableType, SpecialTableType::NonSpecial);
    EXPECT_THAT(plan.configs[2].tableList, IsEmpty());
    EXPECT_EQ(plan.configs[2].specialTableType, SpecialTableType::All);
    EXPECT_THAT(plan.configs[3].tableList, ElementsAre(-1));
    // A missing special table type reads as All, the same as an explicit 2; 1 means OnlySpecial
    // and 0 NonSpecial.
    EXPECT_EQ(plan.configs[3].specialTableType, SpecialTableType::All);

    EXPECT_TRUE(TableConfigDataExtension::HasEvent(first, 7));
    EXPECT_EQ(TableConfigDataExtension::GetEvent(first, 7)->itemValue, 40);
    EXPECT_FALSE(TableConfigDataExtension::GetEvent(first, 8));

    // A plan without its rule block still parses to an empty list but reports an error. The third
    // argument of the next call replaces the default wording of that report.
    const auto empty = BaseFeatureParser::ParseTablePlanConfig(Message("Q3{0,12}"), "Tollmere");
    EXPECT_THAT(empty.configs, IsEmpty());
    BaseFeatureParser::ParseTablePlanConfig(Message("Q3{0,12}"), "TollmereGetLobbyConfigCommand",
                                            "configs are empty comp");
    EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("Tollmere: table configs are empty comp"),
                                    ::testing::EndsWith("TollmereGetLobbyConfigCommand: configs are empty comp")))
        << "the board game's lobby configuration says it in its own words";
    // An unreadable minimum bet throws, whereas an unreadable table list falls back to -1.
    EXPECT_ANY_THROW(TablePlanConfigModel::ParseTableConfiguration(Block(Message("Q3{{{x,1,{},1}}}"))));
}

TEST_F(FeaturePlanModelsTest, ReadsDatesAndAssetPaths) {
    const auto message = Message("Q1{0,100,200,300,400,{{lounge/a,game/b},{icon.png}}}");
    // The numbers are field positions in the message, and -1 marks a date the feature does not
    // have, which then reads as 0.
    const auto dates = BaseFeatureParser::ParseFeatureDates(message, 1, 2, -1, -1);
    EXPECT_EQ(dates.startDate, 100);
    EXPECT_EQ(dates.endDate, 200);
    EXPECT_EQ(dates.previewDate, 0);
    EXPECT_EQ(dates.postviewDate, 0);
    EXPECT_EQ(BaseFeatureParser::ParseFeatureDates(message, 1, 2, 3, 4).postviewDate, 400);

    // Position 9 lies past the end of the message. The failure clears the start date too, although
    // its field holds a readable 100, and a single error is reported.
    const auto broken = BaseFeatureParser::ParseFeatureDates(message, 1, 9, 3, 4);
    EXPECT_EQ(broken.startDate, 0);
    EXPECT_EQ(errors.size(), 1u);

    // The first inner block holds the lounge and game paths, the second the icon. The button path
    // is absent and stays empty, while a null block gives no paths at all.
    const auto paths = BaseFeatureParser::ParseAssetPaths(&Block(message, 5));
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->loungePath, "lounge/a");
    EXPECT_EQ(paths->ingamePath, "game/b");
    EXPECT_EQ(paths->iconImagePath, "icon.png");
    EXPECT_EQ(paths->buttonImagePath, "");
    EXPECT_FALSE(BaseFeatureParser::ParseAssetPaths(nullptr));
}

TEST_F(FeaturePlanModelsTest, BuildsGoodsFromTestEntries) {
    namespace test = QuorvaleTestGoodsExtensions;
    // Eight entries give six goods: the unknown "X" and the empty code are dropped, and both Gems
    // and "E" end up as gems.
    const auto list = QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList({test::Coins(100),
                                                                            test::Gems(3),
                                                                            {"E", 0, 4},
                                                                            {"X", 0, 9},
                                                                            test::Pack(2, 4),
                                                                            test::Voucher(1),
                                                                            test::TollmereRolls(5),
                                                                            {"", 0, 1}});
    std::vector<std::string> texts;
    for (const auto& good : list.Goods)
        texts.push_back(good->ToString());
    EXPECT_THAT(texts, ElementsAre("C=coins Q=100 ID=0", "C=gems Q=3 ID=0", "C=gems Q=4 ID=0", "C=pack5 Q=2 ID=4",
                                   "C=voucher Q=1 ID=0", "C=dice Q=5 ID=0"));
    EXPECT_EQ(list.Goods[3]->Pack->PackId, 4);
    // The entry gives just a quantity, so the entry cost of 500 comes from the builder, and the
    // expiry stays at its default.
    EXPECT_EQ(list.Goods[4]->EntryCost, 500);
    EXPECT_EQ(list.Goods[4]->ExpiryDateTime, VoucherTime{});
    // One list is built per entry, not one list of both.
    EXPECT_EQ(QuorvaleTestGoodsUtils::CreateGoodsListFromTestGoodsList({test::Coins(1), test::Gems(2)}).size(), 2u);

    const auto sample = QuorvaleTestGoodsUtils::GetGoodsList_Test1();
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(sample), 123456);
    EXPECT_EQ(sample.GetGood(GoodKind::CollectiblePack)->Quantity, 2);
}

// The first member of that exact name among the array's objects; none for another name, another case, or no array.
TEST(JsonTokenExtensionsTest, FindsTheFirstChildOfTheKeyAmongTheArraysObjects) {
    // The leading 7 is not an object and must be stepped over. "b" occurs twice, and the 2 of the
    // earlier object is the one to find.
    const auto array = engine::Json::Parse(R"([7, {"b": 2}, {"a": 1, "b": 3}, {"a": 4}])");
    const auto* a = JsonTokenExtensions::GetChildWithKey(array, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AsInt(), 1);
    const auto* b = JsonTokenExtensions::GetChildWithKey(array, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->AsInt(), 2);
    EXPECT_EQ(JsonTokenExtensions::GetChildWithKey(array, "A"), nullptr);
    EXPECT_EQ(JsonTokenExtensions::GetChildWithKey(array, "c"), nullptr);
    // The root is an object here, so nothing is found although it has the key itself.
    EXPECT_EQ(JsonTokenExtensions::GetChildWithKey(engine::Json::Parse(R"({"a": 1})"), "a"), nullptr);
    EXPECT_EQ(JsonTokenExtensions::GetChildWithKey(engine::Json::Parse("[]"), "a"), nullptr);
}

} // namespace
} // namespace zuviva
