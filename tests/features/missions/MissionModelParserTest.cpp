/*
 * Feeds the mission parser literal JSON in the server's short keys and checks the records that
 * come out. The parser is the adapter's own, so what ParseMissions and the two prize collection
 * calls read lands in Store(), which the tests then query, while ParseGoodsList and
 * GetMissionUpdateData hand their result back. Each test starts from the adapter that the fixture
 * has just reset and initialized. Within a test the calls build on one another, since a later
 * parse replaces or keeps what an earlier one stored.
 */
#include "features/missions/models/MissionModelParser.h"

#include "MissionFixture.h"
#include "common/data/GZipCompressor.h"
#include "comms/codec/Param.h"
#include "engine/time/Time.h"

namespace zuviva::missions {
namespace {

using engine::Json;
using testing::ElementsAre;

class MissionModelParserTest : public MissionFixture {
protected:
    // Asked of the adapter at each call and not kept, since the fixture resets and initializes the
    // adapter around each test.
    MissionModelParser& Parser() { return *MissionAdapter::Parser(); }

    /// A player block whose item `index` is the mission block {text}, or empty.
    static CompositeParam PlayerData(int index, std::optional<std::string> text) {
        // Items are found by position: 1001 takes place 0 and the loop fills places 1 to index - 1
        // with empty strings, so the block pushed last sits at `index`. For 13 that is 1001,
        // twelve empty strings, then the missions.
        CompositeParam block;
        block.AddValueParam(1001);
        for (int i = 1; i < index; ++i)
            block.AddValueParam("");
        auto missions = std::make_shared<CompositeParam>();
        // Without a text the item is still there, as a block with no params. That is not the same
        // as an index past the end, and the parser must tell the two apart.
        if (text)
            missions->AddValueParam(*text);
        block.Params().push_back(missions);
        return block;
    }
};

TEST_F(MissionModelParserTest, ReadsAMissionWithItsChallengesAndTheirRules) {
    const auto missions = Json::Parse(R"([{"eDIl": 90.9, "mSs": "I", "mId": 812, "mTe": 5, "cCId": 2,
        "gLt": [{"gTe": "C", "quy": 10000}, {"gTe": "G", "quy": 3}, {"gTe": "G", "quy": 2}],
        "chs": [{"cSs": "A", "thd": [3], "bet": 500, "bOr": "N", "oId": 1, "uCPs": 3, "tId": 2, "cBr": "S"},
                {"cSs": "I", "thd": [2, 100], "gTIs": [7, 9], "bet": 1000, "bOr": "M", "oId": 2, "uCPs": 1, "tId": 5},
                {"cSs": "L", "thd": [5], "bet": 500, "bOr": "X", "oId": 3, "uCPs": 7, "tId": 99},
                {"cSs": "c", "oId": 4, "uCPs": 7}]}])");
    const auto before = engine::Time::Utc();
    ASSERT_TRUE(Parser().ParseMissions(missions));

    const auto mission = Store().GetMission(MissionType::Play);
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->ID, 812);
    EXPECT_EQ(mission->Status, MissionStatus::Active);
    // The 90.9 seconds left are cut to whole seconds, not rounded: 91 would fail here.
    EXPECT_EQ(mission->EndDate - before, std::chrono::seconds(90));
    EXPECT_EQ(mission->GoodsList->CoinsValue(), 10000);
    // The two gem entries, 3 and 2, add up to one quantity; the later one does not replace the
    // earlier.
    EXPECT_EQ(mission->GoodsList->Gems.quantity, 5);
    // The cCId of 2 leads to the list's second entry, so it counts from one while the vector
    // counts from zero.
    EXPECT_EQ(mission->GetActiveChallenge(), mission->Challenges[1]);

    const auto& challenges = mission->Challenges;
    ASSERT_EQ(challenges.size(), 4U);
    EXPECT_EQ(challenges[0]->Status, ChallengeStatus::Awarded);
    // N is read as Min and M, on the next challenge, as Max; the two letters are easy to swap.
    EXPECT_EQ(challenges[0]->BOperator, BetOperator::Min);
    EXPECT_TRUE(challenges[0]->IsSuper());
    EXPECT_EQ(challenges[1]->BOperator, BetOperator::Max);
    EXPECT_THAT(challenges[1]->GameTableIDs, ElementsAre(7, 9));
    EXPECT_THAT(challenges[1]->Thresholds, ElementsAre(2, 100));
    EXPECT_EQ(challenges[1]->Type, ChallengeType::Win_N_Games_With_M_Points);
    // A locked challenge has not started counting; an unknown operator is exact, an unknown type none.
    EXPECT_EQ(challenges[2]->Progress, 0);
    EXPECT_EQ(challenges[2]->BOperator, BetOperator::Exact);
    EXPECT_EQ(challenges[2]->Type, std::nullopt);
    // Status codes are told apart by case: the small c is unknown and gives Uninitialized, where a
    // capital C means completed in the end-of-match update. Its uCPs of 7 is kept, although the
    // same 7 on the locked challenge became 0.
    EXPECT_EQ(challenges[3]->Status, ChallengeStatus::Uninitialized);
    EXPECT_EQ(challenges[3]->Progress, 7);
    EXPECT_EQ(challenges[3]->BOperator, BetOperator::Exact);
}

TEST_F(MissionModelParserTest, ReplacesTheStoredMissionOfEachTypeAndKeepsTheOthers) {
    ASSERT_TRUE(Parser().ParseMissions(Json::Parse(R"([{"mId": 1, "mTe": 5}, {"mId": 2, "mTe": 1}])")));
    // Type 5 is named again, so mission 3 takes the place of mission 1, and the daily mission 2
    // stays because this list does not mention its type. The empty object adds no mission and does
    // not make the parse fail.
    ASSERT_TRUE(Parser().ParseMissions(Json::Parse(R"([{"mId": 3, "mTe": 5, "mSs": "C"}, {}])")));
    ASSERT_EQ(Store().Missions.size(), 2U);
    EXPECT_EQ(Store().GetMission(MissionType::Play)->ID, 3);
    EXPECT_EQ(Store().GetMission(MissionType::Play)->Status, MissionStatus::Completed);
    EXPECT_EQ(Store().GetMission(MissionType::Daily)->ID, 2);

    // A list with nothing in it is reported as an error and gives false, but it must not clear the
    // store: mission 3 is still there after both rounds.
    for (const char* none : {"[]", "null"}) {
        EXPECT_FALSE(Parser().ParseMissions(Json::Parse(none))) << none;
        EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("[Missions are not configured]")));
    }
    EXPECT_EQ(Store().GetMission(MissionType::Play)->ID, 3);
}

TEST_F(MissionModelParserTest, GoodsTakeTheirDisplayOrderAndDropWhatMissionsDoNotPay) {
    const auto goods =
        Json::Parse(R"([{"gTe": "C", "quy": 500.7, "far": 1.5}, {"gTe": "K", "quy": 1, "eDe": 1767225599},
        {"gTe": "V", "vId": "v1", "quy": 3, "tLt": 0, "vae": 100, "iSl": 1}, {"gTe": "CB", "id": 4, "quy": 2},
        {"gTe": "BF"}, {"gTe": "BM", "id": 9}, {"gTe": "ZZ", "id": 1, "quy": 1}, {"quy": 1}])");
    const auto list = Parser().ParseGoodsList(goods, "ParseChallenge");
    ASSERT_EQ(list->Coins.size(), 1U);
    // Quantities are whole numbers, cut and not rounded: 500.7 coins become 500.
    EXPECT_EQ(list->Coins[0].quantity, 500);
    // The display order is the good's place in the JSON array: coins 0, pack 1, voucher 2, booster
    // 3.
    EXPECT_EQ(list->Coins[0].displayOrder, 0);
    EXPECT_THAT(list->Factors, ElementsAre(1.5F));
    ASSERT_EQ(list->Packs.size(), 1U);
    EXPECT_EQ(list->Packs[0]->displayOrder, 1);
    // The end date is whole seconds; a float would have moved it by a minute.
    EXPECT_EQ(list->Packs[0]->endDate, 1767225599);
    ASSERT_EQ(list->Vouchers.size(), 1U);
    EXPECT_EQ(list->Vouchers[0]->displayOrder, 2);
    // A quantity of 3 makes three separate vouchers under one entry.
    EXPECT_EQ(list->Vouchers[0]->Vouchers().size(), 3U);
    // A tLt of 0 does not mean expired: the voucher gets an end so far off that it lies beyond 99
    // years.
    EXPECT_GT(list->Vouchers[0]->Vouchers().front().ExpireTime, engine::Time::Utc() + std::chrono::years(99));
    EXPECT_TRUE(list->Vouchers[0]->Filter->SpecialOnly);
    ASSERT_EQ(list->Boosters.size(), 1U);
    EXPECT_EQ(list->Boosters[0].displayOrder, 3);
    EXPECT_TRUE(list->MGAP);
    // The 9 is the id of the BM entry; the ids of the CB and ZZ entries do not end up here.
    EXPECT_EQ(list->Id, 9);
    // Only the placeholder item: unknown codes and goods without a code are dropped.
    ASSERT_EQ(list->Items.size(), 1U);
    EXPECT_EQ(list->Items[0].type, "BF");

    // The app's own reading of the same goods keeps the unknown code as an item.
    IMSGoodsList appGoods;
    // goods[6] is the ZZ entry that ParseGoodsList has just dropped. ParseGoods reads a single
    // good into a list that the caller owns.
    Parser().ParseGoods(goods[6], appGoods);
    ASSERT_EQ(appGoods.Items.size(), 1U);
    EXPECT_EQ(appGoods.Items[0].type, "ZZ");
}

TEST_F(MissionModelParserTest, RefillsThePrizeListsEvenFromAMissingArray) {
    Parser().ParseMissionGoodsCollection(Json::Parse(R"([{"mId": 5, "mTe": 5, "gLt": [{"gTe": "C", "quy": 9}]}])"));
    // Two entries of one mission stay apart, told from each other by their oId.
    Parser().ParseChallengeGoodsCollection(Json::Parse(R"([{"mId": 5, "oId": 2}, {"mId": 5, "oId": 3}])"));
    ASSERT_EQ(Store().MissionGoodsCollection.size(), 1U);
    EXPECT_EQ(Store().MissionGoodsCollection[0].GoodsList->CoinsValue(), 9);
    EXPECT_EQ(Store().MissionGoodsCollection[0].Type, MissionType::Play);
    ASSERT_EQ(Store().ChallengesGoodsCollection.size(), 2U);
    EXPECT_EQ(Store().ChallengesGoodsCollection[1].ChallengeOrder, 3);

    // The collections are refilled, not added to. A default Json, as for a member that is absent,
    // and an empty array must both clear them, or the prizes of an earlier answer would stay.
    Parser().ParseMissionGoodsCollection(Json());
    Parser().ParseChallengeGoodsCollection(Json::Array());
    EXPECT_TRUE(Store().MissionGoodsCollection.empty());
    EXPECT_TRUE(Store().ChallengesGoodsCollection.empty());
}

TEST_F(MissionModelParserTest, ReadsTheEndOfMatchUpdatePackedOrPlainAndAnEmptyBlockMarksThePlayMission) {
    // The update calls below are judged by this stored mission: its status must stay Active until
    // the empty block comes, and its progress starts at 1.
    PlayMission(812, {std::make_shared<ChallengeModel>(1, 1, std::vector<int>{3}, ChallengeStatus::InProgress)});
    const std::string json =
        R"({"chs": [{"sts": "C", "uCPs": 3, "mId": 812, "oId": 1, "mSs": "C", "mTe": 5, "rGs": [{"gTe": "C", "quy": 1}]}]})";
    // Both rounds use the same index and the same block shape, so the parser has to tell packed
    // from plain by the text itself.
    for (const std::string& text : {GZipCompressor::CompressString(json), json}) {
        const auto update = Parser().GetMissionUpdateData(PlayerData(13, text), 13);
        ASSERT_TRUE(update);
        ASSERT_EQ(update->missionEndGameDataList.size(), 1U);
        const auto& entry = update->missionEndGameDataList[0];
        EXPECT_EQ(entry.challengeStatus, ChallengeStatus::Completed);
        EXPECT_EQ(entry.challengeProgress, 3);
        EXPECT_EQ(entry.missionId, 812);
        EXPECT_EQ(entry.challengeOrder, 1);
        EXPECT_EQ(entry.missionStatus, MissionStatus::Completed);
        EXPECT_EQ(entry.missionType, MissionType::Play);
        EXPECT_EQ(entry.goodslist->CoinsValue(), 1);
    }
    // Two ways to have no update and leave the mission alone: JSON without a chs member, and index
    // 9 in a block whose last place is 7. The text "x" is not JSON, yet it does not throw, because
    // the item at 7 is not the one asked for.
    EXPECT_FALSE(Parser().GetMissionUpdateData(PlayerData(7, R"({"other": 1})"), 7));
    EXPECT_FALSE(Parser().GetMissionUpdateData(PlayerData(7, "x"), 9));
    EXPECT_EQ(Store().GetMission(MissionType::Play)->Status, MissionStatus::Active);
    // Text that is neither packed nor JSON throws and does not give an empty result, so a caller
    // has to expect both.
    EXPECT_THROW(Parser().GetMissionUpdateData(PlayerData(7, "not json"), 7), engine::JsonError);

    // The item is there but empty: again no update, but this time the stored play mission turns
    // Unknown. Its challenges keep their progress.
    EXPECT_FALSE(Parser().GetMissionUpdateData(PlayerData(7, std::nullopt), 7));
    EXPECT_EQ(Store().GetMission(MissionType::Play)->Status, MissionStatus::Unknown);
    EXPECT_EQ(Store().GetMission(MissionType::Play)->Challenges[0]->Progress, 1);
}

} // namespace
} // namespace zuviva::missions
