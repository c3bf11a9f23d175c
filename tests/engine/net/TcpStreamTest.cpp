/*
 * Exercises TcpStream against a loopback server, from connecting by name to failure and closing.
 * Most steps run on one thread: the test drives the stream with Poll and Wait and plays the server
 * in between. The later tests pair PollAll, as a frame loop would call it, with Wait, as a worker
 * would, and measure elapsed time to show that no wakeup was lost.
 */
#include "engine/net/TcpStream.h"

#include "tests/engine/net/LoopbackServer.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

// Drives the stream as its owner's frame loop would, until the condition holds.
template <typename Condition>
bool PollUntil(TcpStream& stream, Condition condition) {
    // Checks the condition before the first poll and once in each round, so a condition may itself
    // collect data, as one that calls Receive does. The wait of 20 ms keeps the loop from
    // spinning, and after five seconds the result is false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        stream.Poll();
        stream.Wait(std::chrono::milliseconds{20});
    }
    return true;
}

TEST(TcpStream, ExchangesBytesWithALoopbackServerByName) {
    LoopbackServer server;
    TcpStream stream("localhost", server.Port());
    // Sent before the connection is known to be open: the stream must queue the bytes and deliver
    // them later.
    EXPECT_TRUE(stream.Send("early"));
    ASSERT_TRUE(PollUntil(stream, [&] { return stream.GetState() == TcpStream::State::Open; })) << stream.Error();
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Read(5), "early");

    std::vector<TcpStream::Progress> streams;
    TcpStream::ListAll(streams);
    // The list covers the streams of the whole process, so this count relies on no other stream
    // being alive.
    ASSERT_EQ(streams.size(), 1U);
    EXPECT_EQ(streams[0].remotePort, server.Port());
    EXPECT_EQ(streams[0].bytesQueued, 5U);

    server.Write("reply");
    std::string received;
    // TCP may deliver the reply in pieces, so they are added up until all five bytes are there.
    ASSERT_TRUE(PollUntil(stream, [&] { return (received += stream.Receive()).size() == 5; }));
    EXPECT_EQ(received, "reply");
    TcpStream::ListAll(streams);
    EXPECT_EQ(streams.at(0).bytesReceived, 5U);

    server.Write("last");
    server.CloseClient();
    ASSERT_TRUE(PollUntil(stream, [&] { return stream.GetState() == TcpStream::State::Closed; }));
    // Bytes that came before the peer closed can still be taken from a closed stream.
    EXPECT_EQ(stream.Receive(), "last");
    EXPECT_TRUE(stream.HasConnected());
    EXPECT_EQ(stream.Error(), "");
    EXPECT_FALSE(stream.Send("x"));
}

TEST(TcpStream, APinnedFamilyTriesOnlyItsAddressesAndAnOpenStreamNamesItsPeer) {
    LoopbackServer server;
    // The host is an IPv4 address, so a lookup limited to IPv6 finds nothing and the stream fails
    // before it reaches the server.
    TcpStream ipv6("127.0.0.1", server.Port(), {.family = TcpStream::Family::IPv6});
    ASSERT_TRUE(PollUntil(ipv6, [&] { return ipv6.GetState() == TcpStream::State::Closed; }));
    EXPECT_THAT(ipv6.Error(), testing::StartsWith("Could not find 127.0.0.1: "));
    EXPECT_EQ(ipv6.RemoteEndPoint(), "");

    TcpStream ipv4("localhost", server.Port(), {.family = TcpStream::Family::IPv4, .ownerOnLoop = true});
    ASSERT_TRUE(PollUntil(ipv4, [&] { return ipv4.GetState() == TcpStream::State::Open; })) << ipv4.Error();
    EXPECT_EQ(ipv4.RemoteEndPoint(), "127.0.0.1:" + std::to_string(server.Port()));
    ASSERT_TRUE(server.Accept());
    server.Write("hello");
    std::vector<TcpStream::Progress> streams;
    ASSERT_TRUE(PollUntil(ipv4, [&] {
        TcpStream::ListAll(streams);
        return streams.size() == 1 && streams[0].bytesReceived == 5;
    })) << "an owner on the frame loop holds what has arrived before it takes it";
    EXPECT_EQ(ipv4.Receive(), "hello");
}

TEST(TcpStream, EveryFailedAttemptEndsClosedWithAReason) {
    int refusedPort = 0;
    {
        // The server goes at the end of this block, which leaves a port number where nothing
        // listens any more.
        LoopbackServer server;
        refusedPort = server.Port();
    }
    // Covers a refused connection, an empty host, a port above 65535 and a name that cannot be
    // resolved.
    for (const auto& [host, port] : std::vector<std::pair<std::string, int>>{
             {"127.0.0.1", refusedPort}, {"", 80}, {"127.0.0.1", 70000}, {"no such host.invalid", 80}}) {
        TcpStream stream(host, port);
        EXPECT_TRUE(PollUntil(stream, [&] { return stream.GetState() == TcpStream::State::Closed; })) << host;
        EXPECT_FALSE(stream.HasConnected());
        EXPECT_NE(stream.Error(), "") << host;
    }
}

TEST(TcpStream, BytesThatTheFrameLoopTookFromTheSocketDoNotLeaveAWorkerWaiting) {
    LoopbackServer server;
    TcpStream stream("127.0.0.1", server.Port());
    ASSERT_TRUE(PollUntil(stream, [&] { return stream.GetState() == TcpStream::State::Open; }));
    ASSERT_TRUE(server.Accept());

    // The frame loop's poll moves the bytes into the stream, so the socket has nothing left to wake the worker with.
    server.Write("reply");
    stream.Wait(std::chrono::seconds{5}); // until the reply is on the socket
    TcpStream::PollAll();
    const auto start = std::chrono::steady_clock::now();
    // The wait is far longer than the limit checked below, so a worker left asleep shows up as
    // elapsed time and the join still returns.
    std::thread worker([&] { stream.Wait(std::chrono::seconds{30}); });
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{5});
    EXPECT_EQ(stream.Receive(), "reply");
}

TEST(TcpStream, AWakeLastsUntilTheWorkerWaitsHoweverOftenTheFrameLoopPolls) {
    LoopbackServer server;
    TcpStream stream("127.0.0.1", server.Port());
    ASSERT_TRUE(PollUntil(stream, [&] { return stream.GetState() == TcpStream::State::Open; }));
    ASSERT_TRUE(server.Accept());

    // The worker has looked at the stream; the frame loop wakes it and polls twice more before the worker's turn.
    EXPECT_TRUE(stream.Send("ping"));
    TcpStream::PollAll();
    TcpStream::PollAll();
    const auto start = std::chrono::steady_clock::now();
    // The wake must outlast both polls. Had the second one used it up, this would sleep for up to
    // 30 seconds.
    stream.Wait(std::chrono::seconds{30});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{5});
    EXPECT_EQ(server.Read(4), "ping");
}

TEST(TcpStream, CloseWakesAWaitingWorkerAndTellsThePeer) {
    LoopbackServer server;
    TcpStream stream("127.0.0.1", server.Port());
    ASSERT_TRUE(PollUntil(stream, [&] { return stream.GetState() == TcpStream::State::Open; }));
    ASSERT_TRUE(server.Accept());

    // Close may run before or after the worker has begun to wait; in both cases the wait must end
    // early.
    std::thread worker([&] { stream.Wait(std::chrono::seconds{30}); });
    const auto start = std::chrono::steady_clock::now();
    stream.Close();
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{5});
    EXPECT_TRUE(server.ClientClosed());
}

} // namespace
} // namespace engine
