/*
 * Exercises the mini-games' socket transport: requests go out under a two-letter code, and replies
 * come back through a dispatcher whose queue is locked while a handler works. A test calls the
 * transport, hands in the reply as wire text and runs frames so that the waiting request can see
 * its answer. The checks follow three pieces of shared state: the set of codes awaiting a
 * response, the queue's lock and the model. A reply has to leave the first two free whether it is
 * applied, refused or unreadable. Count limits are tested on the REST readers as well, so that
 * both transports accept and refuse the same plans.
 */
#include "features/minigames/comms/MiniGameSocketImpl.h"

#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "features/minigames/comms/MiniGameRestImpl.h"
#include "features/minigames/comms/SocketDataExtensionMethods.h"
#include "tests/features/minigames/MiniGameFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
namespace Ext = SocketDataExtensionMethods;

// Adds nothing to the base, whose SetUp starts the controller with `true`, the choice that gives
// the socket transport Socket() casts to.
class MiniGameSocketImplTest : public MiniGameFixture {};

/// A progress reply of the ticket plan in stage 2 of 5: a box of 500 coins to pick, two other boxes, 300 coins won.
constexpr std::string_view ProgressReply = "NB{0,7,2,I,5,2,2,{3},0,{T,1,1},{G,100,30},{0,50},"
                                           "{{{C,500,-1}},{{{G,10,-1}},{{BF,1,40}}}},{{C,300,-1}},{},{{4,1,0}},7,9}";

TEST(SocketDataExtensionMethodsTest, ConvertsThePlansAndActionsBothWaysAndNamesWhatHasNoNumber) {
    using P = MiniGameModel::PlanType;
    using A = MiniGameModel::UserAction;
    const std::vector<std::pair<P, int>> plans{{P::Collectibles, 0}, {P::Lobby, 1}, {P::Ticket, 2}};
    // Each pair is converted in both directions, so two tables that disagree on a number are
    // caught even if one of them is right.
    for (const auto& [plan, number] : plans) {
        EXPECT_EQ(Ext::AsSocketServerEnum(plan), number);
        EXPECT_EQ(Ext::AsPlanType(number), plan);
    }
    const std::vector<std::pair<A, int>> actions{
        {A::INVALID, -1}, {A::PAY_WITH_TICKETS, 0}, {A::PAY_WITH_GEMS, 1}, {A::PLAY_NEXT_STAGE, 2},
        {A::REVIVE, 3},   {A::COLLECT, 4},          {A::QUIT, 5}};
    for (const auto& [action, number] : actions) {
        EXPECT_EQ(Ext::AsSocketServerEnum(action), number);
        EXPECT_EQ(Ext::AsUserAction(number), action);
    }
    try {
        Ext::AsPlanType(3);
        ADD_FAILURE() << "plan 3 has no type";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Num value 3 has no supported conversion into MiniGame PlanType");
    }
    // 6 is the first number past QUIT, the last action.
    EXPECT_THROW(Ext::AsUserAction(6), std::invalid_argument);
    EXPECT_EQ(Ext::ErrorText(3), "Quorvale MiniGame Server returned 'Insufficient Entry Fee' error");
    EXPECT_EQ(Ext::ErrorText(5), "Quorvale MiniGame Server returned 'Internal Error'");
    EXPECT_EQ(Ext::ErrorText(9), "Quorvale MiniGame Server returned error status 9 which is unfamiliar to the client.");
}

TEST_F(MiniGameSocketImplTest, ARequestOfACodeInFlightIsRefusedAndAReplyFreesTheCode) {
    // The code stays in the awaiting set until its reply comes. The second call therefore sends
    // nothing and only logs, which leaves one message in the list.
    auto first = Socket().GetUserPlanProgress(PlanType::Ticket);
    auto second = Socket().GetUserPlanProgress(PlanType::Ticket);
    EXPECT_TRUE(second.IsDone()) << "the second ends at once, unsent";
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=NB, params=2]"));
    EXPECT_EQ(LinesWith("Trying to invoke command NB when response for this very command has not been received"), 1u);

    Reply(ProgressReply);
    // The reply is handled inside Reply itself, but the request's task moves on with the frames,
    // so its result is checked after them.
    RunFrames(2);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(adapter->networkErrors.empty());
    EXPECT_TRUE(Socket().AwaitingCommandResponse().empty());
    EXPECT_FALSE(adapter->commander.IsLocked());
}

TEST_F(MiniGameSocketImplTest, ARequestMadeOnceItsCodesReplyHasComeIsSentAndWaitsForItsOwnReply) {
    // The lobby's own read of the progress is answered; the player's press comes before that read is judged.
    auto first = Socket().GetUserPlanProgress(PlanType::Ticket);
    Reply(ProgressReply);
    // No frame has run since the reply, so the first task has not yet seen its answer. The code
    // must already be free at this point, or this request would be refused like the one in the
    // test before.
    auto second = Socket().GetUserPlanProgress(PlanType::Ticket);
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=NB, params=2]", "[Message: code=NB, params=2]"));
    EXPECT_EQ(LinesWith("Trying to invoke command NB"), 0u);

    RunFrames(2);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_FALSE(second.IsDone()) << "the first request's answer is not the second's";
    // When the first task finishes it must not remove the code from the set, since the entry now
    // belongs to the second request.
    EXPECT_EQ(Socket().AwaitingCommandResponse().count("NB"), 1u) << "the first leaves the second its code";

    Reply(ProgressReply);
    RunFrames(2);
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_TRUE(adapter->networkErrors.empty());
    EXPECT_TRUE(Socket().AwaitingCommandResponse().empty());
    EXPECT_EQ(LinesWith("has already been handled"), 0u);
}

TEST_F(MiniGameSocketImplTest, AnUnansweredRequestReportsANetworkErrorAndALateReplyDoesNotHoldItsCode) {
    auto request = Socket().UserPlay(PlanType::Ticket, UserAction::PLAY_NEXT_STAGE);
    // The parameters are the plan and then the action, and both happen to be 2: Ticket and
    // PLAY_NEXT_STAGE.
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=NC, params=2,2]"));
    // By 5.1 seconds of frame time the wait for the answer has run out. The task ends and the code
    // is reported to the host as a network error.
    RunFor(5.1);
    EXPECT_TRUE(request.IsDone());
    EXPECT_THAT(adapter->networkErrors, ElementsAre("NC"));

    Model().State = "I";
    // If the late reply were stored as an answer to NC, the next play would be blocked or would
    // take it for its own.
    Reply("NC{0,7,2,2,I,2,1,100,{},{},{},7}");
    EXPECT_TRUE(Socket().AwaitingCommandResponse().empty()) << "an answer nobody waits for is dropped";
    auto again = Socket().UserPlay(PlanType::Ticket, UserAction::PLAY_NEXT_STAGE);
    EXPECT_EQ(adapter->sent.size(), 2u) << "the code was free for the next request";
    Reply("NC{0,7,2,2,I,2,1,100,{},{},{},7}");
    RunFrames(2);
    EXPECT_TRUE(again.IsSucceeded());
}

TEST_F(MiniGameSocketImplTest, AProgressReplyFillsTheModelWithZeroBasedStagesAndKeepsWhatItsEmptyBlocksLeaveOut) {
    Model().JackpotGoods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 5000, -1));
    Reply(ProgressReply);
    const auto& m = Model();
    EXPECT_EQ(m.State, "I");
    // The reply gives stage 2 for both the current and the highest stage, and the model holds 1
    // for each. The safe stage 3 is stored as it came.
    EXPECT_EQ(m.CurrentStage, 1);
    EXPECT_EQ(m.MaxStageReached, 1);
    EXPECT_THAT(m.SafeStages, ElementsAre(3));
    // The price block {0,50} has two entries, so two lives are left although the reply ends with a
    // total of 9.
    EXPECT_EQ(m.RevivesLeft, 2) << "one revive per price, whatever the total says";
    EXPECT_EQ(m.RevivesTotal, 9);
    EXPECT_EQ(m.SecondaryItemCurrency.entryFeeThreshold, 30);
    ASSERT_EQ(m.NextStageWonGoods.Goods.size(), 1u);
    EXPECT_EQ(m.NextStageWonGoods.Goods[0]->Quantity, 500);
    ASSERT_EQ(m.NextStageOtherGoods.size(), 2u);
    // The second of the other boxes holds the good of kind BF, which is the one recognised as the
    // fail item.
    EXPECT_TRUE(MiniGameGoodsUtilities::IsFakeFailItem(m.NextStageOtherGoods[1]));
    EXPECT_EQ(m.TierGoods.Goods.size(), 1u);
    EXPECT_EQ(m.JackpotGoods.Goods.size(), 1u) << "an empty jackpot block keeps the jackpot";
    ASSERT_EQ(m.Assistant.size(), 1u);
    EXPECT_EQ(m.Assistant[0].sentenceId, "4");

    // Empty blocks do not all mean the same: the boxes and the jackpot stay as they were, while
    // the tier's goods and the revive prices are cleared. With no prices left, no lives are left.
    Reply("NB{0,7,2,I,5,1,1,{},0,{T,1,1},{G,100,30},{},{},{},{},{},7,2}");
    EXPECT_EQ(Model().CurrentStage, 0);
    EXPECT_EQ(Model().NextStageWonGoods.Goods.size(), 1u) << "an empty prizes block keeps the boxes";
    EXPECT_TRUE(Model().TierGoods.Goods.empty()) << "an empty tier block empties the tier";
    EXPECT_EQ(Model().RevivesLeft, 0);
}

TEST_F(MiniGameSocketImplTest, CountsBeyondWhatTheScreenLaysOutAreRefusedByBothReadersAndLeaveTheModelAsItWas) {
    // The screen's track has five stages, its top bar three lives and its row three boxes.
    struct Case {
        // The safe stages and revive prices are kept as comma-separated text because the same text
        // fits into the braces of the wire form and the brackets of the JSON. An empty error marks
        // a case that must be accepted.
        int stages;
        std::string safe;
        std::string revives;
        int others;
        std::string error;
    };
    // The cases sit on both sides of each limit: 1 and 5 stages pass where 0 and 6 fail, three
    // prices pass where four fail, and two other boxes pass where three fail, since the picked box
    // takes one of the three places. The safe stages "1,2,2" count as three although one is
    // repeated.
    const std::vector<Case> cases{
        {1, "1", "", 0, ""},
        {5, "1,2,3,4,5", "0,50,90", 2, ""},
        {0, "", "", 0, "A mini-game plan of 0 stages; its track shows 1 to 5"},
        {6, "", "", 0, "A mini-game plan of 6 stages; its track shows 1 to 5"},
        {-1, "", "", 0, "A mini-game plan of -1 stages; its track shows 1 to 5"},
        {2000000000, "", "", 0, "A mini-game plan of 2000000000 stages; its track shows 1 to 5"},
        {2, "1,2,2", "", 0, "A mini-game plan of 2 stages with 3 safe ones"},
        {5, "", "0,50,90,120", 0, "A mini-game plan of 4 revive prices; at most 3 lives are shown"},
        {5, "", "", 3, "A mini-game stage of 3 boxes besides the picked one; a row holds 3 in all"},
    };
    // Joins `count` copies with the comma between them: "a" three times gives "a,a,a", and a count
    // of 0 gives an empty string.
    const auto repeat = [](std::string_view item, int count, std::string_view comma) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i > 0 ? std::string(comma) : std::string()) + std::string(item);
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stages);
        SCOPED_TRACE(c.error);
        // An accepted case has changed the shared model, so each case starts again from five
        // stages and state "P".
        ResetModel();
        // This text goes in as an argument of fmt::format, where braces are not escapes, so both
        // pairs reach the wire: the inner one is the good and the outer one the box.
        const auto others = repeat("{{G,10,-1}}", c.others, ",");
        // The log keeps growing over the cases, so a refusal is checked as one line more than
        // before.
        const auto before = LinesWith(c.error);
        // In the format text a doubled brace stands for a single one. The first case becomes
        // NB{0,7,2,I,1,1,1,{1},0,{T,1,1},{G,100,30},{},{{{C,500,-1}},{}},{},{},{},7,9}.
        Reply(fmt::format("NB{{0,7,2,I,{},1,1,{{{}}},0,{{T,1,1}},{{G,100,30}},{{{}}},{{{{{{C,500,-1}}}},{{{}}}}},{{}},"
                          "{{}},{{}},7,9}}",
                          c.stages, c.safe, c.revives, others));
        // The same plan in the REST form, built from the same fields, so that the two models can
        // be compared directly.
        const auto rest = engine::Json::Parse(fmt::format(
            R"({{"pTe":"T","sTe":"I","nSs":{},"sSs":[{}],"rCs":[{}],"sPs":{{"gLt":[{{"gTe":"C","quy":500,"id":-1}}],)"
            R"("rmGs":[{}]}}}})",
            c.stages, c.safe, c.revives, repeat(R"([{"gTe":"G","quy":10,"id":-1}])", c.others, ",")));
        MiniGameModel restModel;
        // Both values differ from what the reply carries in the refused cases, so a reader that
        // wrote part of the plan before refusing it would be noticed.
        restModel.StagesAmount = 5;
        restModel.State = "P";
        if (c.error.empty()) {
            EXPECT_EQ(Model().StagesAmount, c.stages);
            EXPECT_EQ(Model().State, "I");
            EXPECT_EQ(Model().NextStageOtherGoods.size(), static_cast<std::size_t>(c.others));
            MiniGameRestImpl::ApplyProgress(rest, restModel);
            EXPECT_EQ(restModel.StagesAmount, c.stages);
            EXPECT_EQ(restModel.SafeStages, Model().SafeStages);
            EXPECT_EQ(restModel.ReviveCostList, Model().ReviveCostList);
            EXPECT_EQ(restModel.NextStageOtherGoods.size(), static_cast<std::size_t>(c.others));
            continue;
        }
        // Through the dispatcher a refusal shows up as a log line, whereas the REST reader called
        // directly further down throws the same text.
        EXPECT_EQ(LinesWith(c.error), before + 1);
        EXPECT_FALSE(adapter->commander.IsLocked());
        EXPECT_EQ(Model().StagesAmount, 5);
        EXPECT_EQ(Model().State, "P");
        EXPECT_TRUE(Model().SafeStages.empty());
        EXPECT_THAT(Model().ReviveCostList, ElementsAre(0, 50));
        EXPECT_TRUE(Model().NextStageWonGoods.Goods.empty());
        EXPECT_THAT([&] { MiniGameRestImpl::ApplyProgress(rest, restModel); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(c.error)));
        EXPECT_EQ(restModel.StagesAmount, 5);
        EXPECT_EQ(restModel.State, "P");
        // The reply names the ticket plan, so a plan type still at its initial value shows that
        // the counts are checked before anything is written.
        EXPECT_EQ(restModel.Plan, PlanType::Collectibles);
    }

    // A play reply's boxes are held to the same row.
    for (const int count : {2, 3}) {
        const std::string error = "A mini-game stage of 3 boxes besides the picked one; a row holds 3 in all";
        const auto before = LinesWith(error);
        Reply(fmt::format("NC{{0,7,2,2,I,2,1,100,{{}},{{{{{{C,500,-1}}}},{{{}}}}},{{}},7}}",
                          repeat("{{G,10,-1}}", count, ",")));
        // Two other boxes fill the row and add no line; a third adds exactly one.
        EXPECT_EQ(LinesWith(error), before + (count > 2 ? 1 : 0)) << count;
        const auto play = engine::Json::Parse(
            fmt::format(R"({{"aTe":"P","sTe":"I","sPs":{{"gLt":[{{"gTe":"C","quy":500,"id":-1}}],"rmGs":[{}]}}}})",
                        repeat(R"([{"gTe":"G","quy":10,"id":-1}])", count, ",")));
        if (count > 2)
            EXPECT_THAT([&] { (void)MiniGameRestImpl::ReadAction(play); },
                        testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(error)));
        else
            EXPECT_EQ(MiniGameRestImpl::ReadAction(play).OtherGoods.size(), 2u);
    }
}

TEST_F(MiniGameSocketImplTest, AnUnreadableOrFailedReplyFreesTheQueueAndAnswersFalse) {
    struct Case {
        std::string reply;
        std::string error;
    };
    // Two ways to fail for each code: a number that cannot be converted while the reply is being
    // read, and a status other than 0, after which the reply carries nothing more.
    const std::vector<Case> cases{
        {"NB{0,7,9}", "Num value 9 has no supported conversion into MiniGame PlanType"},
        {"NB{4}", "Quorvale MiniGame Server returned 'Invalid Game Flow' error"},
        {"NC{0,7,2,6,I,0,1,1,{},{},{},7}", "Num value 6 has no supported conversion into a UserAction"},
        {"NC{3}", "Quorvale MiniGame Server returned 'Insufficient Entry Fee' error"},
    };
    for (const auto& c : cases) {
        adapter->networkErrors.clear();
        // The reply's first two letters choose the request to make, and the same two letters are
        // the code the host must be told about.
        auto request = c.reply.starts_with("NB") ? Socket().GetUserPlanProgress(PlanType::Ticket)
                                                 : Socket().UserPlay(PlanType::Ticket, UserAction::PAY_WITH_GEMS);
        Reply(c.reply);
        RunFrames(2);
        EXPECT_TRUE(request.IsDone()) << c.reply;
        EXPECT_FALSE(adapter->commander.IsLocked()) << c.reply;
        EXPECT_THAT(adapter->networkErrors, ElementsAre(c.reply.substr(0, 2))) << c.reply;
        EXPECT_GE(LinesWith(c.error), 1u) << c.reply;
    }
}

TEST_F(MiniGameSocketImplTest, TheActivePlanReplyWritesThePlanAndAnEmptyPathBlockFailsWithItsIndex) {
    int told = 0;
    Controller().activePlansReceived = [&told] { ++told; };
    // The path block holds the text file, the bundle and the icon, counted from 0, so index 2 is
    // the empty icon block. No request is waiting for this reply, and its failure still has to
    // give the lock back.
    Reply("NA{0,{1,9,100,200,{texts.json,{bundle},{}},6,0}}");
    EXPECT_EQ(told, 0);
    EXPECT_GE(LinesWith("Composite Params at index 2 are empty"), 1u);
    EXPECT_FALSE(adapter->commander.IsLocked());

    auto request = Socket().GetActivePlans();
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=NA, params=]"));
    // The same fault with a request waiting: the request has to end too, and the host hears of it
    // under the code NA.
    Reply("NA{0,{2,9,100,200,{texts.json,{bundle},{}},6,0}}");
    RunFrames(2);
    EXPECT_THAT(adapter->networkErrors, ElementsAre("NA"));
    // Here the icon block is left out altogether instead of being empty, which is logged in
    // different words.
    Reply("NA{0,{2,9,100,200,{texts.json,{bundle}},6,0}}");
    EXPECT_GE(LinesWith("Could not fine composite params in CDN data at index 2"), 1u);
    EXPECT_EQ(Model().Plan, PlanType::Ticket);
    // None of the three replies had an icon path, yet the plan number, dates, capacity and the two
    // paths before the icon are in the model: a missing icon does not undo the rest.
    EXPECT_EQ(Model().ActivePlan, 9);
    EXPECT_EQ(Model().EndDate, 200);
    EXPECT_EQ(Model().MainCurrencyMaxCapacity, 6);
    EXPECT_EQ(Model().assistantTextPath, "texts.json");
    EXPECT_EQ(Model().assetBundlePath, "bundle");
}

TEST_F(MiniGameSocketImplTest, AnActivePlanReplyThatOutlastsItsLockLeavesTheNextHoldersLockAlone) {
    // The icon's download needs an HTTP client, which this fixture does not install by itself. It
    // is taken out again at the end of the test.
    engine::Services::Install(std::make_shared<engine::HttpClient>());
    auto& http = engine::Service<engine::HttpClient>();
    int told = 0;
    Controller().activePlansReceived = [&told] { ++told; };
    Reply("NA{0,{1,9,100,200,{texts.json,{bundle},{icon.png}},6,0}}");
    ASSERT_TRUE(adapter->commander.IsLocked()) << "the icon's download holds the queue";
    // As the dispatcher's time-out or a lost connection frees it, and another handler takes it.
    adapter->commander.Reset();
    // The queue now has a new holder while the reply of before is still waiting for its icon.
    CommandLock other = adapter->commander.Hold();
    for (int frame = 0; frame < 100 && told == 0; ++frame) {
        if (http.PendingCount() > 0)
            ASSERT_TRUE(http.AwaitReplies(std::chrono::seconds{10}));
        RunFrames(1);
    }
    ASSERT_EQ(told, 1) << "the reply ran to its end";
    // The reply gives up its lock when it ends. That must not free the queue, since its own hold
    // ended with the Reset and the present one belongs to `other`.
    EXPECT_TRUE(other.IsHeld());
    EXPECT_TRUE(adapter->commander.IsLocked());
    other.Release();
    EXPECT_FALSE(adapter->commander.IsLocked());
    engine::Services::Install(std::shared_ptr<engine::HttpClient>());
}

TEST_F(MiniGameSocketImplTest, ACheatClosesTheGameOrAfterAPurgeLogsInAgain) {
    auto gems = Socket().AwardGemsCheat(PlanType::Ticket, 40);
    // The parameters are the cheat, the plan and the amount. The purge further down sends "0,1",
    // cheat 0 on the Lobby plan, and has no amount.
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=X4, params=2,2,40]"));
    Reply("X4{0}");
    RunFrames(2);
    // Gems alone do not log the player in again, so the single login counted later comes from the
    // purge.
    EXPECT_EQ(adapter->relogins, 0);
    auto purge = Socket().PurgeUserPlanCheat(PlanType::Lobby);
    EXPECT_EQ(adapter->sent.back(), "[Message: code=X4, params=0,1]");
    Reply("X4{0}");
    RunFrames(2);
    EXPECT_EQ(adapter->relogins, 1);
    auto refused = Socket().SkipStagesCheat(PlanType::Ticket, 3);
    Reply("X4{2}");
    RunFrames(2);
    EXPECT_EQ(LinesWith("MiniGame cheat command failed, server returned status 2"), 1u);
    // Status 2 is a refusal, so the cheat's code is reported. It is the one entry in the list,
    // which shows that the two accepted cheats reported nothing.
    EXPECT_THAT(adapter->networkErrors, ElementsAre("X4"));
}

} // namespace
} // namespace zuviva
