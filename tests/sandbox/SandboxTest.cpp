/*
 * Starts a sandbox on a temporary data folder, talks to it through its socket or HTTP port and
 * compares what comes back with literal text. A socket test writes framed requests with the test
 * client and reads frames back, with the server passed to each read. It then checks the same facts
 * on the server's side through the account lookups. Replies are read in the order they are sent,
 * so an extra or missing frame upsets the checks after it. Tests that start two sandboxes one
 * after the other, or log in twice, rely on accounts kept in the shared data folder or in the
 * running server.
 */
#include "sandbox/Sandbox.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "tests/sandbox/SandboxClient.h"

namespace sandbox {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;
using testing::HasSubstr;
using testing::StartsWith;

// GoogleTest builds a new fixture for each test, so accounts never leak from one test to the next,
// while sandboxes started within one test see the same files.
class SandboxTest : public testing::Test {
protected:
    // Each call names the same folder, so a second sandbox in one test picks up the accounts of
    // the first. The data sits in a subfolder, which leaves room beside it for content files.
    Settings MakeSettings() const {
        Settings settings;
        settings.dataFolder = _folder.Path() / "data";
        return settings;
    }

    // The server is started before it is returned, so a caller can ask for its port at once. Tests
    // declare it before their clients, which are therefore destroyed first.
    std::unique_ptr<Sandbox> StartSandbox(Settings settings) {
        auto server = std::make_unique<Sandbox>(std::move(settings));
        server->Start();
        return server;
    }

    // As a member of the fixture it outlives the sandboxes, which are locals of the test bodies.
    engine::TemporaryFolder _folder;
};

TEST_F(SandboxTest, LogsANewDeviceInAndAnswersTheKeepAliveWithFramesSplitAndJoined) {
    auto server = StartSandbox(MakeSettings());
    Client client(server->SocketPort());

    // The login arrives in two pieces, the second joined to a keep-alive.
    const std::string login = Frame(LoginText("device-1"));
    // A frame is a two-byte length, high byte first, followed by the text. One byte is only half
    // of the length, so the server must wait.
    client.Write(login.substr(0, 1));
    EXPECT_TRUE(client.Quiet(*server));
    // Now 21 bytes have gone out: the whole length and the first 19 characters of the text, still
    // not a complete message.
    client.Write(login.substr(1, 20));
    EXPECT_TRUE(client.Quiet(*server));
    // The explicit size of 4 matters: the literal starts with a zero byte, and without the count
    // the string would be empty. The bytes are the length 2 and the text XX.
    client.Write(login.substr(21) + std::string("\0\x02XX", 4));

    const std::string reply = client.ReadFrame(*server);
    const Account* account = server->FindAccountByDevice("device-1");
    ASSERT_NE(account, nullptr);
    ASSERT_FALSE(account->token.empty());
    // Doubled braces are how fmt writes a single one, so the text starts "L1{id,Guest
    // id,token,5000,0,{1,0},GB". The id is used twice through {0}.
    const std::string expected = fmt::format(
        "L1{{{0},Guest {0},{1},5000,0,{{1,0}},GB,0,0,1,1,0,1,0,0.00,,,,,,,01,1,1,0,,,,,,1,,0,,{{1,{{{{skins/"
        "skin_1}}}}}}}}",
        account->id, account->token);
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(Decode(reply).items.size(), 35u);
    EXPECT_EQ(client.ReadFrame(*server), "XX");

    // The token names the account from another device too; the first connection is told it was replaced.
    Client other(server->SocketPort());
    other.Write(Frame(LoginText("device-2", account->token)));
    const Message again = Decode(other.ReadFrame(*server));
    EXPECT_EQ(again[0].Number(), account->id);
    EXPECT_EQ(again[2].Text(), account->token);
    // Item 10 was 1 in the reply to the new device above; it is 0 here because the account already
    // existed.
    EXPECT_EQ(again[10].Text(), "0");
    EXPECT_EQ(client.ReadFrame(*server), "L7{0}");
    EXPECT_TRUE(client.Closed(*server));

    // What a server answers with its error codes: a message before the login, a login not laid out as one or holding
    // what no device sends, a frame that is no message, and a code it does not serve.
    Client stranger(server->SocketPort());
    std::string badPlatform = LoginText("device-3");
    // Changes the first ",2," of the login text. Should LoginText stop producing one, find returns
    // npos and replace throws, so the test fails instead of sending a good login.
    badPlatform.replace(badPlatform.find(",2,"), 3, ",9,");
    // The rows run in order over one connection, and the order carries meaning: L3 is answered E5
    // before the login in the seventh row and L3 after it. An empty answer stands for a successful
    // login, whose text varies.
    const std::pair<std::string, std::string> answers[] = {
        {"L3{-1}", "E5{L3}"},
        {"L1{only,three,items}", "E2{L1}"},
        {LoginText(""), "E3{L1}"},
        {badPlatform, "E3{L1}"},
        {"", "E2"},
        {"L1abc", "E2"},
        {LoginText("device-3"), ""},
        {"ZZ{1}", "E4{ZZ}"},
        {"L3{-1}", "L3"},
    };
    // Only the start of each reply is compared. An empty prefix would match anything, so the login
    // row is checked against "L1{" instead.
    for (const auto& [request, answer] : answers) {
        stranger.Write(Frame(request));
        EXPECT_THAT(stranger.ReadFrame(*server), StartsWith(answer.empty() ? "L1{" : answer)) << request;
    }
    // Catches a request that was answered twice, since a surplus frame would still be waiting
    // here.
    EXPECT_TRUE(stranger.Quiet(*server));
}

TEST_F(SandboxTest, ASocialLoginNamesItsAccountOnEveryDeviceAndAGuestLoginKeepsTheAccount) {
    auto server = StartSandbox(MakeSettings());
    // Builds a login with flag 2 and a block of seven user fields, the first being the social id
    // 77. Device and token vary, so the caller decides which of the three can lead to an account.
    const auto social = [](std::string_view device, std::string_view token) {
        return fmt::format(
            "L1{{{},2,1000000,{{77,Ana,Ruiz,,F,,ana@x.test}},{{}},{},,{{0,0,0,0,}},,1,3,0,,ad-1,en,{{}},}}", device,
            token);
    };
    Client first(server->SocketPort());
    first.Write(Frame(LoginText("device-1")));
    const Message guest = Decode(first.ReadFrame(*server));
    // Same device and the guest's own token, now with a social user: the account must gain the
    // user instead of being replaced by a new one.
    first.Write(Frame(social("device-1", guest[2].Text())));
    const Message connected = Decode(first.ReadFrame(*server));
    EXPECT_EQ(connected[0].Number(), guest[0].Number()) << "connecting ties the social user to the account";
    const Account* account = server->FindAccount(guest[0].Number());
    EXPECT_EQ(account->socialId, "77");
    EXPECT_THAT(account->socialUser, testing::ElementsAre("77", "Ana", "Ruiz", "", "F", "", "ana@x.test"));

    Client second(server->SocketPort());
    // This device has not logged in before and sends no token, so only the social id 77 can lead
    // to the existing account.
    second.Write(Frame(social("device-2", "")));
    const Message elsewhere = Decode(second.ReadFrame(*server));
    EXPECT_EQ(elsewhere[0].Number(), guest[0].Number()) << "another device reaches the same account";

    // The token alone now names the account. The guest login keeps the id but clears the stored
    // user fields.
    second.Write(Frame(LoginText("device-2", elsewhere[2].Text())));
    const Message loggedOut = Decode(second.ReadFrame(*server));
    EXPECT_EQ(loggedOut[0].Number(), guest[0].Number());
    EXPECT_TRUE(server->FindAccount(guest[0].Number())->socialUser.empty()) << "a login with flag 0 has no user";
}

TEST_F(SandboxTest, KeepsAccountsAcrossARestart) {
    // Lives outside the inner block so that the id can be looked up after the first server is
    // gone.
    std::int64_t id = 0;
    {
        // The block destroys the client and then the server before the second one starts on the
        // same folder, so what is found afterwards must come from disk.
        auto server = StartSandbox(MakeSettings());
        Client client(server->SocketPort());
        client.Write(Frame(LoginText("device-1", "", "WELCOME")));
        id = Decode(client.ReadFrame(*server))[0].Number();
        // L4 answers 0 when the name is taken over, 1 for an empty name and 2 for a rejected one.
        // Only the first request may leave its name in the account.
        client.Write(Frame("L4{Domino Dan,7}"));
        EXPECT_EQ(client.ReadFrame(*server), "L4{0}");
        client.Write(Frame("L4{,7}"));
        EXPECT_EQ(client.ReadFrame(*server), "L4{1}");
        client.Write(Frame("L4{Big Jerk,7}"));
        EXPECT_EQ(client.ReadFrame(*server), "L4{2}") << "a rejected name keeps the one before";
    }
    auto server = StartSandbox(MakeSettings());
    const Account* account = server->FindAccount(id);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->nickname, "Domino Dan");
    EXPECT_EQ(account->avatarId, "7");

    // A bonus code that a restarted app sends again is still only offered, until the player claims it.
    Client client(server->SocketPort());
    // B1 is left out of this list because the last check reads the bonus data that follows the
    // login reply.
    client.ignored = {"A1", "A6", "D1", "D6", "Q2"};
    client.Write(Frame(LoginText("device-1", "", "WELCOME")));
    const Message reply = Decode(client.ReadFrame(*server));
    EXPECT_EQ(reply[0].Number(), id);
    EXPECT_EQ(reply[1].Text(), "Domino Dan");
    // Still the 5000 of a new account: sending the code in two logins has paid nothing out.
    EXPECT_EQ(reply[3].Number(), 5000);
    EXPECT_EQ(reply[10].Text(), "0");
    EXPECT_EQ(Decode(client.ReadFrame(*server))[5], Item::Block({"WELCOME", "0", 1000, 0, 5000}));
}

TEST_F(SandboxTest, SetsADamagedAccountFileAsideAndStartsAfresh) {
    const Settings settings = MakeSettings();
    // The JSON breaks off inside the array, so it cannot be parsed.
    engine::WriteFileAtomically(settings.dataFolder / "accounts.json", "{\"accounts\": [");
    // The sandbox is not started, as looking up and setting up accounts needs no open port.
    Sandbox server(settings);
    EXPECT_EQ(server.FindAccountByDevice("device-1"), nullptr);
    server.SetUpAccount(Account{.deviceId = "device-1"});
    // Two entries mean that the damaged file was kept under another name beside the new one;
    // overwriting it would leave one. The empty braces become a default iterator, which marks the
    // end of a directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.dataFolder), {}), 2);
}

TEST_F(SandboxTest, SendsRoomsOnceAndABareReplyWhileTheyAreUnchanged) {
    auto server = StartSandbox(MakeSettings());
    Client client(server->SocketPort());
    client.Write(Frame(LoginText("device-1")));
    client.ReadFrame(*server);

    // A client sends the version of the rooms it holds. With -1 it gets the full list and version
    // 1, and sending that 1 back further down gets the bare L3.
    client.Write(Frame("L3{-1}"));
    const Message rooms = Decode(client.ReadFrame(*server));
    ASSERT_EQ(rooms.code, "L3");
    EXPECT_EQ(rooms[0].Text(), "1");
    // A player with no game yet is given a real variant and target for the first match.
    EXPECT_EQ(Encode(Message{"", rooms[3].Items()}), "{0,1,50}");

    // Every room offers the same targets for each variant, with four tables each, and costs more than the last.
    std::map<int, std::map<int, std::map<int, int>>> counts;
    std::map<int, std::int64_t> cheapest;
    bool joker = false, stars = false;
    for (const Item& record : rooms[2].Items()) {
        const int room = static_cast<int>(record[1].Number());
        // Counts tables by room, variant and target. With three variants, three targets and four
        // tables of each, a room comes to 36 tables.
        ++counts[room][static_cast<int>(record[2].Number())][static_cast<int>(record[3].Number())];
        // Seeds the minimum with the first price seen. Going straight to the min with operator[]
        // would start from 0 and stay there.
        cheapest.try_emplace(room, record[5].Number());
        cheapest[room] = std::min(cheapest[room], record[5].Number());
        joker |= record[12].Text() == "1";
        stars |= record[11].Number() > 1;
        ASSERT_EQ(record.Items().size(), 13u);
    }
    ASSERT_GE(counts.size(), 4u);
    for (const auto& [room, variants] : counts) {
        EXPECT_EQ(variants.size(), 3u);
        for (const auto& [variant, targets] : variants)
            EXPECT_EQ(targets, (std::map<int, int>{{50, 4}, {100, 4}, {150, 4}})) << room << " " << variant;
        // Room 1 has no room before it to compare with.
        if (room > 1)
            EXPECT_GT(cheapest[room], cheapest[room - 1]);
    }
    EXPECT_TRUE(joker);
    EXPECT_TRUE(stars);

    client.Write(Frame("L3{1}"));
    EXPECT_EQ(client.ReadFrame(*server), "L3");
    // Touch raises the version to 2, so the client's 1 is out of date and the same request now
    // brings the whole list again.
    server->GetLobby().Touch();
    client.Write(Frame("L3{1}"));
    EXPECT_THAT(client.ReadFrame(*server), StartsWith("L3{2,0,{{1,1,0,50,"));

    // A lock change reaches the player as one triple per table.
    server->SetTableLock(2, 1, 3, 5);
    const Message locks = Decode(client.ReadFrame(*server));
    EXPECT_EQ(locks.code, "LE");
    EXPECT_EQ(Encode(Message{"", {locks[0][0], locks[0][1]}}), "{{0,0,0},{1,3,5}}");
}

TEST_F(SandboxTest, AnswersSkinsAndTablesByIdAndPushesWhatTestsAskFor) {
    auto server = StartSandbox(MakeSettings());
    Client client(server->SocketPort());
    client.Write(Frame(LoginText("device-1")));
    const std::int64_t id = Decode(client.ReadFrame(*server))[0].Number();

    // Ids that do not exist are left out of a reply without an error: TC asked for 2 and 99
    // returns only 2, and LZ asked for 1 and 9999 returns only table 1. TA lists skins 1 and 3,
    // yet TC can still describe 2.
    const std::pair<std::string, std::string> exchanges[] = {
        {"TA", "TA{2,{{1,,{{skins/skin_1}}},{3,,{{skins/skin_3}}}}}"},
        {"TB{4}", "TB{1,1}"},
        {"TB{1}", "TB{0,1}"},
        {"TC{{2,99}}", "TC{0,1,{{2,,{{skins/skin_2}}}}}"},
        {"LZ{{1,9999}}", "LZ{1,1,{{1,1,0,50,1,100,0,0,0,0,1,-1,0}}}"},
        {"LG{device-1,push-1}", "LG{0}"},
        {"V1", "V1"},
    };
    for (const auto& [request, reply] : exchanges) {
        client.Write(Frame(request));
        EXPECT_EQ(client.ReadFrame(*server), reply) << request;
    }
    EXPECT_EQ(server->FindAccount(id)->pushToken, "push-1");

    server->ForceUpdate(id, 1000002, true);
    EXPECT_EQ(client.ReadFrame(*server), "LF{1000002,1}");
    // This sends the L7 notice but leaves the connection open: the ZZ and E8 below still arrive on
    // it.
    server->Disconnect(id, 2);
    EXPECT_EQ(client.ReadFrame(*server), "L7{2}");
    server->Push(id, Message{"ZZ", {"anything"}});
    EXPECT_EQ(client.ReadFrame(*server), "ZZ{anything}");
    server->Ban(id);
    EXPECT_EQ(client.ReadFrame(*server), "E8");
    server->Drop(id);
    EXPECT_TRUE(client.Closed(*server));
    EXPECT_FALSE(server->IsConnected(id));

    // A banned account is refused at its next login.
    Client again(server->SocketPort());
    again.Write(Frame(LoginText("device-1")));
    EXPECT_EQ(again.ReadFrame(*server), "E8");
    EXPECT_TRUE(again.Closed(*server));
}

TEST_F(SandboxTest, DelaysRefusesGarblesAndCutsRepliesByCode) {
    auto server = StartSandbox(MakeSettings());
    Client client(server->SocketPort());
    client.Write(Frame(LoginText("device-1")));
    client.ReadFrame(*server);
    const std::string echo("\0\x02XX", 4);

    // On the socket a refused request simply gets no reply. With times set to 1 the fault is used
    // up by the first XX, and the second is answered.
    server->SetFault("XX", Fault{.kind = Fault::Kind::Refuse, .times = 1});
    client.Write(echo);
    EXPECT_TRUE(client.Quiet(*server));
    client.Write(echo);
    EXPECT_EQ(client.ReadFrame(*server), "XX");

    server->SetFault("XX", Fault{.kind = Fault::Kind::Delay, .delay = 3s, .times = 1});
    client.Write(echo);
    EXPECT_TRUE(client.Quiet(*server));
    // The stream keeps its order: a reply behind the held one waits for it.
    client.Write(Frame("TA"));
    EXPECT_TRUE(client.Quiet(*server));
    // Moves the simulated clock past the delay, so the test does not wait three real seconds. The
    // held XX comes out first, then the TA queued behind it.
    Client::clock += 3s;
    EXPECT_EQ(client.ReadFrame(*server), "XX");
    EXPECT_EQ(client.ReadFrame(*server), "TA{2,{{1,,{{skins/skin_1}}},{3,,{{skins/skin_3}}}}}");

    server->SetFault("TA", Fault{.kind = Fault::Kind::Garble, .times = 1});
    client.Write(Frame("TA"));
    const std::string garbled = client.ReadFrame(*server);
    // Garbling changes the text but not its length, so the frame can still be read whole.
    EXPECT_EQ(garbled.size(), std::string("TA{2,{{1,,{{skins/skin_1}}},{3,,{{skins/skin_3}}}}}").size());
    EXPECT_NE(garbled, "TA{2,{{1,,{{skins/skin_1}}},{3,,{{skins/skin_3}}}}}");

    // The star applies to codes that are not named, here TA.
    server->SetFault("*", Fault{.kind = Fault::Kind::Cut});
    client.Write(Frame("TA"));
    // Reads raw bytes, because a cut frame never becomes complete. The text has 51 characters, 53
    // bytes with the length, and half of that rounded down is 26.
    const std::string cut = client.Read(*server, 100);
    EXPECT_EQ(cut.size(), Frame("TA{2,{{1,,{{skins/skin_1}}},{3,,{{skins/skin_3}}}}}").size() / 2);
    EXPECT_TRUE(client.Closed(*server));
}

TEST_F(SandboxTest, ServesTheConfigurationAndStaticContentAndIgnoresTheAntiCacheQuery) {
    auto server = StartSandbox(MakeSettings());
    const HttpResult config = Http(*server, "GET /config.xml?ver=1000000&t=1700000000000 HTTP/1.1\r\n"
                                            "Host: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(config.status, 200);
    // The port is known only once the server runs, so the configuration must be filled in when it
    // is served. The next check makes sure that no placeholder is left.
    EXPECT_THAT(config.body,
                HasSubstr(fmt::format(R"(<server id="1" host="127.0.0.1" port="{}"/>)", server->SocketPort())));
    EXPECT_EQ(config.body.find("{{"), std::string::npos);

    Settings settings = MakeSettings();
    settings.contentFolder = _folder.Path() / "content";
    engine::WriteFileAtomically(settings.contentFolder / "config.xml", R"(<config><a host="{{host}}&amp;"/></config>)");
    engine::WriteFileAtomically(settings.contentFolder / "lobby" / "rooms.json", R"({"rooms":4})");
    // Lies one level above the content folder, exactly where both paths with ".." below would lead
    // if they were followed.
    engine::WriteFileAtomically(_folder.Path() / "secret.txt", "secret");
    auto content = StartSandbox(settings);
    const std::pair<std::string, int> files[] = {
        {"/lobby/rooms.json?t=12", 200},
        {"/lobby/missing.json", 404},
        {"/../secret.txt", 404},
        {"/lobby/../../secret.txt", 404},
    };
    for (const auto& [path, status] : files) {
        const HttpResult result =
            Http(*content, fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", path));
        EXPECT_EQ(result.status, status) << path;
        if (status == 200)
            EXPECT_EQ(result.body, R"({"rooms":4})");
        EXPECT_THAT(result.body, testing::Not(HasSubstr("secret")));
    }
}

TEST_F(SandboxTest, ChecksTheDigestAndTokenOfEveryRestCall) {
    auto server = StartSandbox(MakeSettings());
    const Account& account = server->SetUpAccount(Account{.deviceId = "device-1", .token = "token-1"});
    // The id is copied out, so later checks do not depend on the reference to the account.
    const std::int64_t accountId = account.id;
    std::vector<RestCall> calls;
    // Each call that gets through is recorded, so the size of the list shows whether a request
    // reached the handler. The sandbox wraps the returned object under the command's name and adds
    // sts and eNr.
    server->SetRestHandler("getFeatures", [&](const RestCall& call) {
        calls.push_back(call);
        return engine::Json::Object({{"features", engine::Json::Array({1, 2})}});
    });

    const std::string body = R"({"userId":7})";
    const std::string key = server->GetSettings().signingKey;
    const std::int64_t utp = 1'800'000'000'123;
    // Body and utp are the same in each call; command, token and digest vary. The extra headers go
    // directly before Content-Length, so each must end with its own line break.
    const auto post = [&](std::string_view command, std::string_view token, std::string_view digest,
                          std::string_view extra = "") {
        return Http(*server, fmt::format("POST /rest/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                         "Content-Type: application/json\r\nAuth-Token: {}\r\nutp: {}\r\n"
                                         "Digest: {}\r\n{}Content-Length: {}\r\n\r\n{}",
                                         command, token, utp, digest, extra, body.size(), body));
    };
    const std::string good = RestDigest(body, key, utp);
    EXPECT_EQ(good, RestDigest(body, key, utp));
    // The time is part of what is signed, so one more in utp gives a different digest.
    EXPECT_NE(good, RestDigest(body, key, utp + 1));

    const HttpResult accepted = post("getFeatures", "token-1", good, "Retry: 1\r\n");
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(engine::Json::Parse(accepted.body),
              engine::Json::Parse(R"({"getFeatures":{"features":[1,2],"sts":"s","eNr":0}})"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].accountId, accountId);
    EXPECT_EQ(calls[0].body["userId"].AsInt(), 7);
    EXPECT_TRUE(calls[0].isRetry);

    // A digest made with another key, or over a body one space longer, is refused with status 403.
    // A wrong token is reported inside the JSON instead, as eNr 801.
    EXPECT_EQ(post("getFeatures", "token-1", RestDigest(body, "another-key-1234", utp)).status, 403);
    EXPECT_EQ(post("getFeatures", "token-1", RestDigest(body + " ", key, utp)).status, 403);
    EXPECT_EQ(engine::Json::Parse(post("getFeatures", "stale", good).body)["getFeatures"]["eNr"].AsInt(), 801);
    EXPECT_EQ(
        engine::Json::Parse(post("claimMissionPrize", "token-1", good).body)["claimMissionPrize"]["sts"].AsString(),
        "f");
    // Still the one accepted call: none of the four requests above reached the handler.
    EXPECT_EQ(calls.size(), 1u);

    const HttpResult packed = post("getFeatures", "token-1", good, "Accept-Encoding: gzip\r\n");
    EXPECT_THAT(packed.head, HasSubstr("Content-Encoding: gzip"));
    // These are the two bytes that open a gzip stream, so the body really is packed and not merely
    // labelled so.
    EXPECT_THAT(packed.body, StartsWith("\x1f\x8b"));

    // The fault that means silence on the socket is a 503 over HTTP, again for one request only.
    server->SetFault("getFeatures", Fault{.kind = Fault::Kind::Refuse, .times = 1});
    EXPECT_EQ(post("getFeatures", "token-1", good).status, 503);
    EXPECT_EQ(post("getFeatures", "token-1", good).status, 200);
}

/// Stands in for the match module: records what it is handed and answers through the host.
class RecordingMatch : public MatchModule {
public:
    // Keeps a reference, so the host must outlive the module.
    explicit RecordingMatch(MatchHost& host) : _host(host) {}
    // The server hands messages with these codes to OnMessage.
    std::vector<std::string> Codes() const override { return {"L2", "G1"}; }
    // Leaves a mark in the account, saves it and replies through the host. The 77 shows up at the
    // next login, and table 1 has the target 50, so the reply reads L2{0,50}. The account must
    // exist, as the lookup is used unchecked.
    void OnMessage(std::int64_t accountId, const Message& message) override {
        messages.emplace_back(accountId, Encode(message));
        _host.FindAccount(accountId)->activeGameId = 77;
        _host.SaveAccounts();
        _host.Send(accountId, Message{"L2", {0, _host.FindTable(1)->target}});
    }
    void OnLoggedIn(std::int64_t accountId) override { events.push_back(fmt::format("in {}", accountId)); }
    void OnDisconnected(std::int64_t accountId) override { events.push_back(fmt::format("out {}", accountId)); }
    void SetFixedDeal(const engine::Json& deal) override { events.push_back(deal.Dump()); }

    std::vector<std::pair<std::int64_t, std::string>> messages;
    // Logins, disconnects and deals share one list, so a test can check their order against each
    // other.
    std::vector<std::string> events;

private:
    MatchHost& _host;
};

TEST_F(SandboxTest, HandsTheMatchCodesToTheMatchModule) {
    auto server = StartSandbox(MakeSettings());
    auto owned = std::make_unique<RecordingMatch>(server->Host());
    // Taken before the module is moved into the server, which owns it from then on. The reference
    // stays good as long as the server keeps this module.
    RecordingMatch& match = *owned;
    server->SetMatchModule(std::move(owned));
    // Comes after SetMatchModule so that the deal reaches this module; it is the first event in
    // the list checked at the end.
    server->GiveFixedDeal(engine::Json::Object({{"hand", "0,1,2"}}));

    Client client(server->SocketPort());
    client.Write(Frame(LoginText("device-1")));
    const std::int64_t id = Decode(client.ReadFrame(*server))[0].Number();
    client.Write(Frame("L2{1,0,50}"));
    EXPECT_EQ(client.ReadFrame(*server), "L2{0,50}");
    ASSERT_EQ(match.messages.size(), 1u);
    EXPECT_EQ(match.messages[0].first, id);
    EXPECT_EQ(match.messages[0].second, "L2{1,0,50}");
    EXPECT_TRUE(server->Host().IsConnected(id));

    // The running match that the module keeps is reported at the next login.
    server->Drop(id);
    EXPECT_TRUE(client.Closed(*server));
    Client again(server->SocketPort());
    again.Write(Frame(LoginText("device-1")));
    EXPECT_EQ(Decode(again.ReadFrame(*server))[7].Text(), "77");
    EXPECT_EQ(match.events, (std::vector<std::string>{R"({"hand":"0,1,2"})", fmt::format("in {}", id),
                                                      fmt::format("out {}", id), fmt::format("in {}", id)}));
}

TEST_F(SandboxTest, RefusesEveryCheatCodeUnlessCheatsAreOn) {
    // Each cheat as a test build sends it, with values that would show in the account if it were obeyed.
    const std::vector<std::string> cheats = {
        "X1{{{id},0,99999}}", "X2{{9,30}}", "X3{{1,0}}", "X4{{2,2,99999}}", "X5{{0}}", "X6{{0}}", "X7{{0}}",
        "X8{{0,99}}"};
    // Both rounds use the same data folder, so the second logs in to the account left by the
    // first. The switch concerns X8 only; the other seven codes must be refused in both rounds.
    for (const bool boardGameCheats : {false, true}) {
        Settings settings = MakeSettings();
        if (boardGameCheats)
            settings.switches.insert("board-game-cheats");
        auto server = StartSandbox(settings);
        Client client(server->SocketPort());
        client.Write(Frame(LoginText("device-1")));
        const std::int64_t id = Decode(client.ReadFrame(*server))[0].Number();
        // A copy, not a pointer, so the comparison after the loop notices a change to the live
        // account.
        const Account before = *server->FindAccountByDevice("device-1");
        for (const auto& cheat : cheats) {
            const std::string text = fmt::format(fmt::runtime(cheat), fmt::arg("id", id));
            const std::string code = text.substr(0, 2);
            if (code == "X8" && boardGameCheats)
                continue;
            client.Write(Frame(text));
            // The board game refuses its tester's cheat in the form the tester reads, and gives it its controls back.
            EXPECT_EQ(client.ReadFrame(*server), code == "X8" ? "X8{2}" : "E4{" + code + "}") << text;
        }
        EXPECT_EQ(*server->FindAccountByDevice("device-1"), before);
    }

    // With the setting on, the same gems cheat sets the sender's own purse.
    Settings settings = MakeSettings();
    settings.cheats = true;
    auto server = StartSandbox(settings);
    Client client(server->SocketPort());
    client.Write(Frame(LoginText("device-2")));
    client.ReadFrame(*server);
    // The amount is the last item, and it ends up as the account's "G" goods.
    client.Write(Frame("X4{2,2,777}"));
    EXPECT_EQ(client.ReadFrame(*server), "X4{0}");
    EXPECT_EQ(server->FindAccountByDevice("device-2")->goods.at("G"), 777);
}

TEST_F(SandboxTest, SeatsTwoPlayersOfOneTableThroughTheReferee) {
    auto server = StartSandbox(MakeSettings());
    Client first(server->SocketPort());
    Client second(server->SocketPort());
    first.Write(Frame(LoginText("device-1")));
    second.Write(Frame(LoginText("device-2")));
    first.ReadFrame(*server);
    second.ReadFrame(*server);

    // Both ask for table 1 before either reads a reply, and each must then get its L2 answer
    // followed by the G2 of the match.
    first.Write(Frame("L2{1}"));
    second.Write(Frame("L2{1}"));
    for (Client* client : {&first, &second}) {
        EXPECT_THAT(client->ReadFrame(*server), StartsWith("L2{0,"));
        EXPECT_THAT(client->ReadFrame(*server), StartsWith("G2{"));
    }
}

TEST_F(SandboxTest, AMatchThatIsGoneIsNoLongerNamedAtTheNextLogin) {
    auto server = StartSandbox(MakeSettings());
    Client client(server->SocketPort());
    client.Write(Frame(LoginText("device-1")));
    client.ReadFrame(*server);
    // As an account file kept from a server that stopped in the middle of a match leaves it.
    server->FindAccountByDevice("device-1")->activeGameId = 42;

    // No match 42 exists in this server. Asking for it is answered with 1, and the account forgets
    // the number, which item 7 of the next login reply confirms.
    client.Write(Frame("G1{42}"));
    EXPECT_EQ(client.ReadFrame(*server), "G1{42,1}");
    Client again(server->SocketPort());
    again.Write(Frame(LoginText("device-1")));
    EXPECT_EQ(Decode(again.ReadFrame(*server))[7].Number(), 0) << "the login no longer sends the app back into it";
}

TEST_F(SandboxTest, SaysWhichPortIsTaken) {
    auto first = StartSandbox(MakeSettings());
    Settings settings = MakeSettings();
    settings.socketPort = first->SocketPort();
    Sandbox second(settings);
    try {
        second.Start();
        // Without this line the test would pass when Start does not throw. An exception of another
        // type is not caught below and fails the test as well.
        ADD_FAILURE() << "a taken port was accepted";
    } catch (const PortInUse& error) {
        EXPECT_THAT(error.what(), HasSubstr(std::to_string(first->SocketPort())));
    }
    // Starts from new settings without the taken port, so the exception expected next can only be
    // due to the host, the address that stands for all network interfaces.
    settings = MakeSettings();
    settings.host = "0.0.0.0";
    EXPECT_THROW(Sandbox(settings).Start(), std::runtime_error);
}

} // namespace
} // namespace sandbox
