/*
 * Feeds small JSON event maps to a BgIMSHandler and checks what reaches the hooks it was built
 * with. SetUp fills a BgIMSHandler::Setup with lambdas that read the fixture's flags and append to
 * its vectors, so a test sets a flag, triggers an event or executes a zone's action, and then
 * compares the vectors. Popups go through a real BgCommandQueue and stay open until the shared
 * close source is completed, which is how a test steps from one queued item to the next. RunFrames
 * has to come before a check on work that finishes later, such as a popup that waited in the
 * queue.
 */
#include "ims/handler/BgIMSHandler.h"

#include <gmock/gmock.h>

#include "engine/async/TaskCompletionSource.h"
#include "platform/opener/UrlOpener.h"
#include "tests/engine/async/AsyncFixture.h"

namespace zuviva {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;

class RecordingOpener final : public UrlOpener {
public:
    // Returns true for whatever address it gets, so when a test sees an address reported as not
    // opened, the handler refused it before reaching the opener.
    bool Open(std::string url) override {
        opened.push_back(std::move(url));
        return true;
    }
    bool OpenStorePage(std::string packageId) override {
        // Store pages share the list with plain addresses and differ by this prefix, so one
        // ElementsAre checks both kinds and their order.
        opened.push_back("store page of " + packageId);
        return true;
    }
    std::vector<std::string> opened;
};

/// A handler wired to recording stand-ins for the lobby, the popup queue, the store and the opener.
class BgIMSHandlerTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        queue = BgCommandQueue::Create();
        opener = std::make_shared<RecordingOpener>();
        BgIMSHandler::Setup setup;
        setup.commandQueue = queue;
        setup.urlOpener = opener;
        // The flags are read each time the handler asks, so a test can change inLobby, inGame or
        // endGamePopup after the handler is built.
        setup.lobbyDisplayed = [this] { return inLobby; };
        setup.gameDisplayed = [this] { return inGame; };
        setup.hasEndGamePopup = [this] { return endGamePopup; };
        // Records the zone id and the numeric value of the display mode: "p1/4" is zone p1 shown
        // with mode 4. A request without a zone is recorded as "-".
        setup.showPopup = [this](IMSPopupRequest request, PopupDisplayMode mode) {
            shown.push_back((request.zone ? request.zone->id : std::string("-")) + "/" +
                            std::to_string(static_cast<int>(mode)));
            // The popup stays up until the test closes it, so later steps wait behind it.
            return engine::Promise<>(close.GetTask());
        };
        setup.validatePopup = [](const IMSPopupRequest&) { return true; };
        // Only tables 12 and 40 exist here, so an id such as 99 takes the path for a table that
        // has no model.
        setup.hasTable = [](int id) { return id == 12 || id == 40; };
        setup.openTable = [this](int id) { tables.push_back(id); };
        setup.isRoomAvailable = [](int room) { return room == 1; };
        setup.loadRoom = [this](int room) { rooms.push_back(room); };
        // Joins the package to the origin metadata, so a test sees what was bought and which
        // zone's metadata travelled with it. The last argument is not recorded.
        setup.buyPackage = [this](std::string package, PurchaseTrackingData tracking, bool) {
            purchases.push_back(package + " origin:" + tracking.imsOriginMetaData);
        };
        handler = engine::Object::Create<BgIMSHandler>(std::move(setup));
    }
    // Completing close first lets a popup or command that still holds the queue finish, and the
    // two frames run what follows from it. The queue is cleared and the handler destroyed before
    // the base class tears down. Some tests complete close themselves, so SetResult has to accept
    // a second call.
    void TearDown() override {
        close.SetResult();
        RunFrames(2);
        queue->ClearCommandQueue();
        handler->Destroy();
        handler.reset();
        AsyncFixture::TearDown();
    }

    // Each top-level key is an event id. Its "des" lists decisions, which name zones by id in
    // "iZs", and its "iZMp" holds the zones themselves, so a decision can name a zone that has no
    // entry.
    void Load(const char* events) { handler->ParseEvents(Json::Parse(events), true); }
    IMSInteractionZonePtr Zone(const std::string& id) { return handler->InteractionZones().at(id); }
    std::vector<std::string> Banners(const std::string& location) {
        std::vector<std::string> ids;
        for (const auto& zone : handler->BannersByLocations().at(location))
            ids.push_back(zone->id);
        return ids;
    }

    std::shared_ptr<BgCommandQueue> queue;
    std::shared_ptr<RecordingOpener> opener;
    std::shared_ptr<BgIMSHandler> handler;
    // One source serves every popup and queued command that waits on it. Once it is completed, a
    // popup shown later gets a finished promise and no longer holds the queue.
    engine::TaskCompletionSource<> close;
    bool inLobby = true;
    bool inGame = false;
    bool endGamePopup = false;
    std::vector<std::string> shown;
    std::vector<int> tables;
    std::vector<int> rooms;
    std::vector<std::string> purchases;
};

TEST_F(BgIMSHandlerTest, LobbyBannersShowHighestOrderFirstAndOnlyADepositReplacesThem) {
    // The "orr" values 1, 5 and 3 of a, b and c give the order b, c, a, whatever the order of the
    // ids in "iZs".
    Load(R"({"1": {"des": [{"id": 2, "iZs": ["a", "b", "c"]}], "iZMp": {
        "a": {"mTe": "B", "lon": "L1", "orr": 1, "acn": {"id": 12}},
        "b": {"mTe": "B", "lon": "L1", "orr": 5, "acn": {"id": 12}},
        "c": {"mTe": "B", "lon": "L1", "orr": 3, "acn": {"id": 12}}}}})");
    EXPECT_THAT(Banners("L1"), ElementsAre("b", "c", "a"));

    // Event 11 merges into the location: d with order 4 goes between b with 5 and c with 3.
    Load(R"({"11": {"des": [], "iZMp": {"d": {"mTe": "B", "lon": "L1", "orr": 4}}}})");
    EXPECT_THAT(Banners("L1"), ElementsAre("b", "d", "c", "a"));

    // Event 5 empties the location first. Had it merged like event 11, e with order 2 would stand
    // between c and a.
    Load(R"({"5": {"des": [], "iZMp": {"e": {"mTe": "B", "lon": "L1", "orr": 2}}}})");
    EXPECT_THAT(Banners("L1"), ElementsAre("e"));
}

TEST_F(BgIMSHandlerTest, ShowBannersDropsOnlyABannerThatCannotBeValidated) {
    // Both room banners use action 5, but "broken" has no value to read a room from, so it cannot
    // be validated. "cash" carries another action and stays, and "nothere" has no entry in the map
    // and is passed over.
    Load(R"({"1": {"des": [{"id": 2, "iZs": ["room", "broken", "cash", "nothere"]}], "iZMp": {
        "room": {"mTe": "B", "lon": "L1", "orr": 3, "acn": {"id": 5, "vas": [{"vae": "1"}]}},
        "broken": {"mTe": "B", "lon": "L1", "orr": 2, "acn": {"id": 5}},
        "cash": {"mTe": "B", "lon": "H1", "acn": {"id": 1}}}}})");
    std::vector<std::string> arrived;
    handler->OnNewBannerDataArrived.Subscribe(*handler,
                                              [&](const std::string& location) { arrived.push_back(location); });
    int changes = 0;
    handler->IMSEventDataChanged.Subscribe(*handler, [&] { ++changes; });

    // L1 is announced once although two of its banners were listed, then H1, and the data change
    // is raised once for the whole run rather than once per location.
    handler->TriggerEvent("1", false);

    EXPECT_THAT(arrived, ElementsAre("L1", "H1"));
    EXPECT_THAT(Banners("L1"), ElementsAre("room"));
    EXPECT_EQ(changes, 1);
}

TEST_F(BgIMSHandlerTest, AnEventRunWithoutPopupsStillShowsItsBannersAndTheNextRunOpensThem) {
    // Decision 1 opens popups and decision 2 shows banners, so the two kinds can be told apart
    // within one event.
    Load(R"({"1": {"des": [{"id": 1, "iZs": ["p1"]}, {"id": 2, "iZs": ["room"]}], "iZMp": {
        "p1": {"mTe": "P", "tId": "B3"},
        "room": {"mTe": "B", "lon": "L1", "orr": 3, "acn": {"id": 5, "vas": [{"vae": "1"}]}}}}})");
    // The popup decision is skipped, not used up: the normal run below still opens p1.
    handler->TriggerEventWithoutPopups("1", false);
    EXPECT_TRUE(shown.empty());
    EXPECT_THAT(Banners("L1"), ElementsAre("room"));
    handler->TriggerEvent("1", false);
    EXPECT_THAT(shown, ElementsAre("p1/4"));
}

TEST_F(BgIMSHandlerTest, DecisionsWaitForTheLobbyUnlessTheEndGamePopupIsUp) {
    // "gone" has no entry in the zone map. It must not stop the list, so p2 is still expected
    // after p1.
    Load(R"({"1": {"des": [{"id": 1, "iZs": ["p1", "gone", "p2"]}], "iZMp": {
        "p1": {"mTe": "P", "tId": "B3"}, "p2": {"mTe": "P", "tId": "B3"}}}})");

    // inLobby is still true here, so being in a game is enough to hold the decisions back.
    inGame = true;
    handler->TriggerEvent("1", false);
    EXPECT_TRUE(shown.empty());

    // Back in the lobby, a popup of the match's group still on screen holds them back too.
    inGame = false;
    handler->EditSetup().activeGamePopup = [] { return std::optional<std::string>("Opponent left"); };
    handler->TriggerEvent("1", false);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(handler->DecisionsBlockedReason(),
              "Game is gonna start --> inReconnectMode:false HasGame:false GamePopup:Opponent left");
    // An empty function puts the hook back to how SetUp left it. With inGame set again, the end
    // game popup is the only thing that can let the next trigger through.
    handler->EditSetup().activeGamePopup = {};
    inGame = true;

    endGamePopup = true;
    handler->TriggerEvent("1", false);
    // The two blocked triggers were dropped, not stored: p1 appears once, not three times.
    EXPECT_THAT(shown, ElementsAre("p1/4"));
    // Closing p1 frees the queue, and the frames let it move on to p2. Until then p2 waits, since
    // the queue shows one popup at a time.
    close.SetResult();
    RunFrames(2);
    EXPECT_THAT(shown, ElementsAre("p1/4", "p2/4"));
}

TEST_F(BgIMSHandlerTest, PopupDisplayModeFollowsTheEventAndTheQueue) {
    struct Case {
        const char* eventId;
        PopupDisplayMode whenIdle;
        PopupDisplayMode whenBusy;
    };
    // Events 4 and 25 give way to AddLast when the queue is busy, while 33 and 34 keep their mode.
    // Event 1 and the id "x", which is not a number, get AddLast in both states.
    const Case cases[] = {
        {"4", PopupDisplayMode::ShowAndRemove, PopupDisplayMode::AddLast},
        {"25", PopupDisplayMode::ShowAndKeep, PopupDisplayMode::AddLast},
        {"33", PopupDisplayMode::ShowAndKeep, PopupDisplayMode::ShowAndKeep},
        {"34", PopupDisplayMode::ShowAndKeep, PopupDisplayMode::ShowAndKeep},
        {"1", PopupDisplayMode::AddLast, PopupDisplayMode::AddLast},
        {"x", PopupDisplayMode::AddLast, PopupDisplayMode::AddLast},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handler->ResolvePopupDisplayMode(c.eventId), c.whenIdle) << c.eventId;
    // The command's promise stays pending until TearDown completes close, so the queue counts as
    // busy for the whole second loop. The idle cases have to be checked before this line.
    queue->AddCommand(BgCommandQueue::Command([this] { return engine::Promise<>(close.GetTask()); }));
    for (const auto& c : cases)
        EXPECT_EQ(handler->ResolvePopupDisplayMode(c.eventId), c.whenBusy) << c.eventId;
}

TEST_F(BgIMSHandlerTest, OpenTableOpensTheRequestedTableAtTheTappedIndex) {
    // The table id comes from "gTId" in the "cot" entry at the tapped index. "one" has no action
    // values at all and still opens its table.
    Load(R"({"1": {"des": [], "iZMp": {
        "one": {"mTe": "B", "lon": "L1", "acn": {"id": 17}, "dCt": {"cot": [{"gTId": 12}]}},
        "two": {"mTe": "B", "lon": "L1", "acn": {"id": 17, "vas": [{}, {}]},
                "dCt": {"cot": [{"gTId": 12}, {"gTId": 40}]}},
        "unknown": {"mTe": "B", "lon": "L1", "acn": {"id": 17}, "dCt": {"cot": [{"gTId": 99}]}}}}})");

    handler->ExecuteAction(Zone("one"), 0);
    handler->ExecuteAction(Zone("two"), 1);
    // Index 5 is past the two entries of "two", so the first entry is used and table 12 opens
    // again.
    handler->ExecuteAction(Zone("two"), 5);
    RunFrames(2);
    EXPECT_THAT(tables, ElementsAre(12, 40, 12));

    // hasTable refuses 99, so openTable is not called and the id is named in the reported error.
    handler->ExecuteAction(Zone("unknown"), 0);
    RunFrames(2);
    EXPECT_THAT(tables, ElementsAre(12, 40, 12));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.back(), HasSubstr("no model found with id: 99"));

    // Outside the lobby even the known table 12 is not opened, so the count stays at three.
    inLobby = false;
    handler->ExecuteAction(Zone("one"), 0);
    RunFrames(2);
    EXPECT_EQ(tables.size(), 3u);
}

TEST_F(BgIMSHandlerTest, ExternalAddressIsDecodedTakenFromTheFirstValueAndOnlyAWebMailOrStorePageOpens) {
    // The raw string needs the json delimiter because the script address ends in a parenthesis
    // followed by a quote, which would close a plain raw string early.
    Load(R"json({"1": {"des": [], "iZMp": {
        "web": {"acn": {"id": 6, "vas": [{"vae": "https%3A%2F%2Fexample.org%2Fa%20b"}, {"vae": "https://other"}]}},
        "store": {"acn": {"id": 6, "vas": [{"vae": "market%3A%2F%2Fdetails%3Fid%3Dcom.example.game"}]}},
        "file": {"acn": {"id": 6, "vas": [{"vae": "file%3A%2F%2F%2Fetc%2Fpasswd"}]}},
        "script": {"acn": {"id": 6, "vas": [{"vae": "javascript:alert(1)"}]}}}}})json");

    // Index 1 points at the second value, yet the first is opened. Its escapes are decoded once,
    // so the ending "%2Fa%20b" arrives as "/a b".
    handler->ExecuteAction(Zone("web"), 1);
    for (const auto* zone : {"store", "file", "script"})
        handler->ExecuteAction(Zone(zone), 0);
    RunFrames(1);

    EXPECT_THAT(opener->opened, ElementsAre("https://example.org/a b", "store page of com.example.game"));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Could not open address: file:///etc/passwd")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Could not open address: javascript:alert(1)")));
}

TEST_F(BgIMSHandlerTest, OpenPopupGivesTheTargetTheBannersMetadataForItsPurchase) {
    // "offer" has no "mDa" of its own, so the origin seen at the purchase can only have come from
    // the banner that opened it.
    Load(R"({"1": {"des": [], "iZMp": {
        "banner": {"mTe": "B", "lon": "L1", "mDa": "from-banner", "acn": {"id": 4}, "chn": ["offer"]},
        "orphan": {"mTe": "B", "lon": "L1", "acn": {"id": 4}},
        "offer": {"mTe": "P", "tId": "B3", "acn": {"id": 2, "vas": [{"vae": "p1"}, {"vae": "p2"}]}}}}})");

    // The banner opens the zone named in its "chn". "orphan" names none, so it reports an error
    // and shows nothing.
    handler->ExecuteAction(Zone("banner"), 0);
    handler->ExecuteAction(Zone("orphan"), 0);
    RunFrames(1);
    EXPECT_THAT(shown, ElementsAre("offer/1"));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("iZone.ChildIds is empty.")));

    // Index 1 picks the second value, p2. This has to follow the banner's action, which is what
    // gives the offer its origin metadata.
    handler->ExecuteAction(Zone("offer"), 1);
    EXPECT_THAT(purchases, ElementsAre("p2 origin:from-banner"));
}

TEST_F(BgIMSHandlerTest, RoomActionTurnsToAnAvailableRoomOnly) {
    Load(R"({"1": {"des": [], "iZMp": {
        "one": {"acn": {"id": 5, "vas": [{"vae": "1"}]}},
        "seven": {"acn": {"id": 5, "vas": [{"vae": "7"}]}}}}})");
    // Validation turns the value into a number and asks isRoomAvailable, which accepts room 1
    // only.
    EXPECT_TRUE(handler->ValidateAction(Zone("one"), 0));
    EXPECT_FALSE(handler->ValidateAction(Zone("seven"), 0));

    handler->ExecuteAction(Zone("one"), 0);
    // Executing does not depend on an earlier ValidateAction call: room 7 is turned away here as
    // well and loadRoom is not reached.
    handler->ExecuteAction(Zone("seven"), 0);
    // A missing value ends that action with a reported error and nothing else.
    handler->ExecuteAction(Zone("one"), 3);
    RunFrames(1);
    EXPECT_THAT(rooms, ElementsAre(1));
}

TEST_F(BgIMSHandlerTest, TriggeringAnUnknownEventRaisesNothing) {
    std::vector<std::string> triggered;
    handler->onEventTriggered.Subscribe(*handler, [&](const std::string& id) { triggered.push_back(id); });
    Load(R"({"1": {"des": [], "iZMp": {}}})");
    // Event 9 was not loaded, so it ends before onEventTriggered. Event 1 is raised even though
    // its decision list is empty.
    handler->TriggerEvent("9", false);
    // The second argument is true here, where the other tests pass false, and HasEvent no longer
    // finds event 1 after this run.
    handler->TriggerEvent("1", true);
    EXPECT_THAT(triggered, ElementsAre("1"));
    EXPECT_FALSE(handler->HasEvent("1"));
}

TEST_F(BgIMSHandlerTest, ClickTrackingWithNowhereToPostLeavesTheActionAlone) {
    int closed = 0;
    handler->EditSetup().closeActivePopup = [&] { ++closed; };
    // The zone carries click tracking in "trg" and "tDa", but SetUp supplies no hook for posting
    // it. Action 12 must still close the active popup once, with no error reported.
    Load(R"({"1": {"des": [], "iZMp": {"close": {"trg": {"cEe": 1}, "tDa": {"k": 1}, "acn": {"id": 12}}}}})");

    handler->ExecuteAction(Zone("close"), 0);
    RunFrames(1);

    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BgIMSHandlerTest, AnActionWithoutAZoneIsRefusedAndReported) {
    std::string refusal;
    // The rejection reaches the caller's Catch and is also written to errors. With the report from
    // ExecuteAction below, that makes the expected count of 2.
    handler->ExecuteActionAsync(nullptr, 0).Catch([&](std::exception_ptr error) { refusal = ErrorText(error); });
    handler->ExecuteAction(nullptr, 0);
    RunFrames(1);

    EXPECT_THAT(refusal, HasSubstr("iZone is null"));
    EXPECT_EQ(std::ranges::count_if(errors, [](const std::string& line) { return line.contains("iZone is null"); }), 2)
        << "each attempt is reported once";
}

TEST_F(BgIMSHandlerTest, AFeaturesActionHandlersTakeTheirCodesForTheirWholeLengthAndReportTheirFailures) {
    engine::TaskCompletionSource<> gameClosed;
    std::vector<std::string> opened;
    // The promise stays pending until the end of the test, which stands for a game that is still
    // open.
    handler->SetActionHandler(69, {.run = [&](IMSInteractionZonePtr, int) {
                                  opened.push_back("game");
                                  return engine::Promise<>(gameClosed.GetTask());
                              }});
    // Refuses validation and also fails when run, so the test can show that the two are
    // independent.
    handler->SetActionHandler(72, {.validate = [] { return false; },
                                   .run =
                                       [&](IMSInteractionZonePtr, int) {
                                           opened.push_back("rules");
                                           return engine::Promise<>::Rejected(
                                               std::make_exception_ptr(std::runtime_error("no plan for the rules")));
                                       }});
    // With neither function set, the zone validates, but executing it reports that no handler is
    // implemented for 88.
    handler->SetActionHandler(88, {});
    Load(R"({"1": {"des": [], "iZMp": {"game": {"acn": {"id": 69}}, "rules": {"acn": {"id": 72}},
        "info": {"acn": {"id": 88}}}}})");
    EXPECT_TRUE(handler->ValidateAction(Zone("game"), 0));
    EXPECT_FALSE(handler->ValidateAction(Zone("rules"), 0));
    EXPECT_TRUE(handler->ValidateAction(Zone("info"), 0)) << "a handler that runs nothing still validates";

    // The returned promise succeeds while gameClosed is still pending, so a caller that awaits the
    // action is not held up by a long game.
    const auto game = handler->ExecuteActionAsync(Zone("game"), 0);
    RunFrames(2);
    EXPECT_THAT(opened, ElementsAre("game"));
    EXPECT_EQ(game.Status(), engine::TaskStatus::Succeeded) << "the caller does not wait for the game";
    EXPECT_TRUE(errors.empty());

    handler->ExecuteAction(Zone("rules"), 0);
    handler->ExecuteAction(Zone("info"), 0);
    RunFrames(1);
    EXPECT_THAT(opened, ElementsAre("game", "rules")) << "an action runs whether or not it validates";
    EXPECT_THAT(errors, ElementsAre(HasSubstr("no plan for the rules"),
                                    HasSubstr("Not Implemented IMS Handler for Action id:88")));
    // Finishes the game and runs a frame while the sources and vectors that the lambdas refer to
    // are still in scope.
    gameClosed.SetResult();
    RunFrames(1);
}

TEST_F(BgIMSHandlerTest, AQueuedDecisionHandlerWaitsItsTurnInTheQueueAndAnotherRunsAtOnce) {
    engine::TaskCompletionSource<> gameClosed;
    std::vector<std::string> ran;
    // A queued decision takes its place behind the popups added before it, and its promise holds
    // the queue until it completes.
    handler->SetDecisionHandler(46, {.queued = true, .run = [&] {
                                         ran.push_back("game");
                                         return engine::Promise<>(gameClosed.GetTask());
                                     }});
    // Without queued, the decision runs during TriggerEvent itself. Its rejection is reported and
    // does not stop the decisions listed after it.
    handler->SetDecisionHandler(72, {.run = [&] {
                                    ran.push_back("board");
                                    return engine::Promise<>::Rejected(
                                        std::make_exception_ptr(std::runtime_error("no board game plan")));
                                }});
    // The decisions are listed as p1, 46, 72, p2, yet 72 runs before 46 because it does not enter
    // the queue.
    Load(R"({"1": {"des": [{"id": 1, "iZs": ["p1"]}, {"id": 46}, {"id": 72}, {"id": 1, "iZs": ["p2"]}], "iZMp": {
        "p1": {"mTe": "P", "tId": "B3"}, "p2": {"mTe": "P", "tId": "B3"}}}})");
    handler->TriggerEvent("1", false);
    EXPECT_THAT(shown, ElementsAre("p1/4"));
    EXPECT_THAT(ran, ElementsAre("board")) << "the game waits behind the popup on screen";
    EXPECT_THAT(errors, ElementsAre(HasSubstr("no board game plan")));

    close.SetResult();
    RunFrames(2);
    EXPECT_THAT(ran, ElementsAre("board", "game"));
    EXPECT_THAT(shown, ElementsAre("p1/4")) << "the game holds the queue until it closes";
    // Only this lets p2 through. The close source is already completed, so p2 holds nothing back
    // once shown.
    gameClosed.SetResult();
    RunFrames(2);
    EXPECT_THAT(shown, ElementsAre("p1/4", "p2/4"));
}

TEST_F(BgIMSHandlerTest, SocialConnectSwitchesTheUserOnlyAfterASignIn) {
    bool signIn = false;
    int switched = 0;
    handler->EditSetup().socialLogin = [&]() -> engine::Task<bool> {
        engine::TaskCompletionSource<bool> answer;
        // The task is already complete when returned and takes signIn as it is at that call, so
        // one hook serves the refused and the accepted attempt.
        answer.SetResult(signIn);
        return answer.GetTask();
    };
    handler->EditSetup().switchToSocialUser = [&] { ++switched; };
    Load(R"({"1": {"des": [], "iZMp": {"fb": {"acn": {"id": 15}}}}})");

    // A refused sign-in reports an error and leaves the user as is, and it does not block the
    // second attempt.
    handler->ExecuteAction(Zone("fb"), 0);
    RunFrames(1);
    EXPECT_EQ(switched, 0);
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Could not login to facebook")));

    signIn = true;
    handler->ExecuteAction(Zone("fb"), 0);
    RunFrames(1);
    EXPECT_EQ(switched, 1);
}

TEST(PercentDecodeTest, DecodesEscapesAndLeavesBrokenOnesAlone) {
    EXPECT_EQ(PercentDecode("a%20b%2Fc"), "a b/c");
    // A percent sign without two hex digits after it is copied unchanged: at the end of the text,
    // before "zz", or before a lone "4".
    EXPECT_EQ(PercentDecode("100%"), "100%");
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
    // A plus stays a plus. Turning it into a space belongs to form encoding, not to percent
    // escapes.
    EXPECT_EQ(PercentDecode("a+b"), "a+b");
}

} // namespace
} // namespace zuviva
