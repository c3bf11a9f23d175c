/*
 * Follows a configuration from its download to the values read out of it. The fixture's local
 * server gives the reply a test picks, and the controller tries it up to three times, then turns
 * to the stored copy and last to the built-in document. A document counts as usable only if it
 * parses, has servers and holds good values, the added feature keys included. The later tests
 * leave the network aside and check how a document becomes values and which keys a controller
 * accepts.
 */
#include "core/config/ConfigController.h"

#include "common/data/XmlTools.h"
#include "core/config/EarlyConfig.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StoredSettings.h"

#include "tests/engine/net/LoopbackHttpServer.h"

#include <atomic>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace std::chrono_literals;

// Each of the three documents names a different host, so the returned text shows whether the
// download, the store or the built-in copy was used.
constexpr std::string_view Good =
    R"(<config><serverList><server id="1" host="10.0.0.1" port="800"/></serverList></config>)";
constexpr std::string_view Stored =
    R"(<config><serverList><server id="s" host="stored" port="1"/></serverList></config>)";
constexpr std::string_view BuiltIn =
    R"(<config><serverList><server id="b" host="builtin" port="2"/></serverList></config>)";

/// Keys of both kinds, as features add them.
const std::vector<ConfigKey> FeatureKeys{
    {.name = "missionMinLevel", .defaultValue = 3},
    {.name = "albumMinLevel", .defaultValue = 8},
    {.name = "minigameName", .kind = ConfigKey::Kind::Text, .defaultValue = std::string("Minigame")},
};

/// A content server whose reply to the configuration the test chooses, counting what it was asked.
class ConfigControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // The server handles requests on a thread of its own, which is why the chosen reply and
        // the counter are atomic.
        _server.routes.Get("/config.xml", [this](const httplib::Request& request, httplib::Response& response) {
            _targets.push_back(request.target);
            // Closing the connection makes each attempt open a new one.
            response.set_header("Connection", "close");
            // Attempts count from 1, so SecondWorks answers request 1 with a 503 and serves the
            // good document from request 2 on.
            const int attempt = ++_requests;
            if (_reply == Reply::Failing || (_reply == Reply::SecondWorks && attempt < 2))
                response.status = 503;
            else if (_reply == Reply::Html)
                response.set_content("<html><body>Sign in to the network</body></html>", "text/html");
            else if (_reply == Reply::Empty)
                response.set_content("", "text/xml");
            else
                response.set_content(std::string(Good), "text/xml");
        });
        _server.Start();
    }

    // Runs one production download to its end by polling the client for up to a second, then
    // returns the chosen text. The number is the code of version 1.2.3.
    std::string Download(ConfigController& controller) {
        auto task = controller.DownloadConfig(_server.Url(), 1002003, true);
        EXPECT_TRUE(engine::PollUntil(_http, 1000ms, [&] { return task.IsDone(); }));
        return task.Get();
    }

    // Builds a controller with three attempts and the built-in document as its last resort. The
    // feature keys are added before a download starts, because their values help decide whether a
    // document is usable.
    std::shared_ptr<ConfigController> MakeController() {
        ConfigXMLParams params;
        params.maxLoadAttempts = 3;
        params.LocalXmlConfig = std::string(BuiltIn);
        auto controller = engine::Object::Create<ConfigController>(params, _http, _store);
        for (const ConfigKey& key : FeatureKeys)
            controller->AddKey(key);
        return controller;
    }

    // Failing gives a 503 each time and SecondWorks only the first time; Html and Empty succeed as
    // requests but carry no configuration.
    enum class Reply { Good, Failing, SecondWorks, Html, Empty };

    engine::LoopbackHttpServer _server;
    std::atomic<Reply> _reply = Reply::Good;
    std::atomic<int> _requests = 0;
    std::vector<std::string> _targets;
    engine::HttpClient _http;
    engine::StoredSettings _store;
};

TEST_F(ConfigControllerTest, StoresAGoodDownloadAndSendsTheVersionAndTime) {
    auto controller = MakeController();
    EXPECT_EQ(Download(*controller), Good);
    EXPECT_EQ(_store.GetString("CONFIG_XML"), Good);
    ASSERT_EQ(_targets.size(), 1u);
    // The time ends in three zeros, as whole seconds written in milliseconds do.
    EXPECT_THAT(_targets[0], testing::MatchesRegex(R"(/config\.xml\?ver=1002003&t=[0-9]+000)"));
}

// A download started with the process is the first attempt, whether its reply came before the controller asked or
// after; one started for another address is dropped, and the controller asks its own.
TEST_F(ConfigControllerTest, TakesTheDownloadStartedWithTheProcessAsItsFirstAttempt) {
    // The field requests counts what reached the configuration's route, and attempts what the
    // controller counted, the early download included. In the third case the early request gets
    // the 503 and the controller's own is the second, giving 2 and 2. In the last the early
    // request goes to a path under other/ that has no route, so only the controller's own is
    // counted, giving 1 and 1.
    const struct {
        const char* name;
        Reply reply;
        bool sameAddress;
        bool replyFirst;
        int requests;
        int attempts;
    } cases[] = {
        {"reply in before the controller asks", Reply::Good, true, true, 1, 1},
        {"reply still on its way", Reply::Good, true, false, 1, 1},
        {"a failed early reply is the first attempt", Reply::SecondWorks, true, true, 2, 2},
        {"started for another address", Reply::Good, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so the reply and the counts are set before Start, whose
        // request may arrive at once.
        _reply = c.reply;
        _requests = 0;
        _targets.clear();
        EarlyConfig::Start(_http, c.sameAddress ? _server.Url() : _server.Url() + "other/", 1002003);
        // Waits for the early reply to be in; without this the controller may ask while it is
        // still on its way.
        if (c.replyFirst)
            ASSERT_TRUE(_http.AwaitReplies(1000ms));
        auto controller = MakeController();
        EXPECT_EQ(Download(*controller), Good);
        EXPECT_EQ(_requests, c.requests);
        EXPECT_EQ(controller->RetryCounter(), c.attempts);
        EXPECT_FALSE(EarlyConfig::Take(_server.Url(), 1002003)) << "the early reply is taken once";
    }
}

TEST_F(ConfigControllerTest, RetriesAtOnceAndStoresTheAttemptThatWorks) {
    _reply = Reply::SecondWorks;
    auto controller = MakeController();
    EXPECT_EQ(Download(*controller), Good);
    // The counter holds attempts and not repeats, so one 503 followed by one success makes 2.
    EXPECT_EQ(controller->RetryCounter(), 2);
    EXPECT_EQ(_store.GetString("CONFIG_XML"), Good);
}

TEST_F(ConfigControllerTest, AfterThreeFailedAttemptsFallsBackToTheStoredCopyThenToTheBuiltInOne) {
    _reply = Reply::Failing;
    _store.SetString("CONFIG_XML", Stored);
    EXPECT_EQ(Download(*MakeController()), Stored);
    ASSERT_EQ(_targets.size(), 3u);
    EXPECT_EQ(_targets[0], _targets[2]) << "the address is made once";

    _store.DeleteKey("CONFIG_XML");
    EXPECT_EQ(Download(*MakeController()), BuiltIn);
    // Two controllers with three attempts each make 6 requests.
    EXPECT_EQ(_requests, 6);
    // The built-in document is returned without being stored, so it cannot pass for an earlier
    // download at the next start.
    EXPECT_FALSE(_store.HasKey("CONFIG_XML"));

    _store.SetString("CONFIG_XML", "<config/>");
    EXPECT_EQ(Download(*MakeController()), BuiltIn) << "a stored copy without servers falls through";
}

// A copy stored by an earlier version of the app still starts it, and its features' values reach them; a bad value
// of a feature's key makes the copy unusable as a bad value of the configuration's own does.
TEST_F(ConfigControllerTest, AnOldStoredCopyStillLoadsWithItsFeaturesValuesAndABadFeatureValueRefusesIt) {
    constexpr std::string_view old = R"(<?xml version="1.0" encoding="utf-8"?>
<config><serverList><server id="1" host="old" port="9933"/></serverList><maintenance sts="0"/>
<contestMinLevel level="22"/><diceMinLevel level="5"/><albumMinLevel level="14"/><minigameMinLevel level="8"/>
<minigameName value="Gumball"/><missionMinLevel level="6"/><specialCampaignId value="21212" tableId="0"/></config>)";
    _reply = Reply::Failing;
    _store.SetString("CONFIG_XML", old);
    auto controller = MakeController();
    const std::string text = Download(*controller);
    ASSERT_EQ(text, old);
    ConfigValues values;
    // The controller's own key list is passed on, so the text is read by the same keys that judged
    // it usable.
    ConfigController::ProcessConfig(XMLTools::ParseXmlString<ConfigData::Config>(text), controller->Keys(), values);
    EXPECT_EQ(values.Level("missionMinLevel"), 6);
    EXPECT_EQ(values.Level("albumMinLevel"), 14);
    EXPECT_EQ(values.Text("minigameName"), "Gumball");
    EXPECT_FALSE(values.features.contains("diceMinLevel")) << "a key nobody added is not handed over";

    std::string bad(old);
    // The 10 characters replaced are the level of albumMinLevel, the first place where 14 stands,
    // so this one feature value is all that is wrong with the copy.
    bad.replace(bad.find(R"(level="14")"), 10, R"(level="x")");
    _store.SetString("CONFIG_XML", bad);
    EXPECT_EQ(Download(*controller), BuiltIn);
    EXPECT_TRUE(ConfigController::IsUsable(bad)) << "without the feature's key its value is not read";
}

TEST_F(ConfigControllerTest, AnHtmlOrEmptyReplyIsAFailedAttemptAndLeavesTheStoredCopy) {
    // Both replies arrive with status 200, so it is their content that fails the attempt. Each is
    // asked for three times before the stored copy is used.
    for (Reply reply : {Reply::Html, Reply::Empty}) {
        _reply = reply;
        _requests = 0;
        _store.SetString("CONFIG_XML", Stored);
        EXPECT_EQ(Download(*MakeController()), Stored);
        EXPECT_EQ(_requests, 3);
        EXPECT_EQ(_store.GetString("CONFIG_XML"), Stored);
    }
}

TEST_F(ConfigControllerTest, OutsideProductionTheLocalSettingSkipsTheDownload) {
    ConfigXMLParams params;
    params.useLocal = true;
    params.LocalXmlConfig = std::string(BuiltIn);
    auto controller = engine::Object::Create<ConfigController>(params, _http, _store);
    // The task is read without polling the client, since no request is made and the local document
    // is there at once.
    auto task = controller->DownloadConfig(_server.Url(), 1, false);
    EXPECT_EQ(task.Get(), BuiltIn);
    EXPECT_EQ(_requests, 0);
    EXPECT_FALSE(_store.HasKey("CONFIG_XML"));
}

// Puts the body after one valid server and reads the whole with the feature keys. The values start
// out empty, so one that is still unset means the document gave nothing for it. An XmlError passes
// through to the caller.
ConfigValues Process(std::string_view body) {
    ConfigValues values;
    ConfigController::ProcessConfig(XMLTools::ParseXmlString<ConfigData::Config>(
                                        "<config><serverList><server id=\"1\" host=\"h\" port=\"800\"/></serverList>" +
                                        std::string(body) + "</config>"),
                                    FeatureKeys, values);
    return values;
}

TEST(ConfigProcessing, ReadsServersFlagsAndLevelsByTheirRules) {
    auto values = Process(R"(<maintenance sts="1"/><contestMinLevel level="0"/><albumMinLevel level="15"/>
        <client ip="1.2.3.4"/><clickUrl url="c"/><minigameName/><specialCampaignId value="77" tableId="3"/>
        <cacheVersions><cacheVersion assetName="a" ver="2"/><cacheVersion assetName="b" ver="5"/></cacheVersions>)");
    ASSERT_EQ(values.serverInfo->size(), 1u);
    EXPECT_EQ((*values.serverInfo)[0].port, 800);
    // No WebSocket port is given, so 800 + 1 is used.
    EXPECT_EQ((*values.serverInfo)[0].wsPort, 801) << "a missing WebSocket port is the next one";
    EXPECT_EQ(values.isInMaintenance, true);
    EXPECT_FALSE(values.contestMinLevel) << "a level of 0 keeps the default";
    EXPECT_EQ(values.Level("albumMinLevel"), 15);
    EXPECT_EQ(values.Level("missionMinLevel"), 3) << "a feature's key the document does not set has its default";
    EXPECT_EQ(values.ip, "1.2.3.4");
    // The two addresses are read independently: with only clickUrl present the first stays unset.
    EXPECT_EQ(values.trackingUrls->first, std::nullopt);
    EXPECT_EQ(values.trackingUrls->second, "c");
    EXPECT_EQ(values.Text("minigameName"), "") << "present without a value";
    EXPECT_FALSE(values.Text("albumMinLevel")) << "a level is no text";
    EXPECT_EQ(values.specialUserCampaignId, "77");
    EXPECT_THAT(*values.dynamicVersions, testing::ElementsAre(std::pair<std::string, std::string>{"a", "2"},
                                                              std::pair<std::string, std::string>{"b", "5"}));

    // A sts of 1 gives true and 2 gives false, while an element without sts leaves the value
    // unset, which is not the same as false.
    EXPECT_EQ(Process(R"(<maintenance sts="2"/>)").isInMaintenance, false);
    EXPECT_EQ(Process(R"(<missionMinLevel level="0"/>)").Level("missionMinLevel"), 3) << "a level of 0 as well";
    EXPECT_FALSE(Process(R"(<maintenance/>)").isInMaintenance);
    EXPECT_FALSE(Process("").dynamicVersions);
}

TEST(ConfigProcessing, ABadValueStopsAtItsElementAndKeepsWhatCameBefore) {
    ConfigValues values;
    const auto config = XMLTools::ParseXmlString<ConfigData::Config>(
        R"(<config><serverList><server host="h" port="1"/></serverList><maintenance sts="1"/>
           <ftueGroupOveride value="x"/><missionMinLevel level="9"/></config>)");
    // Values go into the caller's object as they are read, so maintenance, which stands before the
    // bad element, survives the throw.
    EXPECT_THROW(ConfigController::ProcessConfig(config, FeatureKeys, values), XmlError);
    EXPECT_EQ(values.isInMaintenance, true);
    EXPECT_TRUE(values.features.empty()) << "the features' keys come after the configuration's own values";
    try {
        // The whole text has to be a number; 9x is not taken as 9.
        Process(R"(<missionMinLevel level="9x"/>)");
        ADD_FAILURE() << "a feature's level that is not an integer was taken";
    } catch (const XmlError& error) {
        EXPECT_STREQ(error.what(), R"(The configuration's missionMinLevel level "9x" is not an integer)");
    }

    // Refused in turn for having no servers, for a root whose name differs in case, for a port
    // that is not a number, and for a campaign id without its tableId.
    for (std::string_view bad :
         {"<config/>", R"(<Config><serverList><server port="1"/></serverList></Config>)",
          R"(<config><serverList><server port="x"/></serverList></config>)",
          R"(<config><serverList><server port="1"/></serverList><specialCampaignId value="1"/></config>)"})
        EXPECT_FALSE(ConfigController::IsUsable(bad)) << bad;
    EXPECT_TRUE(ConfigController::IsUsable(Good));
}

TEST(ConfigProcessing, AKeyIsAddedOnceWithADefaultOfItsKind) {
    engine::HttpClient http;
    engine::StoredSettings store;
    auto controller = engine::Object::Create<ConfigController>(ConfigXMLParams{}, http, store);
    controller->AddKey({.name = "missionMinLevel", .defaultValue = 3});
    // A key that names no kind is a level, so albumMinLevel is refused for its text default. The
    // nameless key has a fitting default, which leaves the name as the only cause.
    const struct {
        ConfigKey key;
        std::string_view error;
    } refused[] = {
        {{.name = "missionMinLevel", .defaultValue = 4}, "The configuration key missionMinLevel is taken"},
        {{.name = "minigameName", .kind = ConfigKey::Kind::Text, .defaultValue = 8},
         "The configuration key minigameName has a default of the other kind"},
        {{.name = "albumMinLevel", .defaultValue = std::string("8")},
         "The configuration key albumMinLevel has a default of the other kind"},
        {{.defaultValue = 1}, "A configuration key needs a name"},
    };
    for (const auto& [key, error] : refused) {
        try {
            controller->AddKey(key);
            ADD_FAILURE() << key.name << " was added";
        } catch (const std::invalid_argument& thrown) {
            EXPECT_EQ(thrown.what(), error);
        }
    }
    // A refused key leaves the list as it was: the first missionMinLevel keeps its 3 and the later
    // 4 is dropped.
    ASSERT_EQ(controller->Keys().size(), 1u);
    EXPECT_EQ(std::get<int>(controller->Keys()[0].defaultValue), 3);
}

} // namespace
} // namespace zuviva
