/*
 * Drives a CommsController over real loopback sockets while time moves on a simulated clock. Tests
 * first start the controller with a list of ports, then connect, and from there act as the server:
 * they accept, read and write raw frames, or close the client. Settle waits for the network with
 * the clock held, while RunUntil runs frames that move the clock, so delays can be measured
 * exactly. Results are read from the fixture's counters and lists (connected, disconnected,
 * shutdowns, executed, runs, errors, lines), which callbacks and the log fill as the controller
 * works.
 */
#include "comms/connection/CommsController.h"

#include "comms/codec/BgMessages.h"
#include "tests/comms/connection/ConnectionFixture.h"

namespace zuviva {
namespace {

using namespace std::chrono_literals;
using engine::LoopbackServer;
using State = CommsController::State;
using Reason = CommsController::TerminationReason;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

using CommsControllerTest = ConnectionFixture;

TEST_F(CommsControllerTest, ARefusingServerIsSkippedForTheNextAfterTheFirstDelay) {
    LoopbackServer second;
    // The helper's server is gone by the time its port is returned, so nothing listens there and
    // the connection is refused.
    const int refusing = RefusingPort();
    Start({refusing, second.Port()});
    ASSERT_TRUE(comms->BeginConnect());
    // The clock stands still through the refusal, so the time from here to the second try is the
    // retry delay alone.
    const auto firstAttempt = engine::Time::Realtime();
    EXPECT_FALSE(comms->BeginConnect()) << "an attempt is under way";
    ASSERT_TRUE(Settle([&] { return LinesWith("Switching Server") == 1; }));

    const auto secondTry = "Connecting to host:127.0.0.1 port:" + std::to_string(second.Port());
    ASSERT_TRUE(RunUntil([&] { return LinesWith(secondTry) == 1; }, 2s));
    // The tolerance of 0.03 s leaves room for nearly two frames of 1/60 s, as a delay can end only
    // on a frame.
    const auto delay = (engine::Time::Realtime() - firstAttempt).count();
    EXPECT_NEAR(delay, 0.975, 0.03) << "the profile's delay for the first retry";
    ASSERT_TRUE(Settle([&] { return connected == 1; }));
    EXPECT_TRUE(comms->IsFirstConnection());
    ASSERT_TRUE(second.Accept());

    // One keep-alive a second while each is answered, and none of them in the log.
    for (int beat = 0; beat < 3; ++beat) {
        // A frame is a two-byte length, high byte first, and then the text: 00 02 announces the
        // two characters XX. The explicit size 4 is needed because the string would otherwise end
        // at the leading zero byte.
        ASSERT_EQ(second.Read(4), std::string("\x00\x02XX", 4)) << beat;
        second.Write(std::string("\x00\x02XX", 4));
        // Waiting for the dispatch, not just for the bytes, makes sure the answer has reached the
        // monitor before its latency is read.
        ASSERT_TRUE(Settle([&] { return executed.size() == static_cast<std::size_t>(beat) + 1; }));
        EXPECT_EQ(comms->Monitor().ResponseLatency(), 0);
        EXPECT_EQ(second.Read(4, 0ms), "") << "nothing more within the second";
        // A condition that is never true makes this run its full second, which brings the next
        // beat due for the next round.
        RunUntil([] { return false; }, 1s);
    }
    // Level 3 is the top of the meter, given for a latency under one second.
    EXPECT_EQ(model->ConnectionMeterLevel(), 3);
    EXPECT_EQ(LinesWith("code=XX"), 0U);
}

TEST_F(CommsControllerTest, SilenceSlowsTheMeterThenDropsAndRenewsTheConnection) {
    LoopbackServer server;
    Start({server.Port()});
    ConnectTo(server);
    // ConnectTo has just read the first keep-alive and leaves it unanswered. As the clock is held
    // meanwhile, this is also the moment the silence starts.
    const auto sent = engine::Time::Realtime();

    // The beats fall on sums of frame steps, so the one at 3 s may see a latency a hair short of it.
    RunUntil([] { return false; }, 4.05s);
    EXPECT_EQ(comms->Monitor().Speed(), ConnectionSpeed::Slow);
    EXPECT_EQ(model->ConnectionMeterLevel(), 1);

    // 4.05 s have gone by already, so 14 s more reach to about 18 s, past the upper bound checked
    // below. A late drop then fails on the bound with its value shown.
    ASSERT_TRUE(RunUntil([&] { return LinesWith("SocketMonitor onNoResponse") == 1; }, 14s));
    const auto silence = (engine::Time::Realtime() - sent).count();
    // The drop is noticed on a beat, and beats are a second apart: the silence ends at 15 s or up
    // to one beat later, with 0.1 s for frame rounding.
    EXPECT_GE(silence, 15.0);
    EXPECT_LE(silence, 16.1);

    // This settles with the clock held, so the first retry after a drop has no delay to wait out.
    ASSERT_TRUE(Settle([&] { return connected == 2; }));
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(LinesWith("Switching Server"), 1U);
    EXPECT_FALSE(comms->IsFirstConnection());
    // The server still holds the socket of the dropped connection. It is let go first so that
    // Accept and the reads after it work on the renewed one.
    server.CloseClient();
    ASSERT_TRUE(server.Accept());
    ASSERT_EQ(server.Read(4), std::string("\x00\x02XX", 4));

    // The login goes out whole, and its secrets stay out of the log.
    auto login = *BgMessages::FromString("L1{dev,1,310,{},{},tok-123,10.0.0.1}");
    ASSERT_TRUE(comms->Send(login));
    // The text is 36 characters, hex 24, and the two length bytes make 38. The token must be whole
    // here although the log line below shows it as ***: masking applies to the log and not to what
    // is sent.
    EXPECT_EQ(server.Read(38), std::string("\x00\x24L1{dev,1,310,{},{},tok-123,10.0.0.1}", 38));
    EXPECT_EQ(LinesWith("tok-123"), 0U);
    EXPECT_EQ(LinesWith("SEND ScriptedCommand:[Message: code=L1, params=dev,1,310,{},{},***,10.0.0.1]"), 1U);
}

TEST_F(CommsControllerTest, ALostLineGetsNoKeepAlivesAndSendsIntoItAreDroppedWithoutAnError) {
    LoopbackServer server;
    ConnectionParams params;
    // Long enough for the monitor to step into the gap.
    params.reconnect.reconnectMinDelaySeconds = 3;
    // With two servers the path is fixed: the loss switches to the refusing port, and its refusal
    // switches back to the live server. That is why two switches are awaited below.
    Start({server.Port(), RefusingPort()}, params);
    ConnectTo(server);
    server.CloseClient();
    ASSERT_TRUE(Settle([&] { return disconnected == 1; }));
    const auto ping = BgMessages::CreateEcho();
    EXPECT_FALSE(comms->Send(ping)) << "the caller hears that nothing went";

    // The retry at once is refused; the one after it waits some seconds, while the monitor still runs.
    const auto backAgain = "Connecting to host:127.0.0.1 port:" + std::to_string(server.Port());
    ASSERT_TRUE(Settle([&] { return LinesWith("Switching Server") == 2; }));
    // The count is 2 because ConnectTo already logged one connection to this port. The 5 s limit
    // has to stay above the 3 s minimum delay set above.
    ASSERT_TRUE(RunUntil([&] { return LinesWith(backAgain) == 2; }, 5s));
    ASSERT_TRUE(Settle([&] { return connected == 2; }));
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Read(4), std::string("\x00\x02XX", 4)) << "the renewed line starts with a keep-alive";
    // The one line comes from the test's own Send. A second one would mean that the monitor had
    // also tried to send while the line was down.
    EXPECT_EQ(LinesWith("SOCKET NOT CONNECTED SEND FAILED XX"), 1U);
    EXPECT_EQ(LinesWith("Socket Send While Disconnected"), 0U) << "the monitor sent nothing into the gap";
    for (const auto& error : errors)
        EXPECT_THAT(error, HasSubstr("failed to connect")) << "a send into a lost line is expected, not an error";
}

TEST_F(CommsControllerTest, GivesUpAfterTheLastAllowedAttempt) {
    ConnectionParams params;
    // The limit counts the first connection too: three attempts in all, not one plus three
    // retries.
    params.reconnect.maxReconnectAttempts = 3;
    const int first = RefusingPort();
    const int second = RefusingPort();
    Start({first, second}, params);
    ASSERT_TRUE(comms->BeginConnect());
    // Each refusal comes over the network with the clock held; each delay then runs on the clock.
    for (std::size_t attempt = 1; shutdowns == 0; ++attempt) {
        // Turns a limit that is not kept into a failure at the fourth round, where the loop would
        // otherwise go on for as long as no shutdown comes.
        ASSERT_LE(attempt, 3U);
        // The last refusal ends in a shutdown and not in another try, so either outcome lets the
        // loop go on. The 12 s allowed for the next attempt lie above the longest default delay of
        // 10 s.
        ASSERT_TRUE(Settle([&] { return LinesWith("Switching Server") == attempt || shutdowns == 1; }));
        if (shutdowns == 0)
            ASSERT_TRUE(RunUntil([&] { return LinesWith("COMMS Connecting to host:") == attempt + 1; }, 12s));
    }
    EXPECT_EQ(comms->GetState(), State::Terminated);
    EXPECT_EQ(comms->GetTerminationReason(), Reason::MaxReconnectAttempts);
    // Cuts the port out of each connecting line: from the five characters of "port:" to the next
    // space. The order shows the list being walked round, with the third attempt back at the first
    // server.
    std::vector<std::string> attempts;
    for (const auto& line : lines)
        if (line.starts_with("COMMS Connecting to host:"))
            attempts.push_back(
                line.substr(line.find("port:") + 5, line.find(' ', line.find("port:")) - line.find("port:") - 5));
    EXPECT_THAT(attempts, ElementsAre(std::to_string(first), std::to_string(second), std::to_string(first)));
    EXPECT_EQ(connected, 0);
}

TEST_F(CommsControllerTest, ServerOrdersEndOrRenewTheConnectionAndAlwaysFreeTheLock) {
    // One order from the server and what must follow. An empty reason means that the connection
    // stays or is renewed, and a null error means that none is looked for.
    struct Case {
        std::string frame;
        State state;
        std::optional<Reason> reason;
        std::vector<std::string> runs;
        const char* error;
    };
    // The length bytes count the text alone: L7{0} has five characters, so the string has seven
    // bytes. Literals are split before E8 and EA because a hex escape takes in every hex digit
    // after it, and \x02E8 would be read as one number.
    const Case cases[] = {
        {std::string("\x00\x05L7{0}", 7), State::Terminated, Reason::UserConnectedFromOtherDevice, {}, nullptr},
        {std::string("\x00\x05L7{1}", 7), State::Terminated, Reason::Maintenance, {"maintenance"}, nullptr},
        {std::string("\x00\x02"
                     "E8",
                     4),
         State::Terminated,
         Reason::UserBanned,
         {"status 0"},
         nullptr},
        {std::string("\x00\x02"
                     "EA",
                     4),
         State::Terminated,
         Reason::CountryBanned,
         {"status 3"},
         nullptr},
        {std::string("\x00\x05L7{2}", 7), State::Connected, std::nullopt, {}, nullptr},
        {std::string("\x00\x05L7{x}", 7), State::Connected, std::nullopt, {}, "not a 32-bit integer"},
    };
    for (const auto& order : cases) {
        SCOPED_TRACE(order.frame.substr(2));
        LoopbackServer server;
        Start({server.Port()});
        ConnectTo(server);
        server.Write(order.frame);
        // L7{2} is the order that renews the connection, so it alone expects a second connect and
        // a server switch.
        const int connections = order.frame == cases[4].frame ? 2 : 1;
        // The controller is already connected when the order is written, so waiting for the
        // Connected state would pass before the order is handled. The wait is for a shutdown, a
        // second connection or a logged error instead.
        ASSERT_TRUE(Settle([&] {
            return order.state == State::Terminated ? shutdowns == 1
                                                    : connected == connections && (!order.error || !errors.empty());
        }));
        EXPECT_EQ(comms->GetState(), order.state);
        if (order.reason)
            EXPECT_EQ(comms->GetTerminationReason(), *order.reason);
        EXPECT_EQ(runs, order.runs);
        // Whatever the outcome, a lock left behind by an order would hold up the queued messages
        // after it.
        EXPECT_FALSE(comms->Commander().IsLocked());
        if (order.error)
            EXPECT_THAT(errors, Contains(HasSubstr(order.error)));
        EXPECT_EQ(LinesWith("Switching Server"), order.frame == cases[4].frame ? 1U : 0U);

        // Each round starts a new controller, so the old one has to go before its server does, and
        // the counters return to zero because the checks compare totals.
        comms->DestroyImmediately();
        comms.reset();
        runs.clear();
        errors.clear();
        lines.clear();
        connected = disconnected = shutdowns = 0;
    }
}

// The loss's listeners end the flows that held the queue, and those release the lock as they end: what waited behind
// it came on the dead line, and must neither start then nor after the reconnection.
TEST_F(CommsControllerTest, ALostLineStartsNoneOfTheMessagesThatWaitedBehindTheLock) {
    LoopbackServer server;
    ConnectionParams params;
    params.reconnect.reconnectMinDelaySeconds = 3;
    Start({server.Port()}, params);
    ConnectTo(server);
    // Held in an optional so that the listener below can release the lock from inside the
    // disconnect callback, as a flow ended by the loss would.
    auto flow = std::make_optional<CommandLock>(comms->Commander());
    bool pausedForTheListeners = false;
    // The pause must be in place before listeners run: resetting the flow unlocks the queue, and
    // without the pause that would start the waiting L3.
    comms->onDisconnected.Subscribe(*comms, [&] {
        pausedForTheListeners = comms->Commander().IsPaused();
        flow.reset();
    });
    // Two frames of nine bytes each, two for the length and seven for the text, arrive in one
    // write and must both be queued before the line is cut.
    server.Write(std::string("\x00\x07L3{9,1}\x00\x07L1{0,5}", 18));
    ASSERT_TRUE(Settle([&] { return comms->Commander().CommandQueue().size() == 2; }));
    server.CloseClient();
    ASSERT_TRUE(Settle([&] { return disconnected == 1; }));
    EXPECT_TRUE(pausedForTheListeners);
    EXPECT_THAT(runs, testing::IsEmpty());
    EXPECT_THAT(comms->Commander().CommandQueue(), testing::IsEmpty());
    EXPECT_FALSE(comms->Commander().IsLocked());
    EXPECT_FALSE(comms->Commander().IsPaused());

    // The new line's messages run as they come.
    ASSERT_TRUE(Settle([&] { return connected == 2; }));
    ASSERT_TRUE(server.Accept());
    server.Write(std::string("\x00\x07L1{0,6}", 9));
    ASSERT_TRUE(Settle([&] { return !runs.empty(); }));
    EXPECT_THAT(runs, ElementsAre("L1"));
}

TEST_F(CommsControllerTest, RefusedAndBrokenFramesInOneWriteLeaveTheConnectionUp) {
    LoopbackServer server;
    Start({server.Port()});
    ConnectTo(server);
    // Lets the unanswered first keep-alive age by half a second. Without this the latency would be
    // 0 anyway, and the check that a refused message does not clear it would prove nothing.
    RunUntil([] { return false; }, 0.5s);
    // Ten bytes hold three bad frames: ZZ with no handler, the error code E3, and a frame of
    // length 0. Each is logged twice, which makes the six errors awaited below.
    server.Write(std::string("\x00\x02ZZ\x00\x02"
                             "E3\x00\x00",
                             10));
    ASSERT_TRUE(Settle([&] { return errors.size() == 6; })) << "each refusal is logged by the drain and the controller";
    EXPECT_THAT(errors, Contains(HasSubstr("Unknown command for Code: ZZ")));
    EXPECT_THAT(errors, Contains(HasSubstr("Error in message: E3")));
    EXPECT_NE(comms->Monitor().ResponseLatency(), 0) << "a refused message is no answer to the keep-alive";

    // A valid message that is not a keep-alive also counts as a sign of life: it sets the latency
    // back to 0. It also shows that the reader is still in step after the empty frame.
    server.Write(std::string("\x00\x07L3{9,1}", 9));
    ASSERT_TRUE(Settle([&] { return !runs.empty(); }));
    EXPECT_THAT(runs, ElementsAre("L3"));
    EXPECT_EQ(comms->Monitor().ResponseLatency(), 0);
    EXPECT_TRUE(comms->IsConnected());
}

} // namespace
} // namespace zuviva
