#include "sandbox/Sandbox.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "comms/codec/Decoder.h"
#include "comms/transport/TCPClient.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "tests/sandbox/SandboxClient.h"

namespace sandbox {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// One step of a simulated clock at a time: whatever the app's workers do in between, each step ends with the app
// caught up, so a single poll of the app's side sees all of it.
class SandboxInStepTest : public testing::Test {
protected:
    SandboxInStepTest() {
        Settings settings;
        settings.dataFolder = _folder.Path() / "data";
        server = std::make_unique<Sandbox>(settings);
        server->Start();
        client.onConnected.Add([this] { events.push_back("connected"); });
        client.onDisconnected.Add([this] { events.push_back("disconnected"); });
        client.onReceive.Add([this](const zuviva::MMessage& message) { events.push_back(message.Code()); });
        client.onError.Add([this](const std::string& error) { events.push_back("error: " + error); });
    }

    /// One frame: the sandbox's step, then what the app takes at the start of the next one.
    std::vector<std::string> Step() {
        now += 10ms;
        server->PollInStep(now);
        http.Poll(now);
        client.Poll();
        return std::exchange(events, {});
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + std::string(path);
    }

    engine::TemporaryFolder _folder;
    std::unique_ptr<Sandbox> server;
    Sandbox::Millis now{1'800'000'000'000};
    zuviva::TCPClient client;
    engine::HttpClient http;
    std::vector<std::string> events;
};

TEST_F(SandboxInStepTest, ASocketIsConnectedAnsweredDroppedAndRefusedWithinOneStepEach) {
    client.Connect("127.0.0.1", server->SocketPort());
    EXPECT_THAT(Step(), ElementsAre("connected"));

    client.Send(zuviva::MMessage("XX"));
    client.Send(zuviva::MMessage("XX"));
    EXPECT_THAT(Step(), ElementsAre("XX", "XX")) << "sent, read, answered and taken in";

    // A line is dropped by its account, so the app logs in on it first.
    client.Send(zuviva::Decoder().DecodeText(testing_support::LoginText("device-1")));
    EXPECT_THAT(Step(), ElementsAre("L1", "B1", "A1", "A6", "D1", "D6", "Q2"))
        << "the login's answer, then the bonus data, the album's list and lobby settings, the tile quest's list "
           "and boosts, and the board game's award after it";
    ASSERT_EQ(server->ConnectedAccounts().size(), 1u);
    server->Drop(server->ConnectedAccounts().front());
    EXPECT_THAT(Step(), ElementsAre("disconnected"));

    int closedPort = 0;
    {
        Settings settings;
        settings.dataFolder = _folder.Path() / "other";
        Sandbox other(settings);
        other.Start();
        closedPort = other.SocketPort();
    }
    client.Connect("127.0.0.1", closedPort);
    const auto refused = Step();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_THAT(refused[0], HasSubstr("failed to connect"));
    EXPECT_EQ(refused[1], "disconnected");
}

TEST_F(SandboxInStepTest, AnHttpReplyIsInWithinOneStepUnlessTheSandboxHoldsItBack) {
    std::optional<engine::HttpResponse> answer;
    http.Send({.url = Url("/config.xml")}, [&answer](engine::HttpResponse response) { answer = std::move(response); });
    Step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, engine::HttpResponse::Result::Success);

    // Held back for a second of the sandbox's clock: the steps run on meanwhile, and the reply is in at the first
    // step past its time.
    answer.reset();
    server->SetFault("config.xml", {.kind = Fault::Kind::Delay, .delay = 1s, .times = 1});
    http.Send({.url = Url("/config.xml"), .timeout = 5s},
              [&answer](engine::HttpResponse response) { answer = std::move(response); });
    const auto started = std::chrono::steady_clock::now();
    int steps = 0;
    while (!answer && steps < 200) {
        Step();
        ++steps;
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, engine::HttpResponse::Result::Success);
    EXPECT_EQ(steps, 101) << "the step that reaches the second answers, and the next frame takes the reply";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "no step waited for the held reply";
}

} // namespace
} // namespace sandbox
