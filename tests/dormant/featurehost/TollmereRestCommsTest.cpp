/*
 * Tests the REST transport: what a command posts, how failures are reported and how JSON replies
 * become models. A fake sender records each post as text and answers with whatever `reply` holds
 * at that moment. The parsers are static, yet a parsed progress also changes the fixture's
 * controller.
 */
#include "dormant/featurehost/TollmereRestComms.h"

#include "tests/features/tollmere/TollmereFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

/// The REST transport over a recording sender that answers every post with the reply it is given.
class TollmereRestCommsTest : public TollmereFixture {
protected:
    // Both callbacks capture the fixture, so the transport must not outlive the test that asked
    // for it.
    TollmereRestComms Comms() {
        return TollmereRestComms(
            [this](std::string command, std::string prefix,
                   engine::Json body) -> engine::Task<std::optional<RestResponse>> {
                posts.push_back(prefix + "/" + command + " " + body.Dump());
                // The answer is passed as a parameter, which copies it into the coroutine's frame.
                // The lambda is a temporary, so anything it captured would be gone when the
                // coroutine resumes. The copy also fixes the answer at posting time.
                return [](std::optional<RestResponse> answer) static -> engine::Task<std::optional<RestResponse>> {
                    co_return answer;
                }(reply);
            },
            [this](const std::string& message) { reported.push_back(message); });
    }

    // Left empty, it stands for a request that got no response.
    std::optional<RestResponse> reply;
    std::vector<std::string> posts;
    std::vector<std::string> reported;
};

TEST_F(TollmereRestCommsTest, ACollectionPostsItsTypeAndAPlanReplyIsPlayedAsAPlanCollection) {
    reply = RestResponse{true, engine::Json::Parse(R"({"sts":"S","jTe":"P","cBe":900,"gLt":[]})")};
    auto comms = Comms();
    comms.SendCollectTierCommand();
    RunFrames(2);
    EXPECT_THAT(posts, ElementsAre(R"(tollmere/collectPrize {"jTe":0})"));
    EXPECT_THAT(reported, testing::IsEmpty());
    // The "P" in the reply selects the plan collection.
    EXPECT_EQ(TollmereRestComms::ParseCollectionModel(reply->node)->collectionType,
              TollmereCollectionModel::eCollectionType::plan);
}

TEST_F(TollmereRestCommsTest, AFailedReplyIsReportedByItsErrorNumberAndReachesNoHandler) {
    reply = RestResponse{false, engine::Json::Parse(R"({"sts":"F","eNr":3})")};
    auto comms = Comms();
    comms.SendCollectTierCommand();
    // The first command already has its copy of the failed reply, so only rollDice gets an empty
    // one.
    reply.reset();
    comms.SendRollDiceCommand();
    RunFrames(2);
    // Error number 3 is turned into its text, while an absent reply has a message of its own. Both
    // name the command.
    EXPECT_THAT(reported,
                ElementsAre("Quorvale Tollmere Server returned 'Insufficient Entry Fee' error for command collectPrize",
                            "Quorvale Tollmere Server response for command rollDice is null."));
    EXPECT_FALSE(controller->activePlan());
}

TEST_F(TollmereRestCommsTest, AProgressSetsTheTutorialAndTheWheelHasOneGoodPerSlice) {
    // An `fSs` of 0 turns the tutorial on and `iMRs` gives its 5 dice; an `fSs` of 1 turns it off
    // again.
    const auto withTutorial = TollmereRestComms::ParsePlanProgress(engine::Json::Parse(
        R"({"fSs":0,"iMRs":5,"sGs":[{"gTe":"C","quy":1,"id":-1},{"gTe":"C","quy":2,"id":-1},{"gTe":"C","quy":3,"id":-1}]})"));
    EXPECT_EQ(withTutorial->spinGoods.size(), 3U);
    ASSERT_TRUE(controller->hasNewPlanFtue());
    EXPECT_EQ(controller->ftueAwardedDice(), 5);
    TollmereRestComms::ParsePlanProgress(engine::Json::Parse(R"({"fSs":1})"));
    EXPECT_FALSE(controller->hasNewPlanFtue());
}

TEST_F(TollmereRestCommsTest, EachTableConfigurationKeepsItsFilterInStep) {
    const auto model = TollmereRestComms::ParseTablePlanConfig(engine::Json::Parse(R"({"pId":4,"iGCn":[
        {"dFr":{"min":100,"max":5000,"iSl":1,"gVt":["classic"],"ftr":1.5},"eGs":[{"eId":-1,"itms":3}]},
        {"eGs":[]}]})"));
    EXPECT_EQ(model->planId, 4);
    // The two lists are read by the same index. The second entry has no `dFr`, so a default filter
    // must fill its place. The factor 1.5 comes from inside the filter's JSON but is stored in the
    // configuration.
    ASSERT_EQ(model->configs.size(), 2U);
    ASSERT_EQ(model->tableFilterData.size(), 2U);
    EXPECT_FLOAT_EQ(model->configs[0].itemsFactor, 1.5f);
    ASSERT_EQ(model->configs[0].gameEvents.size(), 1U);
    EXPECT_EQ(model->configs[0].gameEvents[0].itemValue, 3);
    const auto& filter = model->tableFilterData[0];
    EXPECT_EQ(filter.MinBuyIn, 100);
    EXPECT_EQ(filter.MaxBuyIn, 5000);
    EXPECT_TRUE(filter.IsSpecialOnly);
    EXPECT_THAT(filter.Variants, ElementsAre("classic"));
    EXPECT_EQ(model->tableFilterData[1], framework::TableFilterData{}) << "no filter: no bounds";
}

} // namespace
} // namespace zuviva
