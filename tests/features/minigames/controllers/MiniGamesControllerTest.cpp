/*
 * Runs the mini-games controller against the process-wide model and checks what leaves it:
 * messages recorded by the adapter, HTTP posts to a loopback server, model changes and raised
 * events. A test usually sets balances and the plan type on the model, calls one controller
 * method, then compares the recorded text. Replies are fed in as message text and take effect as
 * frames run, so a Reply is followed by RunFrames. Because the model outlives a single case, the
 * looped tests reset it and clear the recorded messages before each pass.
 */
#include "features/minigames/controllers/MiniGamesController.h"

#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/features/minigames/MiniGameFixture.h"

#include <mutex>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MiniGamesControllerTest : public MiniGameFixture {
protected:
    // Each tuple is kind, quantity, id, in the order the QuorvaleGood constructor takes them. The
    // callers below pass -1 as the id for coins, gems and tickets, and a real id only for the Fake
    // kind.
    static QuorvaleGoodsList Goods(std::vector<std::tuple<GoodKind, std::int64_t, int>> goods) {
        QuorvaleGoodsList list(GoodsGeneration::Older);
        for (const auto& [kind, quantity, id] : goods)
            list.Goods.push_back(std::make_shared<QuorvaleGood>(kind, quantity, id));
        return list;
    }
};

// A part maps its own 0 to 1 range onto its slice of the whole, as (part - 1 + progress) / parts
// with parts counted from 1. Half of part 1 of 2 gives (0 + 0.5) / 2 = 0.25, and part 2 starts at
// (1 + 0) / 2 = 0.5, exactly where part 1 ended, so the bar never jumps back. An empty sink yields
// an empty function, so callers must test the result before calling it.
TEST_F(MiniGamesControllerTest, ProgressSplitGivesEachPartItsShareOfTheWhole) {
    std::vector<float> seen;
    const auto sink = [&seen](float progress) { seen.push_back(progress); };
    const auto first = MiniGamesController::ProgressSplit(sink, 1, 2);
    const auto second = MiniGamesController::ProgressSplit(sink, 2, 2);
    first(0.5f);
    first(1);
    second(0);
    second(1);
    EXPECT_THAT(seen, ElementsAre(0.25f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(MiniGamesController::ProgressSplit({}, 1, 2)) << "without a loading view there is no progress";
}

// The first number sent follows the plan type, the second the way of paying: 0 for the plan's own
// entry, 1 for gems. A ticket plan uses tickets when it has at least one and no fewer than the
// fee: 3 of 3 gives 0, while 2 of 3 gives 1. Zero tickets against a zero fee also gives 1, so an
// empty balance never counts as enough. A lobby plan looks only at its cool-down.
TEST_F(MiniGamesControllerTest, TheEntryIsPaidAsThePlanAndItsBalancesSay) {
    struct Case {
        PlanType plan;
        std::int64_t tickets;
        std::int64_t ticketFee;
        std::int64_t coolDownFromNow;
        std::string sent;
    };
    const std::vector<Case> cases{
        {PlanType::Ticket, 3, 3, 0, "[Message: code=NC, params=2,0]"},
        {PlanType::Ticket, 0, 0, 0, "[Message: code=NC, params=2,1]"},
        {PlanType::Ticket, 2, 3, 0, "[Message: code=NC, params=2,1]"},
        // A cool-down that ends in the current second no longer counts.
        {PlanType::Lobby, 0, 0, 0, "[Message: code=NC, params=1,0]"},
        {PlanType::Lobby, 0, 0, 1, "[Message: code=NC, params=1,1]"},
    };
    for (const auto& c : cases) {
        ResetModel();
        // ElementsAre demands exactly one message, so one left from the previous case would fail
        // this one.
        adapter->sent.clear();
        Model().Plan = c.plan;
        Model().MainCurrency.balance = c.tickets;
        Model().MainCurrency.entryFeeThreshold = c.ticketFee;
        Model().SetCooldownEndDate(MiniGameModel::UnixTimestamp() + c.coolDownFromNow);
        Controller().SendStartPayment();
        EXPECT_THAT(adapter->sent, ElementsAre(c.sent)) << c.sent;
        // The request is answered and the reply given frames to run before the next case resets
        // the model, so no case starts with an entry still waiting.
        Reply("NC{0,7,2,1,I,2,0,70,{},{},{},7}");
        RunFrames(2);
    }
    ResetModel();
    adapter->sent.clear();
    // A collectibles plan has no paid entry: the call returns without sending anything, whatever
    // the balances are.
    Model().Plan = PlanType::Collectibles;
    Controller().SendStartPayment();
    EXPECT_THAT(adapter->sent, IsEmpty());
}

// With no offers client given, a shortage ends in std::logic_error. The throw comes before any
// message is sent, so a failed attempt leaves nothing for the server to act on.
TEST_F(MiniGamesControllerTest, TooFewGemsForAFeeOrARevivePostNoActionAndNeedTheOffersClient) {
    Model().MainCurrency.balance = 0;
    Model().SecondaryItemCurrency.balance = 12;
    EXPECT_THROW(Controller().SendStartPayment(), std::logic_error) << "no in-app message client was given";
    EXPECT_THAT(adapter->sent, IsEmpty());

    Model().State = "D";
    // A balance equal to the price is enough: 40 gems pay a revive of 40. With one price in the
    // list and one revive left, that single price is the one that applies.
    Model().SecondaryItemCurrency.balance = 40;
    Model().ReviveCostList = {40};
    Model().RevivesLeft = 1;
    Controller().SendRevive(MiniGameModel::Instance());
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=NC, params=2,3]"));
    Reply("NC{0,7,2,3,I,0,1,0,{},{},{},7}");
    RunFrames(2);
    // One gem short of 40 is refused. The price list and the revives are set again because the
    // reply in between may have changed them, and without a valid price this would no longer test
    // the balance.
    Model().SecondaryItemCurrency.balance = 39;
    Model().ReviveCostList = {40};
    Model().RevivesLeft = 1;
    EXPECT_THROW(Controller().SendRevive(MiniGameModel::Instance()), std::logic_error);
    EXPECT_EQ(adapter->sent.size(), 1u);
}

// Follows a shortage through to the HTTP request. The HTTP client must be installed as a service
// and the server started before Initialize, which takes the server's address.
TEST_F(MiniGamesControllerTest, AFeeTheGemsDoNotCoverAsksTheOffersServiceForWhatIsMissingAndPaysNothing) {
    engine::Services::Install(std::make_shared<engine::HttpClient>());
    engine::LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::string> bodies;
    // The pattern accepts a POST to any path, so the test depends on the body alone. The handler
    // runs on the server's thread while the test reads bodies, hence the lock on both sides.
    server.routes.Post(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        bodies.push_back(request.body);
        response.set_content("{}", "application/json");
    });
    server.Start();
    MiniGamesController::Initialize(true, {}, {}, server.Url("/login"), "0123456789abcdef");
    RunFrames(1);
    // Takes the lock itself, and std::mutex is not recursive, so it must not be called while the
    // caller already holds the mutex.
    const auto posted = [&] {
        std::lock_guard lock(mutex);
        return bodies.size();
    };

    struct Case {
        PlanType plan;
        std::int64_t tickets;
        std::int64_t coolDownFromNow;
        std::int64_t gems;
        std::string missing;
    };
    // A lobby plan's entry in its cool-down, and a ticket plan's with no ticket left: both cost the 30-gem fee.
    const std::vector<Case> cases{{PlanType::Lobby, 0, 60, 12, "18"}, {PlanType::Ticket, 0, 0, 29, "1"}};
    for (const auto& c : cases) {
        ResetModel();
        adapter->sent.clear();
        Model().Plan = c.plan;
        Model().MainCurrency.balance = c.tickets;
        Model().SecondaryItemCurrency.balance = c.gems;
        Model().SetCooldownEndDate(MiniGameModel::UnixTimestamp() + c.coolDownFromNow);
        // Bodies pile up over the cases, so each case counts from where the last one ended.
        const auto before = posted();
        Controller().SendStartPayment();
        auto& http = engine::Service<engine::HttpClient>();
        // The post may need several frames to go out and its reply comes from another thread, so
        // the loop alternates between waiting for pending replies and running a frame. It stops at
        // the first new body, and after 100 frames at the latest, so a request that is never made
        // fails the assertion below instead of hanging.
        for (int frame = 0; frame < 100 && posted() == before; ++frame) {
            if (http.PendingCount() > 0)
                ASSERT_TRUE(http.AwaitReplies(std::chrono::seconds{10}));
            RunFrames(1);
        }
        ASSERT_EQ(posted(), before + 1) << c.missing;
        // Locked only after the last posted() call of this pass. The amount asked for is the fee
        // less the gems held, sent as a quoted number: 30 - 12 = 18 and 30 - 29 = 1.
        std::lock_guard lock(mutex);
        EXPECT_THAT(bodies.back(), HasSubstr(R"("eId":"25")"));
        EXPECT_THAT(bodies.back(), HasSubstr(fmt::format(R"("mSRv":"{}")", c.missing)));
        EXPECT_THAT(adapter->sent, IsEmpty()) << "no entry is paid with the gems short";
    }
    // The controller is released and given a frame while the HTTP client is still installed; only
    // then is the service emptied. The server is stopped before the test returns because its
    // handler refers to mutex and bodies, which are declared after it and so are destroyed first.
    MiniGamesController::Release();
    RunFrames(1);
    engine::Services::Install(std::shared_ptr<engine::HttpClient>());
    server.Stop();
}

// The fixture starts in state P with 1 ticket and 100 gems, which is what the unchanged values
// below are compared with.
TEST_F(MiniGamesControllerTest, ActionRepliesApplyOnlyWhatTheyCarry) {
    int prizes = 0, lives = 0, goods = 0;
    auto owner = engine::Node::Create("Listener");
    Model().onPrizesCollected.Subscribe(*owner, [&prizes] { ++prizes; });
    Model().onLivesChanged.Subscribe(*owner, [&lives] { ++lives; });
    Model().onGoodsChanged.Subscribe(*owner, [&goods] { ++goods; });

    // A default-built action counts as invalid. Its narrator prompts are the one part still
    // applied, and only when there are some.
    MiniGameActionModel invalid;
    Controller().OnPlayerAction(invalid);
    EXPECT_EQ(Model().State, "P") << "an invalid reply without prompts changes nothing";
    invalid.Assistant = {{.sentenceId = "9"}};
    Controller().OnPlayerAction(invalid);
    ASSERT_EQ(Model().Assistant.size(), 1u);
    EXPECT_EQ(Model().Assistant[0].sentenceId, "9");

    // In an action, -1 means the reply carried no value: the balances stay at 1 and 100 and no
    // lives event is raised. State and goods are carried, so they are applied, and a valid reply
    // also replaces the prompts, here with an empty list.
    MiniGameActionModel paid{.ActionType = UserAction::PAY_WITH_GEMS,
                             .RevivesLeft = -1,
                             .MainCurrency = -1,
                             .SecondaryItemCurrency = -1,
                             .State = "I"};
    paid.WonGoods = Goods({{GoodKind::Coins, 500, -1}});
    paid.OtherGoods = {Goods({{GoodKind::Gem, 5, -1}}), Goods({{GoodKind::Fake, 1, 40}})};
    Controller().OnPlayerAction(paid);
    EXPECT_EQ(Model().State, "I");
    EXPECT_EQ(Model().MainCurrency.balance, 1);
    EXPECT_EQ(Model().SecondaryItemCurrency.balance, 100);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(goods, 1) << "the first stage's boxes";
    EXPECT_TRUE(Model().Assistant.empty());

    // On a collect, the ticket prizes in TierGoods are added to the balance in the reply and the
    // sum is capped: 95 + 10 = 105 becomes 100. The second collect has no ticket prize, so the
    // balance goes from 100 back to the reply's 95, which shows that the reply and not the old
    // balance is the base.
    Model().State = "C";
    Model().MainCurrency.balance = 95;
    Model().MainCurrencyMaxCapacity = 100;
    Model().TierGoods = Goods({{GoodKind::Coins, 300, -1}, {GoodKind::Ticket, 10, -1}});
    MiniGameActionModel collect{.ActionType = UserAction::COLLECT,
                                .RevivesLeft = 2,
                                .MainCurrency = 95,
                                .SecondaryItemCurrency = 100,
                                .State = "P"};
    Controller().OnPlayerAction(collect);
    EXPECT_EQ(Model().State, "C") << "a completed tier keeps its state until the next progress";
    EXPECT_EQ(Model().MainCurrency.balance, 100) << "tickets stop at the capacity";
    EXPECT_EQ(prizes, 1);
    EXPECT_EQ(lives, 1);
    Model().TierGoods = Goods({{GoodKind::Coins, 300, -1}});
    Controller().OnPlayerAction(collect);
    EXPECT_EQ(Model().MainCurrency.balance, 95);
    EXPECT_EQ(prizes, 2) << "no tickets, still collected";
}

TEST_F(MiniGamesControllerTest, APlanThatHasEndedClosesTheGameAndShowsTheExpiryMessage) {
    // A minimal popup whose content and game object are the same node. Close destroys that node.
    struct Popup final : IQuorvalePopupRef {
        void Close() override { node->Destroy(); }
        void SetTitle(const std::string&) override {}
        void SetCloseButtonState(bool) override {}
        void AddContent(const std::string&) override {}
        engine::Ref<engine::Node> Content() const override { return node; }
        engine::Ref<engine::Node> GameObject() const override { return node; }
        engine::Ref<engine::Node> node = engine::Node::Create("Popup");
    };
    auto popup = std::make_shared<Popup>();
    Controller().SetMiniGamePopupRef(popup);
    int expired = 0;
    auto owner = engine::Node::Create("Listener");
    Model().onExpiration.Subscribe(*owner, [&expired] { ++expired; });
    // The end lies two seconds ahead: after 1 second nothing has expired, after 2.5 it has. Two
    // replies arrive for the same plan to show that the second does not start another watch.
    Model().EndDate = MiniGamesController::GetCurrentUnixTimestamp() + 2;
    std::ignore = Controller().OnMiniGameCommandReceived(MiniGameModel::Instance(), true);
    std::ignore = Controller().OnMiniGameCommandReceived(MiniGameModel::Instance(), true);
    RunFor(1);
    EXPECT_EQ(expired, 0);
    RunFor(1.5);
    EXPECT_EQ(expired, 1) << "one watch runs, however many replies started one";
    EXPECT_THAT(adapter->messages, ElementsAre("Oh no! Looks like it's already ended.\nPlease try again later..."));
    EXPECT_FALSE(Controller().MiniGamePopupRef()) << "the closed popup is forgotten";

    // An opening whose reply fails ends as cancelled; a later one supersedes an earlier waiter.
    auto opening = Controller().OpenMiniGamePopup();
    // The second opening cancels the first at once, before any reply arrives. The failed reply
    // then cancels the second and is logged.
    auto later = Controller().OpenMiniGamePopup();
    EXPECT_TRUE(opening.IsCanceled());
    Reply("NB{1}");
    RunFrames(2);
    EXPECT_TRUE(later.IsCanceled());
    EXPECT_GE(LinesWith("Quorvale MiniGame Server returned 'Plan Does Not Exist' error"), 1u);
}

// The text is looked up under a key built from the sentence id, so "1" becomes "mini game narrator
// 1 txt". A missing key gives an empty result rather than an empty text.
TEST_F(MiniGamesControllerTest, ANarratorSentenceWithoutATextIsLoggedAndShowsNothing) {
    Model().assistantText = {{"mini game narrator 1 txt", "Hello"}};
    EXPECT_EQ(MiniGamesController::AssistantSentence(Model(), "1"), "Hello");
    EXPECT_FALSE(MiniGamesController::AssistantSentence(Model(), "2"));
    EXPECT_EQ(LinesWith("The narrator texts have no sentence mini game narrator 2 txt"), 1u);
}

} // namespace
} // namespace zuviva
