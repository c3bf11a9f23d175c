/*
 * Sends messages over a loopback connection and checks the promise that stands for the reply. A
 * reply is matched by message code alone, so one incoming message settles the waiting requests of
 * that code. The tests cover a send without a connection, shared replies, lazy sends and the
 * timeout, reading the log and the command send times as further evidence.
 */
#include "dormant/connectors/CommExtensions.h"

#include "comms/codec/BgMessages.h"
#include "tests/comms/connection/ConnectionFixture.h"

namespace zuviva {
namespace {

using namespace std::chrono_literals;
using engine::LoopbackServer;
using engine::TaskStatus;
using testing::HasSubstr;

using CommExtensionsTest = ConnectionFixture;

// Returns the text of the promise's error, or an empty string when it succeeded.
std::string ErrorOf(const engine::Promise<MMessage>& promise) {
    try {
        promise.AsTask().Get();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

TEST_F(CommExtensionsTest, SendingWhileDisconnectedFailsAtOnceAndLeavesNoTrace) {
    LoopbackServer server;
    Start({server.Port()});
    auto reply = CommExtensions::SendAsync(*comms, *BgMessages::FromString("L3{-1}"));
    // The status is read without running a frame: the promise must already have failed when the
    // call returns.
    EXPECT_EQ(reply.Status(), TaskStatus::Failed);
    EXPECT_EQ(ErrorOf(reply), "Message Send Failed:[Message: code=L3, params=-1]");
    EXPECT_EQ(LinesWith("SEND ScriptedCommand"), 0U);
    EXPECT_EQ(comms->Commander().GetCommandSendTime("L3"), engine::Seconds{0});
    // The failure is logged by whoever waited, so it shows no login token.
    auto login = CommExtensions::SendAsync(*comms, *BgMessages::FromString("L1{0,1,2,3,4,secret-token}"));
    EXPECT_THAT(ErrorOf(login), ::testing::Not(::testing::HasSubstr("secret-token")));
}

TEST_F(CommExtensionsTest, TheNextMessageOfTheCodeAnswersEveryWaitingRequest) {
    LoopbackServer server;
    Start({server.Port()});
    ConnectTo(server);
    EXPECT_THROW(comms->Send(MMessage("QQ")), std::out_of_range) << "a code without a handler is never sent";
    const auto request = *BgMessages::FromString("L3{-1}");
    auto first = CommExtensions::SendAsync(*comms, request);
    auto second = CommExtensions::SendAsync(*comms, request);
    // A frame is a two-byte length, high byte first, followed by the text. L3{-1} has 6
    // characters, so two frames take 16 bytes. The explicit size is needed because the string
    // starts with a zero byte.
    EXPECT_EQ(server.Read(16), std::string("\x00\x06L3{-1}\x00\x06L3{-1}", 16));
    EXPECT_EQ(first.Status(), TaskStatus::Pending);

    server.Write(std::string("\x00\x05L3{7}", 7));
    ASSERT_TRUE(Settle([&] { return first.Status() != TaskStatus::Pending; }));
    EXPECT_EQ(first.AsTask().Get().ToString(), "[Message: code=L3, params=7]");
    EXPECT_EQ(second.AsTask().Get().ToString(), "[Message: code=L3, params=7]");

    // Sent a moment ago: a lazy send within its window sends nothing.
    auto lazy = CommExtensions::SendAsyncLazy(*comms, request, 30);
    // The promise has already succeeded on return, without a reply, and the log still counts just
    // the two earlier sends.
    EXPECT_EQ(lazy.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(LinesWith("SEND ScriptedCommand:[Message: code=L3"), 2U);
}

TEST_F(CommExtensionsTest, AnUnansweredRequestExpiresAfterItsCodesTimeOut) {
    LoopbackServer server;
    Start({server.Port()});
    ConnectTo(server);
    auto reply = CommExtensions::SendAsync(*comms, MMessage("L1"));
    // The 11 s allowance exceeds the 10 s limit of this code, so the wait ends through the expiry
    // and not through the allowance.
    RunUntil([&] { return reply.Status() != TaskStatus::Pending; }, 11s);
    ASSERT_EQ(reply.Status(), TaskStatus::Failed);
    EXPECT_THAT(ErrorOf(reply), HasSubstr("Promise Has Expired after:10"));
    const auto sentAt = comms->Commander().GetCommandSendTime("L1");
    // Measured from the recorded send time, the failure must come within 0.05 s of the limit.
    EXPECT_NEAR((engine::Time::Realtime() - sentAt).count(), 10.0, 0.05);

    // The late reply runs its handler, and the expired wait stays quiet.
    server.Write(std::string("\x00\x02L1", 4));
    ASSERT_TRUE(Settle([&] { return runs.size() == 1; }));
    // The late reply reached its handler, yet the promise keeps the outcome it already had.
    EXPECT_EQ(reply.Status(), TaskStatus::Failed);
}

} // namespace
} // namespace zuviva
