/*
 * Runs the in-app message client against a sandbox server over local HTTP and checks what it asks,
 * what it does with replies and how it behaves when a reply is late, empty or refused. Frames
 * drive both ends: a loop phase polls the server and then the HTTP client, so an awaited request
 * moves on only while frames run. The client reaches the app through hooks in its setup, and the
 * fixture's hooks collect cashiers and bonuses and count preloaders. A recording handler keeps the
 * zones, decisions and actions.
 */
#include "ims/service/BgIMSController.h"

#include <gmock/gmock.h>

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/rest/RestSignature.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "sandbox/Sandbox.h"
#include "tests/comms/CommsFixture.h"
#include "tests/ims/RecordingHandler.h"

namespace zuviva {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The client against the sandbox's in-app message service, with a recording handler and hooks that count what the
/// app would show.
class BgIMSControllerTest : public CommsFixture {
protected:
    // The order matters: the HTTP client is installed before anything sends, and the sandbox is
    // started before the address is built, because the address needs its port.
    void SetUp() override {
        CommsFixture::SetUp();
        engine::Services::Install(std::make_shared<engine::HttpClient>());
        sandbox::Settings settings;
        // The sandbox writes below the fixture's temporary folder, apart from other runs.
        settings.dataFolder = folder.Path() / "sandbox";
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        // Token and balance match those given to the player below. The balances expected in the
        // claim tests start from this 5000 on both sides.
        accountId = server->SetUpAccount(sandbox::Account{.deviceId = "d-1", .token = "tok-1", .balance = 5000}).id;
        // Server and client are polled one after the other in the same step, so no second thread
        // is needed to answer a request.
        loop.AddPhase(-1, "sandbox", [this] {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Realtime());
            server->PollInStep(now + std::chrono::milliseconds{1});
            engine::Service<engine::HttpClient>().Poll(now);
        });

        player->SetLoginToken("tok-1");
        player->SetBalance(5000);
        handler = engine::Object::Create<RecordingHandler>();
        BgIMSController::Setup setup;
        setup.player = player;
        setup.lobby = lobby;
        setup.wheel = wheel;
        setup.parser = std::make_shared<BgModelParser>();
        setup.address = Base() + "rest/";
        // The key is copied into the signer, since the settings end with this method while the
        // client goes on signing. It is the sandbox's own key, so the digests agree.
        setup.sign = [key = settings.signingKey](std::string_view body, std::int64_t stamp) {
            return RestSignature::CreateSignature(body, key, stamp);
        };
        setup.storeCashier = [this](CashierPtr stored) { cashiers.push_back(std::move(stored)); };
        setup.bonusReceived = [this](std::shared_ptr<BonusCodeModel> bonus) { bonuses.push_back(std::move(bonus)); };
        // Showing adds one and hiding takes one away, so zero at the end of a test means that each
        // showing was matched by a hiding.
        setup.showPreloader = [this](float) { ++preloaders; };
        setup.hidePreloader = [this] { --preloaders; };
        client = engine::Object::Create<BgIMSController>(std::move(setup));
        client->SetHandler(handler);
    }

    // The client goes before the handler it was given, and the HTTP client before the server
    // stops. The services are cleared last, ahead of the base fixture's own clean-up.
    void TearDown() override {
        client->Destroy();
        handler->Destroy();
        client.reset();
        handler.reset();
        // The client's idle connections would keep the sandbox waiting.
        engine::Services::Install<engine::HttpClient>(nullptr);
        server->Stop();
        engine::Services::Clear();
        CommsFixture::TearDown();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/"; }

    // The condition is checked before each frame and once more after the last, so a result that
    // arrives in the final frame still counts. The default number of frames covers the
    // thirty-second time-out that one test waits for.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition())
                return true;
            RunFrames(1);
        }
        return condition();
    }

    template <typename T>
    T Await(engine::Task<T> task) {
        // A fatal assertion cannot be used in a function that returns a value, so a task that
        // never ends is reported here and its result is asked for all the same.
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Get();
    }

    // The ids come in the handler's own order, so the tests compare order as well as content.
    std::vector<std::string> ZoneIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, zone] : handler->InteractionZones())
            ids.push_back(id);
        return ids;
    }

    engine::TemporaryFolder folder;
    std::unique_ptr<sandbox::Sandbox> server;
    std::int64_t accountId = 0;
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<LobbyModel> lobby = std::make_shared<LobbyModel>();
    std::shared_ptr<WheelForMoneyModel> wheel = std::make_shared<WheelForMoneyModel>();
    std::shared_ptr<RecordingHandler> handler;
    std::shared_ptr<BgIMSController> client;
    std::vector<CashierPtr> cashiers;
    std::vector<std::shared_ptr<BonusCodeModel>> bonuses;
    int preloaders = 0;
};

TEST_F(BgIMSControllerTest, LoadsTheLoginEventsOfASignedRequestInTheServersOrder) {
    // The zones are named so that sorting would show: z9 comes before a1. The zone m5 stands in
    // the map without being listed in the decision, and has to be loaded too.
    server->QueueImsEvent(accountId, "1", Json::Parse(R"({"des": [{"id": 2, "iZs": ["z9", "a1"]}],
        "iZMp": {"z9": {"mTe": "B", "lon": "L1"}, "a1": {"mTe": "B", "lon": "H3"}, "m5": {"lon": "RV1"}}})"));
    // Leaves a zone from an earlier event in the handler, which the login request has to clear
    // away.
    handler->ParseEvents(Json::Parse(R"({"28": {"iZMp": {"old": {}}}})"), false);
    // Set by hand so that the reply can be seen to take it back.
    lobby->ShouldRequestImsLoginData = true;
    std::vector<bool> told;
    client->OnDataReceived(EventDataRequestId::IMS_LOGIN_EVENT_ID,
                           [&](const Result<>& result) { told.push_back(result.isSuccess); });

    Await(client->RequestLoginEventData());

    EXPECT_THAT(told, ElementsAre(true)) << "the sandbox refuses a request whose digest is wrong";
    EXPECT_FALSE(lobby->ShouldRequestImsLoginData);
    EXPECT_EQ(preloaders, 0);
    EXPECT_THAT(ZoneIds(), ElementsAre("z9", "a1", "m5")) << "the login request starts afresh";
    ASSERT_EQ(cashiers.size(), 1U);
    ASSERT_TRUE(cashiers[0]);
    EXPECT_FALSE(cashiers[0]->Cashier_packages.empty());
    EXPECT_EQ(client->GetIZoneByLocation("RV1")->id, "m5");

    // Triggering makes event 1 the current one and passes the decision with id 2 from the queued
    // reply to the handler.
    EXPECT_TRUE(client->TriggerLoginEvent());
    EXPECT_EQ(client->CurrentEvent()->Id(), "1");
    EXPECT_THAT(handler->decisions, ElementsAre(2));
    EXPECT_FALSE(client->TriggerEvent(4, false));
    EXPECT_EQ(client->CurrentEvent()->Id(), "1") << "a trigger with no event leaves the current one";
}

TEST_F(BgIMSControllerTest, FailsAReplyWithoutDataAndLeavesCashierAndEventsAlone) {
    // A good reply comes first, so that there are zones and a cashier for the failures below to
    // leave alone.
    Await(client->RequestEventData(EventDataRequestId::IMS_LOGIN_EVENT_ID));
    const auto zones = ZoneIds();
    ASSERT_FALSE(zones.empty());
    ASSERT_EQ(cashiers.size(), 1U);

    std::vector<Json> bodies;
    // From here the server answers with an empty object: the request itself succeeds, but the
    // reply carries no message data. The bodies are kept to see what was sent.
    server->SetRestHandler("ims", [&](const sandbox::RestCall& call) {
        bodies.push_back(call.body);
        return Json::Object();
    });
    std::vector<Result<>> told;
    client->OnDataReceived(EventDataRequestId::IMS_END_GAME_EVENT_ID,
                           [&](const Result<>& result) { told.push_back(result); });
    player->isLeveledUp = true;
    lobby->SelectedTableId = 12;
    Await(client->RequestEndGameData(500));
    // The same request again, with no new callback registered: the callback must not be called a
    // second time, and the level-up flag must be gone from the body.
    Await(client->RequestEndGameData(500));

    ASSERT_EQ(told.size(), 1U) << "a callback waits for one answer";
    EXPECT_FALSE(told[0].isSuccess);
    EXPECT_THAT(ErrorText(told[0].error), HasSubstr("no ims data"));
    EXPECT_EQ(ZoneIds(), zones);
    EXPECT_EQ(cashiers.size(), 1U);
    ASSERT_EQ(bodies.size(), 2U);
    EXPECT_EQ(bodies[0]["aVe"]["gLt"][0]["quy"].AsInt(), 500);
    EXPECT_EQ(bodies[0]["tId"].AsInt(), 12);
    EXPECT_TRUE(bodies[0]["iLp"].AsBool());
    EXPECT_FALSE(bodies[1]["iLp"].AsBool()) << "the level-up goes out once";

    // Start-up waits for this reply, so a silent service ends as a failure after the REST time-out.
    server->SetFault("ims", sandbox::Fault{.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{40}});
    // Registered anew, as a callback is used up by one answer. The delay of 40 seconds outlasts
    // the client's limit of 30, so the client's time-out is what ends the wait.
    client->OnDataReceived(EventDataRequestId::IMS_LOGIN_EVENT_ID,
                           [&](const Result<>& result) { told.push_back(result); });
    const auto started = engine::Time::Realtime();
    Await(client->RequestEventData(EventDataRequestId::IMS_LOGIN_EVENT_ID));
    ASSERT_EQ(told.size(), 2U);
    EXPECT_FALSE(told[1].isSuccess);
    EXPECT_NEAR((engine::Time::Realtime() - started).count(), 30, 0.5);
    // A failed login request leaves the zones standing as well; they are not cleared before a
    // usable reply has come.
    EXPECT_EQ(ZoneIds(), zones);
}

// A feature asks for the events of a moment of its own by the service's number, with its entries in the body; the
// logs name the moment once the feature has named it.
TEST_F(BgIMSControllerTest, AFeaturesMomentGoesOutUnderItsNumberWithItsEntries) {
    std::vector<Json> bodies;
    server->SetRestHandler("ims", [&](const sandbox::RestCall& call) {
        bodies.push_back(call.body);
        return Json::Object();
    });
    // The entries land at the top level of the body beside the request's own eId, and a vector
    // goes out as an array.
    Await(client->RequestEventData(EventDataRequestId{29}, {}, {}, {{"aSIds", std::vector<int>{3, 4}}, {"cAId", 7}}));
    ASSERT_EQ(bodies.size(), 1U);
    EXPECT_EQ(bodies[0]["eId"].AsInt(), 29);
    EXPECT_EQ(bodies[0]["aSIds"][1].AsString(), "4");
    EXPECT_EQ(bodies[0]["cAId"].AsInt(), 7);

    // A number without a name is written as the number itself.
    EXPECT_EQ(ToString(EventDataRequestId{41}), "41");
    {
        // The name lasts for the process: the test takes it back, so that it runs again in the same one.
        struct Named {
            Named() { NameEventDataRequest(EventDataRequestId{41}, "IMS_SOME_FEATURE_ID"); }
            // An empty name takes the entry away, so the number is printed again afterwards.
            ~Named() { NameEventDataRequest(EventDataRequestId{41}, ""); }
        } named;
        EXPECT_EQ(ToString(EventDataRequestId{41}), "IMS_SOME_FEATURE_ID");
    }
    EXPECT_EQ(ToString(EventDataRequestId{41}), "41");
    // The two built-in moments can be neither cleared nor renamed through this call.
    NameEventDataRequest(EventDataRequestId::IMS_END_GAME_EVENT_ID, "");
    NameEventDataRequest(EventDataRequestId::IMS_LOGIN_EVENT_ID, "IMS_OTHER_ID");
    EXPECT_EQ(ToString(EventDataRequestId::IMS_END_GAME_EVENT_ID), "IMS_END_GAME_EVENT_ID");
    EXPECT_EQ(ToString(EventDataRequestId::IMS_LOGIN_EVENT_ID), "IMS_LOGIN_EVENT_ID") << "the app's own keep theirs";
}

TEST_F(BgIMSControllerTest, GivesUpOnASilentClaimAndCreditsItsLateBonusOnce) {
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->metadata = "meta-1";
    zone->action.values = {{"coins:700", "", "extra-1"}};

    // The index picks a value of the zone's action. Its 700 coins bring the account from 5000 to
    // 5700.
    EXPECT_TRUE(Await(client->SendClaimBonusData(zone, 0)));
    ASSERT_EQ(bonuses.size(), 1U);
    EXPECT_EQ(bonuses[0]->coins, 700);
    EXPECT_EQ(bonuses[0]->balance, 5700);

    // The server answers after 15 seconds, which is longer than the client waits for a claim.
    server->SetFault("claimDynamicBonus",
                     sandbox::Fault{.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds{15000}});
    // The caller is told there was no bonus and the preloader is gone, though the request is still
    // on its way.
    EXPECT_FALSE(Await(client->SendClaimBonusData(zone, 0)));
    EXPECT_EQ(bonuses.size(), 1U);
    EXPECT_EQ(preloaders, 0);
    ASSERT_TRUE(RunUntil([&] { return bonuses.size() > 1; }));
    // Two bonuses have arrived by now; the extra frames give a second crediting of the late one
    // time to show itself.
    RunFrames(120);
    ASSERT_EQ(bonuses.size(), 2U);
    // The late answer counts in full: 5700 and 700 more.
    EXPECT_EQ(bonuses[1]->balance, 6400);

    server->ClearFaults();
    zone->action.values = {{"nothing", "", ""}};
    EXPECT_FALSE(Await(client->SendClaimBonusData(zone, 0))) << "a refusal is no bonus";
    // The zone holds a single value, so index 1 points past the end and the claim fails.
    EXPECT_FALSE(Await(client->SendClaimBonusData(zone, 1)));
    EXPECT_EQ(bonuses.size(), 2U);
}

TEST_F(BgIMSControllerTest, AClaimWithoutItsPopupCreditsTheBonusMovesTheCountersAndClosesThePopupOnScreen) {
    std::vector<int> gems;
    std::vector<std::int64_t> counters;
    // Lets the test decide when the popup has finished closing, so the claim can be looked at
    // while it waits.
    engine::TaskCompletionSource<> closing;
    int closes = 0;
    // The hooks are set on the live client, as the fixture's setup leaves these three out.
    auto& setup = client->EditSetup();
    setup.addGems = [&](int added) { gems.push_back(added); };
    setup.refreshCoinsView = [&](std::int64_t balance) { counters.push_back(balance); };
    setup.closeActivePopup = [&] {
        ++closes;
        return closing.GetTask();
    };
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->action.values = {{"coins:700,gems:3", "", ""}, {"coins:1", "", ""}};

    // Held and not awaited: the claim cannot end before the popup's task does, and waiting here
    // would only use up the frames.
    auto claim = client->SendClaimBonusDataWithoutShowBonusPopup(zone);
    ASSERT_TRUE(RunUntil([&] { return closes > 0; }));
    // This claim credits the player model itself, where the other one hands its bonus to a hook.
    // The second value's single coin must not be added.
    EXPECT_EQ(player->balance(), 5700) << "the first value's coins, once";
    EXPECT_THAT(gems, ElementsAre(3));
    EXPECT_THAT(counters, ElementsAre(5700));
    EXPECT_TRUE(bonuses.empty()) << "no bonus popup";
    RunFrames(5);
    EXPECT_FALSE(claim.IsDone()) << "the claim lasts until the popup has gone";
    // The preloader stays up for as long as the popup is closing.
    EXPECT_EQ(preloaders, 1);
    closing.SetResult();
    RunFrames(1);
    EXPECT_TRUE(claim.IsDone());
    EXPECT_EQ(preloaders, 0);

    // A refusal, or a zone without a value, credits and closes nothing and is reported.
    zone->action.values = {{"nothing", "", ""}};
    // The first of the two failures is the server's refusal; the second, below, has no value to
    // send. Each writes one error line, which makes the two that are counted.
    Await(client->SendClaimBonusDataWithoutShowBonusPopup(zone));
    zone->action.values.clear();
    Await(client->SendClaimBonusDataWithoutShowBonusPopup(zone));
    EXPECT_EQ(player->balance(), 5700);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(
        std::ranges::count_if(
            errors, [](const std::string& line) { return line.contains("SendClaimBonusDataWithoutShowBonusPopup"); }),
        2);
    EXPECT_EQ(preloaders, 0);
}

TEST_F(BgIMSControllerTest, RevokesWithTheSecretsMaskedInTheLogAndPassesARefusalUp) {
    const auto done = Await(client->SendRevokeUser(AppleRevokeData{"secret-token", "secret-code"}));
    EXPECT_TRUE(done.isSuccess);
    // Token and code share the prefix "secret-", so one search covers both.
    EXPECT_THAT(lines, Not(testing::Contains(HasSubstr("secret-"))));
    // The key still stands in the log with stars for its value, which shows that the request was
    // logged and not merely left out.
    EXPECT_THAT(lines, testing::Contains(HasSubstr(R"("iTn":"***")")));

    // An empty code makes the sandbox refuse, and its reason reaches the caller. With no data at
    // all, further down, the result is a failure too.
    const auto refused = Await(client->SendRevokeUser(AppleRevokeData{"secret-token", ""}));
    EXPECT_FALSE(refused.isSuccess);
    EXPECT_THAT(ErrorText(refused.error), HasSubstr("revoke user failed at server"));
    EXPECT_FALSE(Await(client->SendRevokeUser(std::nullopt)).isSuccess);

    Await(client->SendUpdateExternalTracking({"d-1", 3, "ad-9"}));
    EXPECT_EQ(server->ExternalTracking(accountId)["aId"].AsString(), "ad-9");
}

TEST_F(BgIMSControllerTest, PostsImpressionsAndClicksThatUnpackToTheZonesTrackingData) {
    // One instance serves the whole process, so its addresses are emptied at the start and again
    // at the end to keep tests apart.
    auto& tracking = TrackingImpressionsController::instance();
    tracking.Init("", "");
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->trackImpressions = true;
    zone->trackClicks = true;
    zone->metadata = "meta-2";
    zone->trackingData = Json::Object({{"offer", "o-1"}});
    zone->openingEvent = IMSEvent::Create("4");
    // Loading began 2.5 seconds ago, which the post has to report as lt in seconds and not in
    // milliseconds.
    zone->LoadingStartTime = engine::Time::Utc() - std::chrono::milliseconds{2500};
    tracking.FireImpressionTracking(zone);
    EXPECT_THAT(lines, testing::Contains(HasSubstr("Tracking Impressions URL is null or empty")));

    tracking.Init(Base() + "track/impression", Base() + "track/click");
    tracking.FireImpressionTracking(zone);
    // Exactly one post is awaited: the attempt without an address reported itself in the log and
    // sent nothing.
    ASSERT_TRUE(RunUntil([&] { return server->TrackingPosts().size() == 1; }));
    const auto& impression = server->TrackingPosts()[0];
    EXPECT_EQ(impression.kind, "impression");
    EXPECT_EQ(impression.data["offer"].AsString(), "o-1");
    EXPECT_EQ(impression.data["mDa"].AsString(), "meta-2");
    EXPECT_EQ(impression.data["eId"].AsString(), "4");
    EXPECT_EQ(impression.data["ts"].AsLong(), engine::Time::UtcSeconds());
    EXPECT_NEAR(impression.data["lt"].AsDouble(), 2.5, 0.1);

    // The handler's own tracking shares the post, and a dead address changes nothing for the caller.
    handler->clickUrl = Base() + "track/click";
    handler->FireClickTracking(zone, 18);
    // One address leads nowhere and the other is empty, so neither of the two calls below may add
    // a recorded post.
    tracking.Init(Base() + "track/nowhere", "");
    tracking.FireImpressionTracking(zone);
    tracking.FireClickTracking(zone, 4);
    ASSERT_TRUE(RunUntil([&] { return server->TrackingPosts().size() == 2; }));
    // Waits until no request is pending, so that the final count of two would include a stray
    // post.
    RunUntil([] { return engine::Service<engine::HttpClient>().PendingCount() == 0; });
    EXPECT_EQ(server->TrackingPosts()[1].kind, "click");
    EXPECT_EQ(server->TrackingPosts()[1].data["aId"].AsInt(), 18);
    EXPECT_EQ(server->TrackingPosts()[1].data["eId"].AsString(), "4") << "the keys pile up in the zone's object";
    EXPECT_EQ(server->TrackingPosts().size(), 2U);
    tracking.Init("", "");
}

TEST_F(BgIMSControllerTest, BuildsThePurchaseWheelOnlyFromAZoneThatCanMakeOne) {
    // Wedge i holds a quantity of 10 * i, so a quantity tells which wedge it was; wedge 3 alone
    // carries the given factor. The zone's other fields are filled as far as the wheel needs them.
    const auto zoneOf = [](int wedges, float largestFactor) {
        Json items = Json::Array();
        for (int i = 0; i < wedges; ++i)
            items.Add(Json::Object({{"gTe", "C"}, {"quy", 10 * i}, {"far", i == 3 ? largestFactor : 1.0f}}));
        IMSInteractionZone zone;
        zone.templateId = "RM";
        zone.dynamicContent.content = {Json::Object({{"cot", 4.99}, {"gLt", items}})};
        zone.action.values = {{"pkg", "store.pkg", ""}};
        return zone;
    };
    ASSERT_TRUE(client->UpdateWheelMgapModel(zoneOf(12, 2)));
    std::vector<std::int64_t> quantities;
    for (const auto& segment : wheel->MgapSegmentsMatrix)
        quantities.push_back(segment.quantity);
    // The wedges are laid out in a set order and not as they came: wedge 3 comes second, wedge 6
    // third and wedge 11 last.
    EXPECT_THAT(quantities, ElementsAre(0, 30, 60, 80, 40, 100, 10, 90, 50, 20, 70, 110));
    // The largest quantity times the largest factor, even when they sit on different wedges: 110 *
    // 2 = 220, though wedge 3 itself gives only 60.
    EXPECT_EQ(wheel->MgapMaxWinAmount, 220);
    EXPECT_EQ(wheel->MgapInternalPackageId, "pkg");

    // One wedge short of twelve is refused before the model is touched, so the earlier wheel stays
    // whole.
    EXPECT_FALSE(client->UpdateWheelMgapModel(zoneOf(11, 2)));
    EXPECT_EQ(wheel->MgapMaxWinAmount, 220) << "the model is left as it was";
    EXPECT_EQ(wheel->MgapSegmentsMatrix.size(), 12U);
    // A wheel that multiplies by no more than one still shows, and wins at most its largest wedge.
    for (const float largest : {1.0f, 0.5f}) {
        ASSERT_TRUE(client->UpdateWheelMgapModel(zoneOf(12, largest))) << largest;
        // With 0.5 on wedge 3 the other wedges still carry 1, so the result is 110 * 1 in both
        // passes.
        EXPECT_EQ(wheel->MgapMaxWinAmount, 110) << largest;
        EXPECT_EQ(wheel->MgapSegmentsMatrix.size(), 12U);
    }
    EXPECT_FALSE(client->IsWheelConfigured(1)) << "the multi-wheel check wants ten segments";

    // An empty zone is reported as an error and leaves the wheel unconfigured; the call returns
    // nothing that could say so.
    client->UpdateSpinPoModel(IMSInteractionZone{});
    EXPECT_THAT(errors, testing::Contains(HasSubstr("UpdateSpinPoModel --> izone parsing failed")));
    EXPECT_FALSE(client->IsWheelConfigured(0));
}

TEST_F(BgIMSControllerTest, RunsTheSaleBannerOnlyInAMatchWhileItLastsAndElseOffersTheStore) {
    bool inMatch = true;
    std::vector<std::int64_t> storeOffers;
    // Reads the variable at each call, so a case can move the player between match and lobby
    // without a new hook.
    client->EditSetup().hasGame = [&] { return inMatch; };
    client->EditSetup().openInsufficientFundsPopup = [&](std::int64_t buyIn, bool) { storeOffers.push_back(buyIn); };
    // Puts up a banner with the same id and place for each case, so the action and its expiry are
    // what differ. An expiry of 0 means that it does not run out.
    const auto sale = [&](int actionId, std::int64_t expires) {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->id = "sale";
        zone->location = "H2";
        zone->isBanner = true;
        zone->action.id = actionId;
        zone->viewLimit = IMSViewLimit{.expires = expires};
        handler->AddBannerByLocation(zone);
    };
    const std::int64_t now = engine::Time::UtcSeconds();
    struct Case {
        int actionId;
        std::int64_t expires;
        bool inMatch;
        bool runs;
    };
    // Actions 1 and 4 run in a match while they last. The other three cases each break one
    // condition: expired a second ago, not in a match, and an action that is not run from here.
    for (const auto& [actionId, expires, match, runs] :
         {Case{1, 0, true, true}, Case{4, now + 60, true, true}, Case{1, now - 1, true, false},
          Case{1, 0, false, false}, Case{18, 0, true, false}}) {
        sale(actionId, expires);
        inMatch = match;
        handler->actions.clear();
        storeOffers.clear();
        client->HandleInsufficientBalanceEvent(300, false);
        EXPECT_EQ(handler->actions, runs ? std::vector<std::string>{"sale:0"} : std::vector<std::string>{})
            << "action " << actionId << " expiring at " << expires << (match ? " in a match" : " in the lobby");
        // The two outcomes exclude each other: either the banner runs or the store is offered once
        // with the buy-in of 300.
        EXPECT_EQ(storeOffers, runs ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{300});
    }

    // The last case above ended with the store on offer. With the same banner and match, an event
    // 4 in the handler is enough to prevent that, even with no decisions and no zones in it.
    handler->ParseEvents(Json::Parse(R"({"4": {"des": [], "iZMp": {}}})"), false);
    storeOffers.clear();
    client->HandleInsufficientBalanceEvent(300, false);
    EXPECT_TRUE(storeOffers.empty()) << "the server's own answer to too few coins comes first";
    EXPECT_EQ(client->CurrentEvent()->Id(), "4");
}

} // namespace
} // namespace zuviva
