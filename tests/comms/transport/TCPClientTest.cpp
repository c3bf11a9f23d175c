/*
 * Runs a TCP client against a loopback server and checks its framing, its errors and the order of
 * its connection events. Listeners record what the client raises, and because most of it is raised
 * from Poll, tests poll until the expected events have come. Connecting, receiving and losing the
 * peer all follow this path, while beginning a disconnect is heard at once.
 */
#include "comms/transport/TCPClient.h"

#include "comms/codec/MessageWriteExtension.h"
#include "tests/engine/net/LoopbackServer.h"

#include <thread>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using engine::LoopbackServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Records what a client raises, in order.
class TCPClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.onConnected.Add([this] { events.push_back("connected"); });
        client.onDisconnected.Add([this] { events.push_back("disconnected"); });
        client.onBeginDisconnect.Add([this] { events.push_back("begin-disconnect"); });
        client.onReceive.Add([this](const MMessage& message) { events.push_back(message.ToString()); });
        // Errors go to a list of their own, so a test can check the exact order of events even
        // when some frames fail.
        client.onError.Add([this](const std::string& error) { errors.push_back(error); });
    }

    // Runs frames until the condition holds; the transport's workers do the waiting on the network.
    template <typename Condition>
    bool PollUntil(Condition condition) {
        // The deadline is in real time, so an event that never comes fails the test after five
        // seconds instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            client.Poll();
            std::this_thread::yield();
        }
        return true;
    }

    bool PollUntilEvents(std::size_t count) {
        return PollUntil([&] { return events.size() >= count; });
    }

    // Needs an empty event list, since it takes the first entry for the connection. It clears the
    // list afterwards, so tests see only what follows.
    void ConnectTo(LoopbackServer& server) {
        client.Connect("localhost", server.Port());
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(PollUntilEvents(1));
        ASSERT_EQ(events[0], "connected");
        events.clear();
    }

    TCPClient client;
    std::vector<std::string> events;
    std::vector<std::string> errors;
};

TEST_F(TCPClientTest, DeliversJoinedFramesInOrderAndSkipsOnesThatDoNotDecode) {
    LoopbackServer server;
    ConnectTo(server);
    // Five frames in 24 bytes: ZZ, E3, an empty one, abc and LF{9,1}. The literal is broken after
    // \x02 and \x03 because the letters that follow would otherwise be read as more hex digits.
    server.Write(std::string("\x00\x02ZZ\x00\x02"
                             "E3\x00\x00\x00\x03"
                             "abc\x00\x07LF{9,1}",
                             24));
    ASSERT_TRUE(PollUntilEvents(3));
    EXPECT_THAT(events, ElementsAre("[Message: code=ZZ, params=]", "[Message: code=E3, params=]",
                                    "[Message: code=LF, params=9,1]"));
    // One error each for the empty frame and for "abc"; neither ends the connection or holds up
    // the LF frame behind them.
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_TRUE(client.IsConnected());

    // The largest frame, in pieces that cut it anywhere.
    events.clear();
    // Three characters before the filler and one after it make 3 + 65531 + 1 = 65535, the length
    // that FF FF states.
    const std::string largest = "L3{" + std::string(65531, 'q') + "}";
    std::string frame = "\xFF\xFF" + largest;
    // The 65537 bytes go out as sixteen full pieces and a last one of a single byte.
    for (std::size_t i = 0; i < frame.size(); i += 4096)
        server.Write(std::string_view(frame).substr(i, 4096));
    ASSERT_TRUE(PollUntilEvents(1));
    EXPECT_EQ(events[0], "[Message: code=L3, params=" + std::string(65531, 'q') + "]");
}

TEST_F(TCPClientTest, SendsFramedMessagesAndRefusesOversizedOnes) {
    LoopbackServer server;
    ConnectTo(server);
    MMessage login("L3");
    MessageWriteExtension::Add(login, -1);
    client.Send(login);
    client.Send(MMessage("XX"));
    // Twelve bytes are two headers of two bytes, six for L3{-1} and two for XX, which has no
    // braces as it has no parameters.
    EXPECT_EQ(server.Read(12), std::string("\x00\x06L3{-1}\x00\x02XX", 12));

    MMessage huge("L3");
    MessageWriteExtension::Add(huge, std::string(65536, 'h'));
    client.Send(huge);
    ASSERT_TRUE(PollUntil([&] { return !errors.empty(); }));
    // The size counts the code and braces as well: 65536 + 4 = 65540. The message is refused
    // without dropping the connection.
    EXPECT_THAT(errors[0], HasSubstr("Client.Send: message too big: 65540. Limit: 65536"));
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(TCPClientTest, DisconnectBeginsAtOnceAndEndsAtTheNextPoll) {
    LoopbackServer server;
    // Without a connection, the beginning is still raised.
    client.Disconnect();
    EXPECT_THAT(events, ElementsAre("begin-disconnect"));
    events.clear();

    ConnectTo(server);
    client.Disconnect();
    EXPECT_THAT(events, ElementsAre("begin-disconnect"));
    // The client already counts as disconnected here, although that event waits for the next Poll.
    EXPECT_FALSE(client.IsConnected());
    client.Poll();
    EXPECT_THAT(events, ElementsAre("begin-disconnect", "disconnected"));
    EXPECT_TRUE(server.ClientClosed());
}

TEST_F(TCPClientTest, AListenerThatThrowsDoesNotStopTheDrain) {
    LoopbackServer server;
    ConnectTo(server);
    // Added after the fixture's recording listener, so A1 is recorded before this one throws.
    const int thrower = client.onReceive.Add([](const MMessage& message) {
        if (message.Code() == "A1")
            throw std::runtime_error("handler failed");
    });
    server.Write(std::string("\x00\x02"
                             "A1\x00\x02"
                             "A2",
                             8));
    ASSERT_TRUE(PollUntilEvents(2));
    EXPECT_THAT(events, ElementsAre("[Message: code=A1, params=]", "[Message: code=A2, params=]"));
    // The exception's text arrives as an error, and the A2 frame behind it is still delivered.
    EXPECT_THAT(errors, ElementsAre("handler failed"));
    client.onReceive.Remove(thrower);
}

TEST_F(TCPClientTest, EveryFailedAttemptEndsDisconnectedSoTheNextCanStart) {
    // The port comes from a server that is gone by the end of the block, so nothing should be
    // listening there.
    int refusedPort = 0;
    {
        LoopbackServer closed;
        refusedPort = closed.Port();
    }
    // One host refuses the connection and the other cannot be resolved; both must end with one
    // error and one disconnected event.
    for (const std::string host : {"127.0.0.1", "bad host name.invalid"}) {
        events.clear();
        errors.clear();
        client.Connect(host, refusedPort);
        ASSERT_TRUE(PollUntilEvents(1)) << host;
        EXPECT_THAT(events, ElementsAre("disconnected"));
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_THAT(errors[0], HasSubstr("Client Recv: failed to connect to ip=" + host));
        EXPECT_FALSE(client.IsConnected());
    }

    LoopbackServer server;
    events.clear();
    ConnectTo(server);
    EXPECT_TRUE(client.IsConnected());
    // The running connection stays as it is, and the server sees no new client within 200
    // milliseconds.
    client.Connect("localhost", server.Port());
    EXPECT_FALSE(server.Accept(std::chrono::milliseconds{200})) << "a second attempt while connected";

    // The peer going away ends the connection as well.
    server.CloseClient();
    ASSERT_TRUE(PollUntilEvents(1));
    // A close by the peer raises no begin-disconnect, which belongs to the client's own
    // Disconnect.
    EXPECT_THAT(events, ElementsAre("disconnected"));
}

} // namespace
} // namespace zuviva
