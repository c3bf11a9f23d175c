/*
 * Runs the mini-games' REST transport against a real HTTP server on loopback and checks the
 * requests it sends, what its replies write to the model and how failures reach the host. A test
 * sets the answer for a command, starts a call and pumps frames until its task ends, then reads
 * the recorded requests and the model. Replies arrive in real time while the game's code moves on
 * by frames, so the pump waits for the network and then runs a frame. The server answers on a
 * thread of its own, which is why the answers and the records share a mutex. The last test needs
 * no server and gives parsed JSON straight to the readers.
 */
#include "features/minigames/comms/MiniGameRestImpl.h"

#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/features/minigames/MiniGameFixture.h"

#include <mutex>

namespace zuviva {
namespace {

using testing::ElementsAre;

/// The controller over the REST transport, against a mini-game service on loopback that answers each command with
/// the body the test gives it and records what it was sent.
class MiniGameRestImplTest : public MiniGameFixture {
protected:
    // What one request carried; a header that was not sent is recorded as an empty string.
    struct Seen {
        std::string target;
        std::string body;
        std::string digest;
        std::string token;
    };

    // The base class has already started the controller over the socket transport. The second
    // Initialize puts it on REST, and by then the HTTP client is installed and the server is
    // running.
    void SetUp() override {
        MiniGameFixture::SetUp();
        engine::Services::Install(std::make_shared<engine::HttpClient>());
        server.routes.Post(R"(/mg/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            seen.push_back({request.target, request.body, request.get_header_value("Digest"),
                            request.get_header_value("Auth-Token")});
            // The command is the last part of the path: "/mg/minigame/cheats/awardGems" gives
            // "awardGems", so a test names its answers without the folders in front.
            const auto command = request.path.substr(request.path.rfind('/') + 1);
            const auto found = replies.find(command);
            // A command without an answer gets an empty object with a success status, not an HTTP
            // error.
            response.set_content(found == replies.end() ? "{}" : found->second, "application/json");
        });
        server.Start();
        MiniGamesController::Initialize(false, server.Url("/mg"), "0123456789abcdef", {}, {});
        RunFrames(1);
    }
    void TearDown() override {
        // The client goes before the server, so that no kept-alive connection holds the server's thread.
        MiniGamesController::Release();
        RunFrames(1);
        // Installing a null pointer takes the client out of the process-wide services, so the next
        // test does not find this one.
        engine::Services::Install(std::shared_ptr<engine::HttpClient>());
        server.Stop();
        MiniGameFixture::TearDown();
    }

    // Casting to a reference throws if the controller runs over another transport, so a wrong
    // set-up fails here at once.
    MiniGameRestImpl& Rest() { return dynamic_cast<MiniGameRestImpl&>(Controller().Comms()); }

    // Wraps the node under the command's own name, as the transport expects it: Answer("play", X)
    // makes the body {"play":X}.
    void Answer(const std::string& command, const std::string& node) {
        std::lock_guard lock(mutex);
        replies[command] = "{\"" + command + "\":" + node + "}";
    }

    /// Runs frames while the replies come in, until the task has ended.
    bool Finish(const engine::Task<>& task) {
        auto& http = engine::Service<engine::HttpClient>();
        // A task may send a second request once the first is answered, so waiting and running
        // frames alternate. A reply that takes over ten seconds ends the pump with false, and the
        // limit of 100 frames stops a task that never ends.
        for (int frames = 0; frames < 100 && !task.IsDone(); ++frames) {
            if (http.PendingCount() > 0 && !http.AwaitReplies(std::chrono::seconds{10}))
                return false;
            RunFrames(1);
        }
        return task.IsDone();
    }

    // Returns a copy made under the lock, so a test can read it while the server's thread adds
    // more.
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return seen;
    }

    engine::LoopbackHttpServer server;
    std::mutex mutex;
    std::map<std::string, std::string> replies;
    std::vector<Seen> seen;
};

TEST_F(MiniGameRestImplTest, ALobbyPlanReadsItsProgressAtOnceAndTheProgressFillsTheModel) {
    // Jackpot and tier are both filled beforehand because the reply names neither, and the two are
    // treated differently: the jackpot stays and the tier is emptied.
    Model().JackpotGoods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 5000, -1));
    Model().TierGoods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 300, -1));
    // The same end as the reply's "cEn", set before the listener subscribes, so the count stays at
    // zero unless an unchanged value raises the event.
    Model().SetCooldownEndDate(1900000000);
    int coolDowns = 0;
    auto owner = engine::Node::Create("Listener");
    Model().onCoolDownEndChange.Subscribe(*owner, [&coolDowns] { ++coolDowns; });

    Answer("getActivePlan", R"({"sts":"S","bAs":["minigames/game_2"],"iAs":["unused"],"lPh":"minigames/texts_2.json",
        "sDe":1700000000,"eDe":1900000000.0,"pId":12,"tCp":8,"tPe":"L"})");
    Answer("getUserPlanProgress", R"({"sts":"S","pTe":"L","sTe":"I","nSs":5,"tMSr":0,"cSe":1,"sSs":[2,4],
        "cEn":1900000000,"uMb":{"id":"T","quy":3},"mEFt":1,"uGb":{"id":"G","quy":40},"gEFt":30,"rCs":[0,50,90],
        "tRs":5,"pId":12,"sPs":{"gLt":[{"gTe":"C","quy":500,"id":-1}],"rmGs":[[{"gTe":"G","quy":5,"id":-1}]]}})");
    Model().MiniGameLobbyIcon.reset();
    auto task = Rest().GetActivePlans();
    ASSERT_TRUE(Finish(task));
    ASSERT_FALSE(task.IsFailed());

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2U) << "a Lobby plan asks for its progress straight away";
    EXPECT_EQ(requests[0].target, "/mg/minigame/getActivePlan");
    EXPECT_EQ(requests[0].body, "{}");
    EXPECT_EQ(requests[1].target, "/mg/minigame/getUserPlanProgress");
    EXPECT_EQ(requests[1].body, R"({"pTe":"L"})");
    EXPECT_EQ(requests[1].digest, "") << "the mini-game service's requests go unsigned";
    EXPECT_EQ(requests[1].token, "tok-5") << "the host's login token goes with each";

    auto& m = Model();
    EXPECT_EQ(m.assetBundlePath, "minigames/game_2");
    EXPECT_EQ(m.assistantTextPath, "minigames/texts_2.json");
    EXPECT_FALSE(m.MiniGameLobbyIcon) << "an icon list of one names no icon";
    // The reply writes this end date as 1900000000.0; a decimal form of a whole number is
    // accepted.
    EXPECT_EQ(m.EndDate, 1900000000);
    EXPECT_EQ(m.ActivePlan, 12);
    EXPECT_EQ(m.MainCurrencyMaxCapacity, 8);
    EXPECT_EQ(m.Plan, PlanType::Lobby);
    EXPECT_EQ(m.State, "I");
    // The reply's current stage 1 becomes 0, as the model counts from zero, and its highest stage
    // of 0 stays at 0 instead of going to -1. The safe stages are taken over unshifted.
    EXPECT_EQ(m.MaxStageReached, 0);
    EXPECT_EQ(m.CurrentStage, 0);
    EXPECT_THAT(m.SafeStages, ElementsAre(2, 4));
    EXPECT_EQ(coolDowns, 0) << "the same cool-down end raises nothing";
    EXPECT_EQ(m.MainCurrency.balance, 3);
    EXPECT_EQ(m.SecondaryItemCurrency.entryFeeThreshold, 30);
    // The lives left are the number of revive prices, three here, while the total is the reply's
    // own "tRs".
    EXPECT_EQ(m.RevivesLeft, 3);
    EXPECT_EQ(m.RevivesTotal, 5);
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(m.NextStageWonGoods), 500);
    ASSERT_EQ(m.NextStageOtherGoods.size(), 1U);
    EXPECT_TRUE(m.TierGoods.Goods.empty()) << "no tier goods in the reply: the tier has none";
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(m.JackpotGoods), 5000) << "no jackpot in the reply keeps it";
}

TEST_F(MiniGameRestImplTest, AFailedPlayIsReportedAsANetworkErrorThenByItsStatusAndASuccessIsAppliedWhateverItSays) {
    Answer("play", R"({"sts":"F","sTs":4})");
    auto failed = Rest().UserPlay(PlanType::Ticket, UserAction::PLAY_NEXT_STAGE);
    ASSERT_TRUE(Finish(failed));
    ASSERT_TRUE(failed.IsFailed());
    EXPECT_THAT([&failed] { failed.Get(); }, testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
                                                 "Quorvale MiniGame Server returned 'Invalid Game Flow' error")));
    EXPECT_THAT(adapter->networkErrors, ElementsAre("play")) << "the notice comes before the error";
    EXPECT_EQ(Requests().at(0).body, R"({"pTe":"T","aTe":"P"})");
    EXPECT_EQ(Model().State, "P");

    // The status number 4 is the one that meant 'Invalid Game Flow' above, but with "sts" at "S"
    // it is ignored and the play is applied. The balances are plain numbers in this reply, where a
    // progress reply has objects with a "quy".
    Answer("play", R"({"sts":"S","sTs":4,"rLt":1,"gTe":0,"aTe":"G","uMb":1,"uGb":70.0,"sTe":"I","pId":7,
        "sPs":{"gLt":[{"gTe":"C","quy":200,"id":-1}],"rmGs":[]}})");
    auto played = Rest().UserPlay(PlanType::Ticket, UserAction::PAY_WITH_GEMS);
    ASSERT_TRUE(Finish(played));
    EXPECT_FALSE(played.IsFailed());
    EXPECT_EQ(Model().State, "I");
    EXPECT_EQ(Model().SecondaryItemCurrency.balance, 70);
    EXPECT_EQ(Model().RevivesLeft, 1);
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(Model().NextStageWonGoods), 200);
}

TEST_F(MiniGameRestImplTest, AFailedOrRefusedProgressReleasesAWaitingOpeningAndCheatsSayWhatFailed) {
    Answer("getUserPlanProgress", R"({"sts":"F","sTs":1})");
    auto opening = Controller().OpenMiniGamePopup();
    auto& http = engine::Service<engine::HttpClient>();
    for (int frames = 0; frames < 100 && !opening.IsDone(); ++frames) {
        if (http.PendingCount() > 0)
            ASSERT_TRUE(http.AwaitReplies(std::chrono::seconds{10}));
        RunFrames(1);
    }
    EXPECT_TRUE(opening.IsCanceled()) << "the waiter ends rather than waiting for ever";
    EXPECT_THAT(adapter->networkErrors, ElementsAre("getUserPlanProgress"));
    EXPECT_GE(LinesWith("Quorvale MiniGame Server returned 'Plan Does Not Exist' error"), 1U);

    Answer("awardGems", R"({"sts":"F"})");
    Answer("purgeUserPlan", R"({"sts":"S"})");
    // Finish is true for a task that has ended in any way, so a refused cheat passes this line and
    // is told apart by its log line alone.
    ASSERT_TRUE(Finish(Rest().AwardGemsCheat(PlanType::Ticket, 50)));
    ASSERT_TRUE(Finish(Rest().PurgeUserPlanCheat(PlanType::Ticket)));
    EXPECT_EQ(LinesWith("Award gems cheat was Unsuccessful"), 1U);
    EXPECT_EQ(adapter->relogins, 1) << "a purge logs in again";
    const auto requests = Requests();
    // Request 0 was the progress read of the opening, so the cheats are 1 and 2. A purge has no
    // amount and sends a quantity of 0.
    EXPECT_EQ(requests.at(1).target, "/mg/minigame/cheats/awardGems");
    EXPECT_EQ(requests.at(1).body, R"({"pTe":"T","qTy":50})");
    EXPECT_EQ(requests.at(2).body, R"({"pTe":"T","qTy":0})");

    // A reply that is refused ends the waiting opening in the same way.
    adapter->networkErrors.clear();
    // The status says success, but nine stages do not fit the track. The refusal reaches the
    // waiting opening and the host like a failure, and the model keeps its five stages.
    Answer("getUserPlanProgress", R"({"sts":"S","pTe":"T","sTe":"I","nSs":9})");
    auto refused = Controller().OpenMiniGamePopup();
    for (int frames = 0; frames < 100 && !refused.IsDone(); ++frames) {
        if (http.PendingCount() > 0)
            ASSERT_TRUE(http.AwaitReplies(std::chrono::seconds{10}));
        RunFrames(1);
    }
    EXPECT_TRUE(refused.IsCanceled());
    EXPECT_THAT(adapter->networkErrors, ElementsAre("getUserPlanProgress"));
    EXPECT_EQ(LinesWith("A mini-game plan of 9 stages; its track shows 1 to 5"), 1U);
    EXPECT_EQ(Model().StagesAmount, 5);
}

TEST(MiniGameRestReplies, TimesAndBalancesBeyondAWholeNumberReadAsNoneAndTheRestStands) {
    // Found by the fuzzer: such a number was cast to a whole one unchecked.
    const auto plan =
        engine::Json::Parse(R"({"bAs":["b"],"iAs":["a","icon"],"sDe":1.7e22,"eDe":-1e300,"pId":4,"tCp":50,"tPe":"L"})");
    MiniGameModel model;
    EXPECT_EQ(MiniGameRestImpl::ApplyActivePlan(plan, model), "icon");
    // 1.7e22 and -1e300 lie outside the range of a 64-bit integer, and C++ leaves the result of
    // such a cast undefined, so they must be caught before it. Each bad number becomes 0 by
    // itself, and the plan number next to them is still read.
    EXPECT_EQ(model.StartDate, 0);
    EXPECT_EQ(model.EndDate, 0);
    EXPECT_EQ(model.ActivePlan, 4);

    const auto play = engine::Json::Parse(R"({"rLt":1,"aTe":"P","uMb":9e99,"uGb":2,"pId":4})");
    const auto action = MiniGameRestImpl::ReadAction(play);
    EXPECT_EQ(action.MainCurrency, 0);
    EXPECT_EQ(action.SecondaryItemCurrency, 2);
}

} // namespace
} // namespace zuviva
