/*
 * Covers the older connection path from bytes to handlers: framing and text conversion, the
 * building of messages, and two connectors talking to a sandbox server. A connector sends a built
 * message, the sandbox echoes it, and the command manager runs the handler registered for its
 * code. Connector tests advance server and connector together through Step, so the sandbox's clock
 * moves only when a test asks. Both connectors go through the same EchoThrough scenario, which
 * holds them to the same behaviour.
 */
#include "dormant/connectors/SocketConnector.h"

#include <gmock/gmock.h>

#include "comms/codec/Encoder.h"
#include "dormant/connectors/CommandsBuilder.h"
#include "dormant/connectors/SocketConnectorV2.h"
#include "engine/storage/DataFolder.h"
#include "sandbox/Sandbox.h"
#include "tests/comms/CommsFixture.h"

namespace zuviva {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(ByteUtils, FramesWithATwoByteLengthAndReadsItOnlyWhenThreeBytesAreThere) {
    // The s suffix keeps the zero byte, which would otherwise end the literal.
    EXPECT_EQ(ByteUtils::AddLength("XX"), "\x00\x02XX"s);
    EXPECT_EQ(ByteUtils::AddLength(std::string(0x1234, 'a')).substr(0, 2), "\x12\x34");
    // 0x10001 is 65537 and does not fit in two bytes, so the prefix holds just 1. AddLength itself
    // does not refuse such a message.
    EXPECT_EQ(ByteUtils::AddLength(std::string(0x10001, 'a')).substr(0, 2), "\x00\x01"s) << "the low 16 bits";

    EXPECT_EQ(ByteUtils::GetLength("\x01\x02"), 0) << "fewer than three bytes";
    EXPECT_EQ(ByteUtils::GetLength("\x01\x02x"), 0x0102);
    ByteStream shortStream{.data = "\x00\x02"s};
    // 65535 stands for a length that cannot be read yet. The position must stay put so that the
    // read can be repeated once more bytes have come; a successful read moves it by 2.
    EXPECT_EQ(ByteUtils::ReadLength(shortStream), 65535);
    EXPECT_EQ(shortStream.position, 0u) << "nothing read";
    ByteStream stream{.data = "\x00\x02XX"s};
    EXPECT_EQ(ByteUtils::ReadLength(stream), 2);
    EXPECT_EQ(stream.position, 2u);

    // The encoding is UTF-16 with the low byte first, so é, U+00E9, becomes E9 00.
    EXPECT_EQ(ByteUtils::EncodeToBytes("Aé"), "A\x00\xE9\x00"s);
    EXPECT_EQ(ByteUtils::GetString(ByteUtils::EncodeToBytes("שלום 🎲")), "שלום 🎲");
    // The bytes 00 D8 form the unit D800, the first half of a surrogate pair. Without its partner
    // it turns into the replacement character U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(ByteUtils::GetString("\x00\xD8"s), "\xEF\xBF\xBD") << "a lone half of a pair";
    EXPECT_EQ(ByteUtils::Combine("ab", "cd"), "abcd");
    // The count is cut to what is left: 10 bytes are asked for from index 4, but only 2 remain. A
    // start past the end gives an empty result.
    EXPECT_EQ(ByteUtils::SubByteArray("abcdef", 4, 10), "ef");
    EXPECT_EQ(ByteUtils::SubByteArray("abc", 5, 1), "");
}

TEST(CommandsBuilder, BuildsTheOlderMessages) {
    const Encoder encoder;
    using Type = LeaderboardsModel::LeaderboardType;
    const std::vector<std::string> friends{"11", "12"};
    struct Case {
        MMessage message;
        std::string text;
    };
    // The argument order of a builder need not be that of the message: the data passed first to
    // BuildSendDataCommand comes out last. Of the leaderboard types tried, only GlobalPrevious
    // passes on the 31, while Friends and HallOfFame send 0 in its place.
    const Case cases[] = {
        {CommandsBuilder::BuildEchoCommand("ping"), "XX{ping}"},
        {CommandsBuilder::BuildConnectTableCommand(5, "tok", 9), "C1{5,tok,9}"},
        {CommandsBuilder::BuildStartArenaMatch(5, "tok", 9), "SA{5,tok,9}"},
        {CommandsBuilder::BuildSendDataCommand("d", 77, "Q1"), "C100{77,Q1,d}"},
        {CommandsBuilder::BuildRematchCommand(77, true), "CE{77,1}"},
        {CommandsBuilder::BuildQuitCommand(77), "C7{77}"},
        {CommandsBuilder::BuildReconnectCommand(77, 5), "C8{77,5,}"},
        {CommandsBuilder::BuildGetLeaderboard(Type::GlobalPrevious, 31, "5", "fb", "1.2.3.4"), "L1{1,31,5,fb,1.2.3.4}"},
        {CommandsBuilder::BuildGetLeaderboard(Type::Friends, 31, "5", "fb", "ip"), "L1{2,0,5,fb,ip}"},
        {CommandsBuilder::BuildGetLeaderboard(Type::HallOfFame, 31, "5", "fb", "ip"), "L1{10,0,5,fb,ip}"},
        {CommandsBuilder::BuildUpdateLeaderboard("5", "fb", "ip", 40, "", 31), "L2{5,fb,ip,40,,31}"},
        {CommandsBuilder::BuildUpdateUserFriendsForLeaderboard("fb", friends), "L3{fb,{11,12}}"},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(encoder.Encode(message), text);
}

/// The sandbox on loopback, stepped with the connector on the simulated clock.
class LegacyConnectorsTest : public CommsFixture {
protected:
    void SetUp() override {
        CommsFixture::SetUp();
        server = StartSandbox("data");
        // The exchange clears the flag as it reads it, so one echo fails and the next is handled
        // normally.
        manager->RegisterCommand("XX", engine::Object::Create<ScriptedCommand>(runs, [this](const MMessage&) {
                                     if (std::exchange(failNextEcho, false))
                                         throw std::runtime_error("the handler failed");
                                 }));
    }
    // The server is stopped before it is released, and both it and the manager are gone before the
    // base fixture tears down.
    void TearDown() override {
        server->Stop();
        server.reset();
        manager.reset();
        CommsFixture::TearDown();
    }

    // Each name gets its own data folder, so two sandboxes in one test do not share files. The
    // caller owns the sandbox; dropping the result at once ends it and leaves only its port
    // number.
    std::unique_ptr<sandbox::Sandbox> StartSandbox(const std::string& name) {
        sandbox::Settings settings;
        settings.dataFolder = folder.Path() / name;
        auto started = std::make_unique<sandbox::Sandbox>(std::move(settings));
        started->Start();
        return started;
    }

    /// Runs frames until the condition holds, at most `frames` of them. Each frame the server catches up with the
    /// connector, in both directions, before the connector takes what has come: no frame waits on the machine.
    bool Step(Connector& connector, const std::function<bool()>& condition, int frames = 10) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default of 10 frames covers 160 ms of simulated time.
        for (int frame = 0; frame < frames && !condition(); ++frame) {
            now += sandbox::Sandbox::Millis{16};
            server->PollInStep(now);
            connector.OnUpdate();
        }
        return condition();
    }

    /// Connects, sends the keep-alive and waits for its echo to reach the command manager.
    void EchoThrough(Connector& connector) {
        // The optional tells a callback that has not come yet from one that reported failure.
        std::optional<bool> connected;
        int sent = 0;
        connector.Client_sent_done() = [&sent] { ++sent; };
        connector.Connect([&connected](bool success) { connected = success; });
        // A fatal assertion leaves only this helper, so the calling test still runs the lines
        // after it.
        ASSERT_TRUE(Step(connector, [&connected] { return connected.has_value(); }));
        ASSERT_EQ(connected, true);
        EXPECT_TRUE(connector.IsConnected());
        connector.Send(CommandsBuilder::BuildEchoCommand(""));
        // No frame runs between the send and this check, so the callback must come within Send
        // itself.
        EXPECT_EQ(sent, 1);
        ASSERT_TRUE(Step(connector, [this] { return !runs.empty(); }));
        EXPECT_THAT(runs, ElementsAre("XX"));
        // Too long for the frame's length: refused, and the connection still carries the next message.
        connector.Send(CommandsBuilder::BuildEchoCommand(std::string(70000, 'a')));
        // The 70000 characters exceed the 65535 that two bytes can hold. The count of 2 below is
        // therefore the first echo and this one.
        connector.Send(CommandsBuilder::BuildEchoCommand(""));
        ASSERT_TRUE(Step(connector, [this] { return runs.size() == 2; }));

        // A handler that throws ends its own message only: the echo that came with it, and the next, arrive whole.
        failNextEcho = true;
        // Both echoes are sent before the next Step, so they can arrive together. The run that
        // throws is counted too, which takes the total from 2 to 4.
        connector.Send(CommandsBuilder::BuildEchoCommand(""));
        connector.Send(CommandsBuilder::BuildEchoCommand(""));
        ASSERT_TRUE(Step(connector, [this] { return runs.size() == 4; }));
        EXPECT_EQ(LinesWith("BgSocket: onDataRcvd - ERROR:the handler failed"), 1u);
        connector.Send(CommandsBuilder::BuildEchoCommand(""));
        ASSERT_TRUE(Step(connector, [this] { return runs.size() == 5; }));

        connector.Disconnect();
        EXPECT_TRUE(Step(connector, [this] { return LinesWith("Socket disconnected") == 1; }));
        EXPECT_FALSE(connector.IsConnected());
    }

    // Declared before the server, whose data lies inside it, so it is destroyed after the server.
    engine::TemporaryFolder folder;
    std::unique_ptr<sandbox::Sandbox> server;
    sandbox::Sandbox::Millis now{1'800'000'000'000};
    std::shared_ptr<CommandsManager> manager = std::make_shared<CommandsManager>();
    bool failNextEcho = false;
};

TEST_F(LegacyConnectorsTest, TheSocketConnectorHandsTheServersEchoToItsCommandManager) {
    SocketConnector connector("127.0.0.1", server->SocketPort(), manager);
    EchoThrough(connector);
    EXPECT_EQ(LinesWith("Socket connected to: 127.0.0.1:"), 1u) << "the remote end point, address and port";
}

TEST_F(LegacyConnectorsTest, TheSecondConnectorDoesTheSameOverTheTransportClient) {
    SocketConnectorV2 connector("127.0.0.1", server->SocketPort(), manager);
    EchoThrough(connector);
}

TEST_F(LegacyConnectorsTest, AHostThatRefusesIsTriedOnceMoreOverIPv6AndThenReportedAsAFailure) {
    // A port that nothing listens on any more; the running server keeps the frames in step.
    const int port = StartSandbox("gone")->SocketPort();
    SocketConnector connector("127.0.0.1", port, manager);
    std::optional<bool> connected;
    connector.Connect([&connected](bool success) { connected = success; });
    ASSERT_TRUE(Step(connector, [&connected] { return connected.has_value(); }));
    EXPECT_EQ(connected, false);
    EXPECT_EQ(LinesWith("Trying to connect to IpV6 network..."), 1u);
    EXPECT_EQ(LinesWith("Cannot connect socket: Could not find 127.0.0.1"), 1u)
        << "the second attempt looks only for IPv6 addresses, which an IPv4 address has none of";
    // Sending without a connection is logged and does not throw.
    connector.Send(CommandsBuilder::BuildEchoCommand(""));
    EXPECT_EQ(LinesWith("Cannot send to socket: "), 1u);
    // The refused connection and send were provoked on purpose, so what they left here is dropped.
    errors.clear();

    // False swaps the host for a placeholder and true brings the first one back, so the connector
    // has to remember the original name.
    connector.ModifyHostName(false);
    EXPECT_EQ(connector.Host(), "XXX");
    connector.ModifyHostName(true);
    EXPECT_EQ(connector.Host(), "127.0.0.1");
}

} // namespace
} // namespace zuviva
