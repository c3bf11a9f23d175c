/*
 * Plays the app against a running sandbox server: it sends "ims" requests, bonus claims, account
 * commands and tracking posts, then checks the JSON that comes back. The fixture starts a server
 * on a temporary folder with one account of 5,000 coins, and Ims builds the standard request for
 * an event number. Checks then follow a reply from the event to its decisions ("des"), and from
 * the zone ids they list into the zone map ("iZMp"). Where a reply depends on state, the test
 * first edits the account, queues an event or hands the server a later time.
 */
#include "sandbox/ims/ImsService.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <gmock/gmock.h>

#include "engine/storage/DataFolder.h"
#include "sandbox/economy/Cashier.h"
#include "tests/sandbox/SandboxClient.h"

namespace sandbox {
namespace {

using namespace testing_support;
using engine::Json;
using testing::HasSubstr;

/// What the app posts to the tracking addresses: {"d": Base64(gzip(text))}.
std::string TrackingBody(const std::string& text) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case for this stream, so the single Z_FINISH call below can
    // write everything without a loop. total_out then cuts the string down to what was really
    // written.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    // Base64 takes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a NUL: 20 packed
    // bytes need 4 * 7 + 1 = 29. The length it returns leaves out the NUL, so the resize below
    // drops it.
    std::string encoded(4 * ((packed.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(packed.data()), static_cast<int>(packed.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return Json::Object({{"d", encoded}}).Dump();
}

// Writes the request by hand, so that a test can name a kind that has no address or send a
// malformed body. Content-Length is counted from the body as given, so even a broken body arrives
// whole.
HttpResult PostTracking(Sandbox& server, std::string_view kind, const std::string& body) {
    return Http(server, fmt::format("POST /track/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                    "Content-Type: application/json\r\nCache-Control: no-cache\r\n"
                                    "Content-Length: {}\r\n\r\n{}",
                                    kind, body.size(), body));
}

/// The zones of an event by location, in the order the reply lists them.
std::vector<std::string> Locations(const Json& event) {
    // Each zone adds one entry, a blank one where it has no location, so the result is as long as
    // the zone map and a surplus or missing zone shows up in the comparison.
    std::vector<std::string> locations;
    for (const auto& [id, zone] : event["iZMp"].Members())
        locations.push_back(zone["lon"].AsString());
    return locations;
}

class ImsServiceTest : public testing::Test {
protected:
    // Runs before each test, so every test begins with a fresh folder, server and account. The
    // token "token-1" and the 5,000 coins are repeated in the requests below and must stay in step
    // with them.
    void SetUp() override {
        Settings settings;
        settings.dataFolder = _folder.Path() / "data";
        server = std::make_unique<Sandbox>(settings);
        server->Start();
        id = server->SetUpAccount(Account{.deviceId = "device-1", .token = "token-1", .balance = 5000}).id;
    }

    /// An "ims" request as the app builds it, with the given entries added.
    Json Ims(int eventId, std::initializer_list<Json::Member> extra = {}) {
        // The balance sent here is a fixed 5000; it doesn't follow the account when a test pays
        // coins out.
        Json body = Json::Object({{"eId", eventId},
                                  {"cBe", 5000},
                                  {"lel", 1},
                                  {"wIRs", 0},
                                  {"lIRs", 0},
                                  {"nGSn", 0},
                                  {"dFRd", 0.5},
                                  {"iLp", false}});
        // An extra entry may name a key that is already there, as the tests do with "wIRs" and
        // "lIRs" to turn the default 0 into 1.
        for (const auto& [key, value] : extra)
            body.Set(key, value);
        return Rest(*server, "ims", "token-1", body);
    }

    // Declared before the server because members are destroyed in reverse order: the server must
    // be gone before its data folder is removed.
    engine::TemporaryFolder _folder;
    // Held by pointer so that a test can put a server with other settings in its place.
    std::unique_ptr<Sandbox> server;
    std::int64_t id = 0;
};

TEST_F(ImsServiceTest, AnswersTheLoginWithTheCashierBannersAndTheWheel) {
    const std::string body = Json::Object({{"eId", 1}}).Dump();
    // The digest is made over the right body but with another key, so a 403 shows that the
    // signature itself is checked and not just the token.
    EXPECT_EQ(SignedPost(*server, "ims", "token-1", body, RestDigest(body, "another-key-1234", 1)).status, 403);

    const Json reply = Ims(1);
    EXPECT_EQ(reply["ims"]["sts"].AsString(), "s");
    const Json& data = reply["ims"]["ims"];
    EXPECT_EQ(data["bPe"]["tId"].AsString(), "Z1");
    EXPECT_GE(data["bPe"]["pks"].Count(), 3u);

    // Events are keyed by their number as text, so the reply to event 1 sits under "1".
    const Json& login = data["evs"]["1"];
    // An assertion that stops the test, because the lines below index into this one decision.
    ASSERT_EQ(login["des"].Count(), 1u);
    EXPECT_EQ(login["des"][0]["id"].AsInt(), 2);
    // The sandbox's own zones come first, then each service's, in the order of the service list.
    EXPECT_THAT(Locations(login), testing::ElementsAre("L1", "L1", "L1", "L1", "P2", "L1", "F1", "H4", "", "P1", "L8",
                                                       "L10", "", "L3", "", "F5", "L7"));
    // The missions' banner opens the mission popup, which names its bundle and its tables.
    EXPECT_EQ(login["iZMp"]["missions"]["chn"][0].AsString(), "missions-popup");
    EXPECT_EQ(login["iZMp"]["missions-popup"]["tId"].AsString(), "MOT");
    EXPECT_EQ(login["iZMp"]["missions-popup"]["dCt"]["cot"].Count(), 3u);
    // Gathers the order values of the zones at "L1". A set swallows duplicates, so its size
    // further down tells whether each of them has its own place in the order.
    std::set<int> orders;
    // Every id the decision lists must lead to a zone of the map, and that zone must be a banner
    // ("B"). Popups opened by a tap, such as "missions-popup", are in the map but must not be
    // listed here.
    for (const Json& zoneId : login["des"][0]["iZs"].Items()) {
        const Json& zone = login["iZMp"][zoneId.AsString()];
        ASSERT_TRUE(zone.IsObject()) << zoneId.AsString();
        EXPECT_EQ(zone["mTe"].AsString(), "B");
        if (zone["lon"].AsString() == "L1")
            orders.insert(zone["orr"].AsInt());
    }
    // The list of locations above has five zones at "L1", so five distinct values mean that no two
    // share a place.
    EXPECT_EQ(orders.size(), 5u);
    // The bundle banners name their bundle and the injector of their template.
    EXPECT_EQ(login["iZMp"]["lobby-offer"]["iBe"].AsInt(), 1);
    EXPECT_EQ(login["iZMp"]["footer-bonus"]["tId"].AsString(), "BBO");
    // The last banner opens the paid spin.
    EXPECT_EQ(login["iZMp"]["lobby-spin"]["chn"][0].AsString(), "spin-offer");

    // The purchase wheel: twelve distinct wedges of (factor - 1) times the wheel package's 100,000 coins.
    const Json& wheel = login["iZMp"]["wheel"];
    EXPECT_EQ(wheel["tId"].AsString(), "RM");
    const Json& wedges = wheel["dCt"]["cot"][0]["gLt"];
    ASSERT_EQ(wedges.Count(), 12u);
    // Ordered and free of duplicates, it serves two checks: twelve entries prove the wedges
    // distinct, and the last entry is the top prize.
    std::set<std::int64_t> amounts;
    for (const Json& wedge : wedges.Items()) {
        // A wedge of factor 25 has to show (25 - 1) * 100,000 = 2,400,000 coins, which is also the
        // greatest amount expected below.
        EXPECT_EQ(wedge["quy"].AsLong(), (wedge["far"].AsLong() - 1) * 100'000);
        amounts.insert(wedge["quy"].AsLong());
    }
    EXPECT_EQ(amounts.size(), 12u);
    EXPECT_EQ(*amounts.rbegin(), 2'400'000);
    EXPECT_EQ(wheel["acn"]["vas"][0]["vae"].AsString(), "spin1");

    // The promotion: three packages of the store, each bought through its own action value.
    const Json& promotion = login["iZMp"]["promotion"];
    EXPECT_EQ(promotion["tId"].AsString(), "PO");
    EXPECT_EQ(promotion["dCt"]["cot"].Count(), 3u);
    // Stops the test on a wrong count, since the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(promotion["acn"]["vas"].Count(), 3u);
    for (const Json& value : promotion["acn"]["vas"].Items())
        EXPECT_NE(cashier::Find(value["vae"].AsString()), nullptr) << value["vae"].AsString();

    // The paid spin: twelve prizes, and a package of the store that pays one of them.
    const Json& spinOffer = login["iZMp"]["spin-offer"];
    EXPECT_EQ(spinOffer["dCt"]["cot"][0]["gSLt"].Count(), 12u);
    // The action value must be a key that the cashier knows, or a tap on the offer would lead to
    // no package.
    EXPECT_NE(cashier::Find(spinOffer["acn"]["vas"][0]["vae"].AsString()), nullptr);

    // None of these requests carries ids of completed sets or an album, so the reply has to be an
    // empty object, not an event without decisions.
    for (int other : {28, 29, 30})
        EXPECT_EQ(Ims(other)["ims"]["ims"]["evs"], Json::Object()) << other;
    // The board game's shortages: a popup each, that goes to the rooms for rolls and to the store for gems.
    for (const auto& [event, action] : {std::pair{33, 5}, std::pair{34, 1}}) {
        // This reply hides the login reply of the same name for the rest of the loop body.
        const Json reply = Ims(event);
        const Json& shortage = reply["ims"]["ims"]["evs"][std::to_string(event)];
        ASSERT_EQ(shortage["des"].Count(), 1u) << event;
        const std::string zone = shortage["des"][0]["iZs"][0].AsString();
        EXPECT_EQ(shortage["iZMp"][zone]["mTe"].AsString(), "P") << event;
        EXPECT_EQ(shortage["iZMp"][zone]["acn"]["id"].AsInt(), action) << event;
    }
}

TEST_F(ImsServiceTest, AnswersCompletedSetsAndAlbumsWithACelebrationPopupOfTheirOwn) {
    // The assertions in here return from the lambda alone: after a failure the test still goes on
    // to its next event.
    const auto expectCelebration = [](const Json& reply, int eventId, const std::string& picture) {
        const Json& event = reply["ims"]["ims"]["evs"][std::to_string(eventId)];
        ASSERT_TRUE(event.IsObject()) << eventId;
        ASSERT_EQ(event["des"].Count(), 1u);
        EXPECT_EQ(event["des"][0]["id"].AsInt(), 1) << "shown as a popup";
        // Reaches the zone through the id that the decision lists, so the check holds whatever the
        // zone is called.
        const Json& zone = event["iZMp"][event["des"][0]["iZs"][0].AsString()];
        EXPECT_EQ(zone["mTe"].AsString(), "P");
        EXPECT_EQ(zone["src"].AsString(), picture);
        EXPECT_EQ(zone["cBn"].AsString(), "X") << "it can be closed";
    };
    // The app sends the set ids as texts.
    expectCelebration(Ims(29, {{"aSIds", Json::Array({"2", "3"})}, {"cAId", 1}}), 29, "albums/set_complete.png");
    expectCelebration(Ims(30, {{"cAId", 12}}), 30, "albums/album_complete.png");
    // An empty list of sets counts as nothing completed, even though the request names an album.
    EXPECT_EQ(Ims(29, {{"aSIds", Json::Array()}, {"cAId", 1}})["ims"]["ims"]["evs"], Json::Object())
        << "no set, no message";
}

TEST_F(ImsServiceTest, OffersTheCoinsBoostAfterAWinACashBackAfterALossAndAnInterstitialEveryThirdMatch) {
    // The bet is the base of every amount in this test: 500 coins.
    const Json bet = Json::Parse(R"({"gLt":[{"gTe":"C","quy":500}]})");
    const Json afterWin = Ims(2, {{"aVe", bet}, {"tId", 12}, {"wIRs", 1}})["ims"]["ims"]["evs"];
    const Json& boost = afterWin["2"]["iZMp"]["boost"];
    EXPECT_EQ(boost["lon"].AsString(), "RV1");
    ASSERT_EQ(boost["dCt"]["cot"].Count(), 5u);
    ASSERT_EQ(boost["acn"]["vas"].Count(), 5u);
    // The last of the five steps pays three times the bet, 3 * 500 = 1500. The action value at the
    // same index must name the same amount, as it is what a claim sends back.
    EXPECT_EQ(boost["dCt"]["cot"][4]["gLt"][0]["quy"].AsLong(), 1500);
    EXPECT_EQ(boost["acn"]["vas"][4]["vae"].AsString(), "coins:1500");
    // Now() counts milliseconds and "exs" is in seconds, hence the division by 1000.
    EXPECT_GT(boost["vLt"]["exs"].AsLong(), Client::Now().count() / 1000);
    // Event "26" carries the interstitial, which must stay away until the count of games calls for
    // it.
    EXPECT_FALSE(afterWin.Has("26"));

    // After a loss the same zone offers a cash back: a tenth of the bet at the ends, all of it in the middle.
    const Json afterLoss = Ims(2, {{"aVe", bet}, {"tId", 12}, {"lIRs", 1}})["ims"]["ims"]["evs"];
    const Json& cashBack = afterLoss["2"]["iZMp"]["boost"];
    EXPECT_EQ(cashBack["lon"].AsString(), "RV1");
    ASSERT_EQ(cashBack["dCt"]["cot"].Count(), 5u);
    // With a bet of 500, the first step gives 500 / 10 = 50 and the middle one, index 2 of 5, the
    // full 500.
    EXPECT_EQ(cashBack["dCt"]["cot"][0]["gLt"][0]["quy"].AsLong(), 50);
    EXPECT_EQ(cashBack["dCt"]["cot"][2]["gLt"][0]["quy"].AsLong(), 500);
    EXPECT_EQ(cashBack["acn"]["vas"][2]["vae"].AsString(), "coins:500");

    // Writes the count straight into the account, which saves playing three matches through the
    // referee.
    server->FindAccount(id)->gamesPlayed = 3;
    const Json third = Ims(2, {{"aVe", bet}})["ims"]["ims"]["evs"];
    EXPECT_EQ(third["26"]["des"][0]["id"].AsInt(), 1);
    EXPECT_EQ(third["26"]["iZMp"]["interstitial"]["tId"].AsString(), "IA");
}

TEST_F(ImsServiceTest, PutsAQueuedEventIntoTheNextReplyOnly) {
    const Json offer = Json::Parse(R"({"des":[{"id":1,"wet":1,"vas":[],"iZs":["offer"]}],
                                       "iZMp":{"offer":{"tId":"PO","lon":"","acn":{"id":1}}}})");
    // Two events are queued under different keys: "4" is one that this request wouldn't bring by
    // itself, while "1" competes with the default login event.
    server->QueueImsEvent(id, "4", offer);
    // Deliberately empty, so that it can't be mistaken for the default event, which has one
    // decision and many zones.
    server->QueueImsEvent(id, "1", Json::Object({{"des", Json::Array()}, {"iZMp", Json::Object()}}));
    const Json first = Ims(1)["ims"]["ims"]["evs"];
    EXPECT_EQ(first["4"], offer);
    EXPECT_EQ(first["1"]["iZMp"], Json::Object()) << "a queued event replaces the default one";
    // The same request again: the first reply has used up both queued events, so "4" is gone and
    // "1" is back to its default decision.
    const Json second = Ims(1)["ims"]["ims"]["evs"];
    EXPECT_FALSE(second.Has("4"));
    EXPECT_EQ(second["1"]["des"].Count(), 1u);
}

TEST_F(ImsServiceTest, PaysZoneClaimsAndAnswersTheAccountCommands) {
    // The action value is a list of kind:amount pairs split by commas. Each pair comes back as one
    // reward, with coins as "C" and gems as "G".
    const Json claim = Rest(*server, "claimDynamicBonus", "token-1",
                            Json::Parse(R"({"aVe":{"vae":"coins:500,gems:3","eDa":"video"},"mDa":"sandbox-video"})"));
    EXPECT_EQ(claim["claimDynamicBonus"]["rGs"], Json::Parse(R"([{"gTe":"C","quy":500},{"gTe":"G","quy":3}])"));
    // 5,000 coins at the start and 500 claimed make 5,500; the gems are booked under the account's
    // goods instead.
    EXPECT_EQ(claim["claimDynamicBonus"]["cBe"].AsLong(), 5500);
    EXPECT_EQ(server->FindAccount(id)->goods.at("G"), 3);
    // Refused in turn: nothing at all, no amount, a negative amount, a character after the number,
    // an unknown kind, and a trailing comma. The last one begins with a valid pair, yet must fail
    // as a whole.
    for (const char* value : {"", "coins", "coins:-5", "coins:5x", "tickets:5", "coins:5,"}) {
        const Json refused =
            Rest(*server, "claimDynamicBonus", "token-1", Json::Object({{"aVe", Json::Object({{"vae", value}})}}));
        EXPECT_EQ(refused["claimDynamicBonus"]["sts"].AsString(), "f") << value;
    }
    // Still the balance from before the loop, so none of the refused claims paid even a part.
    EXPECT_EQ(server->FindAccount(id)->balance, 5500);

    EXPECT_EQ(Rest(*server, "revokeUser", "token-1", Json::Object({{"iTn", "identity"}, {"aCe", "code"}})),
              Json::Parse(R"({"revokeUser":{"status":"s","sts":"s","eNr":0}})"));
    // Without "aCe" the command has to fail; the identity alone isn't enough.
    EXPECT_EQ(
        Rest(*server, "revokeUser", "token-1", Json::Object({{"iTn", "identity"}}))["revokeUser"]["status"].AsString(),
        "f");

    const Json tracking = Json::Object({{"dId", "device-1"}, {"eTSs", 3}, {"aId", ""}});
    EXPECT_EQ(Rest(*server, "updateExternalTracking", "token-1", tracking)["updateExternalTracking"]["sts"].AsString(),
              "s");
    // The body is kept as it was sent, including the empty "aId".
    EXPECT_EQ(server->ExternalTracking(id), tracking);
}

TEST_F(ImsServiceTest, PaysTheFreeBonusOnceAndOpensThePromotionOnceWithExpiriesThatRunOnAcrossLogins) {
    Settings settings;
    // A folder of its own, because the assignment below builds the new server before the fixture's
    // old one is destroyed, and both exist for a moment.
    settings.dataFolder = _folder.Path() / "promoting";
    settings.promotionAtLogin = true;
    server = std::make_unique<Sandbox>(settings);
    server->Start();
    id = server->SetUpAccount(Account{.deviceId = "device-1", .token = "token-1", .balance = 5000}).id;
    // Counts the decisions with id 1, the ones shown as popups; the banner decision has id 2 and
    // adds nothing.
    const auto popups = [](const Json& login) {
        int count = 0;
        for (const Json& decision : login["des"].Items())
            count += decision["id"].AsInt() == 1 ? 1 : 0;
        return count;
    };
    const auto expiry = [](const Json& login, const char* zone) { return login["iZMp"][zone]["vLt"]["exs"].AsLong(); };

    const Json first = Ims(1)["ims"]["ims"]["evs"]["1"];
    EXPECT_EQ(popups(first), 1);
    // "eDa" names the zone the claim comes from. It is what sets this one-time bonus apart from
    // the video claim below.
    const Json claimBody =
        Json::Parse(R"({"aVe":{"vae":"coins:1000","eDa":"footer-bonus"},"mDa":"sandbox-footer-bonus"})");
    EXPECT_EQ(Rest(*server, "claimDynamicBonus", "token-1", claimBody)["claimDynamicBonus"]["cBe"].AsLong(), 6000);
    EXPECT_EQ(Rest(*server, "claimDynamicBonus", "token-1", claimBody)["claimDynamicBonus"]["sts"].AsString(), "f");
    // A video's claim is no one-off.
    const Json video = Json::Parse(R"({"aVe":{"vae":"coins:500","eDa":"video"}})");
    // The first video claim brings 6,000 to 6,500 and the second to 7,000, so both must be paid.
    Rest(*server, "claimDynamicBonus", "token-1", video);
    EXPECT_EQ(Rest(*server, "claimDynamicBonus", "token-1", video)["claimDynamicBonus"]["cBe"].AsLong(), 7000);

    // An hour later: the same expiries, no popup, and no bonus banner to tap again.
    server->Poll(Client::Now() + std::chrono::hours(1));
    const Json later = Ims(1)["ims"]["ims"]["evs"]["1"];
    EXPECT_EQ(popups(later), 0);
    // Equal to the second: an expiry worked out anew at each request would have moved on by the
    // hour.
    EXPECT_EQ(expiry(later, "promotion"), expiry(first, "promotion"));
    EXPECT_EQ(expiry(later, "lobby-offer"), expiry(first, "lobby-offer"));
    EXPECT_TRUE(later["iZMp"]["footer-bonus"].IsNull());
    // The id has to leave the decision as well as the map, or the list would point to a zone that
    // isn't there.
    for (const Json& zoneId : later["des"][0]["iZs"].Items())
        EXPECT_NE(zoneId.AsString(), "footer-bonus");
    EXPECT_EQ(server->FindAccount(id)->balance, 7000);

    // The paid bonus stays paid across a restart.
    server.reset();
    server = std::make_unique<Sandbox>(settings);
    server->Start();
    EXPECT_TRUE(Ims(1)["ims"]["ims"]["evs"]["1"]["iZMp"]["footer-bonus"].IsNull());
    // The claim is refused with error 3 by a server that never saw the first one, so the payment
    // must have been read from the folder.
    EXPECT_EQ(Rest(*server, "claimDynamicBonus", "token-1", claimBody)["claimDynamicBonus"]["eNr"].AsInt(), 3);
}

TEST_F(ImsServiceTest, OpensThePromotionOnceAtEveryLogin) {
    Settings settings;
    settings.dataFolder = _folder.Path() / "promoting";
    settings.promotionAtLogin = true;
    server = std::make_unique<Sandbox>(settings);
    server->Start();
    server->SetUpAccount(Account{.deviceId = "device-1", .token = "token-1", .balance = 5000});
    // The banner decision is there at every request, so the popups are what remains: 2 - 1 = 1
    // with the promotion and 1 - 1 = 0 without.
    const auto popups = [this] { return Ims(1)["ims"]["ims"]["evs"]["1"]["des"].Count() - 1; };
    for (int login = 0; login < 2; ++login) {
        // A new connection with a login message brings the popup back; the "ims" request alone
        // doesn't, as the second question in each pass shows.
        Client client(server->SocketPort());
        client.Write(Frame(LoginText("device-1", "token-1")));
        ASSERT_TRUE(client.ReadFrame(*server).starts_with("L1"));
        EXPECT_EQ(popups(), 1u) << login;
        EXPECT_EQ(popups(), 0u) << "asked again after a match, " << login;
    }
}

TEST_F(ImsServiceTest, RecordsImpressionAndClickPostsAtTheConfiguredAddresses) {
    // The port is known only once the server runs, so the expected address is put together from
    // HttpPort().
    const HttpResult config = Http(*server, "GET /config.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(config.body, HasSubstr(fmt::format(R"(<impressionUrl url="http://127.0.0.1:{}/track/impression"/>)",
                                                   server->HttpPort())));
    EXPECT_THAT(config.body, HasSubstr("/track/click"));

    // Mixes texts, a whole number and a fraction, since the recorded post is later compared with
    // this object as a whole.
    const Json impression = Json::Parse(R"({"zone":"promo","mDa":"m","eId":"1","ts":1800000000,"lt":0.5})");
    EXPECT_EQ(PostTracking(*server, "impression", TrackingBody(impression.Dump())).status, 200);
    EXPECT_EQ(PostTracking(*server, "click", TrackingBody(R"({"aId":4})")).status, 200);
    // The bodies are no "d" at all, a "d" that isn't Base64, a "d" that TrackingBody didn't pack,
    // and a properly packed array where an object is wanted.
    for (const std::string& bad : {std::string("{}"), Json::Object({{"d", "not base64!"}}).Dump(),
                                   Json::Object({{"d", "aGVsbG8="}}).Dump(), TrackingBody("[1,2]")})
        EXPECT_EQ(PostTracking(*server, "impression", bad).status, 400) << bad;
    // The body is fine here, so the 404 comes from the unknown kind alone.
    EXPECT_EQ(PostTracking(*server, "elsewhere", TrackingBody("{}")).status, 404);

    // Just the two accepted posts are recorded, in the order they arrived; the refused ones leave
    // no entry. The check stops the test before the indexing below.
    ASSERT_EQ(server->TrackingPosts().size(), 2u);
    EXPECT_EQ(server->TrackingPosts()[0].kind, "impression");
    EXPECT_EQ(server->TrackingPosts()[0].data, impression);
    EXPECT_EQ(server->TrackingPosts()[1].kind, "click");
    EXPECT_EQ(server->TrackingPosts()[1].data["aId"].AsInt(), 4);
}

} // namespace
} // namespace sandbox
