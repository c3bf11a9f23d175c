/*
 * Feeds messages straight into a BgCommander, with no socket, and checks when each one runs. The
 * scripted commands add their code to runs, so that list shows the order of execution. Queued
 * messages pass a lock, a pause and an activity test before they start, and a new message or an
 * unlock is what triggers the next one. Time-outs are measured on the simulated clock, which the
 * tests move by running frames at 60 to the second.
 */
#include "comms/dispatch/BgCommander.h"

#include "comms/codec/BgMessages.h"
#include "comms/dispatch/LogMask.h"
#include "tests/comms/CommsFixture.h"

namespace zuviva {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The text must parse, as the result is dereferenced without a check.
MMessage Message(std::string_view text) {
    return *BgMessages::FromString(text);
}

// Registers one command of each kind the tests need: XX, which bypasses the queue, G2, which takes
// the lock and keeps it, and plain queued codes that leave the lock alone.
class BgCommanderTest : public CommsFixture {
protected:
    void SetUp() override {
        CommsFixture::SetUp();
        commander.Register("XX", engine::Object::Create<ScriptedCommand>(runs), true);
        // The handler locks and does not unlock, as a command that starts a longer flow would. The
        // queue then stays held until a test unlocks it or the 20 s time-out is applied.
        commander.Register("G2",
                           engine::Object::Create<ScriptedCommand>(runs, [this](const MMessage&) { commander.Lock(); }),
                           false, engine::Seconds{20});
        for (const auto* code : {"F1", "G3", "L1", "L3"})
            commander.Register(code, engine::Object::Create<ScriptedCommand>(runs));
    }

    // Members of this class would otherwise outlive the base TearDown, so the commander is
    // destroyed first. After a test that has already destroyed it, the reset does nothing.
    void TearDown() override {
        commanderOwner.reset();
        CommsFixture::TearDown();
    }

    // Owned through a pointer so that a test can destroy the commander midway. The reference is
    // bound to the object at construction, so it must be declared after the owner and not be used
    // once the owner is reset.
    std::unique_ptr<BgCommander> commanderOwner = std::make_unique<BgCommander>();
    BgCommander& commander = *commanderOwner;
};

TEST_F(BgCommanderTest, QueuedMessagesWaitForTheLockAndRunOnePerTrigger) {
    commander.Lock();
    commander.ExecuteCommand(Message("F1{1}"));
    commander.ExecuteCommand(Message("G3"));
    commander.ExecuteCommand(Message("XX"));
    EXPECT_THAT(runs, ElementsAre("XX")) << "the keep-alive runs whatever the lock";
    EXPECT_EQ(LinesWith("XX"), 0U) << "and leaves no line";

    // Unlocking is itself a trigger, but for one message: F1 starts and G3 goes on waiting,
    // although F1 leaves the queue free.
    commander.Unlock();
    EXPECT_THAT(runs, ElementsAre("XX", "F1"));
    // A handler that leaves the lock alone lets the next one start only at the next trigger.
    commander.ExecuteCommand(Message("L3"));
    EXPECT_THAT(runs, ElementsAre("XX", "F1", "G3"));
    // XX runs at once without triggering the queue: L3 stays where it is, even though nothing
    // holds the lock.
    commander.ExecuteCommand(Message("XX"));
    EXPECT_THAT(runs, ElementsAre("XX", "F1", "G3", "XX"));
    commander.Unlock();
    EXPECT_THAT(runs, ElementsAre("XX", "F1", "G3", "XX", "L3"));
    EXPECT_EQ(LinesWith("RCVD ScriptedCommand: [Message: code=F1, params=1]"), 1U);
    EXPECT_EQ(LinesWith("EXEC : [Message: code=F1, params=1]"), 1U);
}

TEST_F(BgCommanderTest, ALockHeldPastTheTimeOutOfItsCommandIsFreedByTheNextMessage) {
    // G2 starts at once and takes the lock, so F1 is left waiting behind it.
    commander.ExecuteCommand(Message("G2"));
    commander.ExecuteCommand(Message("F1"));
    ASSERT_TRUE(commander.IsLocked());
    // A flow that locks again while G2 holds the queue changes nothing: the time-out counts from G2's start.
    RunFrames(15 * 60);
    commander.Lock();
    // 15 s and 4 s make 19 s since G2 started. Had the second Lock restarted the count, the 25 s
    // reached further down would count as only 10 s and free nothing.
    RunFrames(4 * 60);
    commander.ExecuteCommand(Message("XX"));
    EXPECT_TRUE(commander.IsLocked()) << "19 s is within the 20 s of G2";
    EXPECT_THAT(runs, ElementsAre("G2", "XX"));

    // The time-out is applied as a message arrives, and XX serves as that message since it is
    // handled even under the lock.
    RunFrames(6 * 60);
    commander.ExecuteCommand(Message("XX"));
    EXPECT_FALSE(commander.IsLocked());
    EXPECT_THAT(runs, ElementsAre("G2", "XX", "F1", "XX")) << "the waiting F1 runs before the new message";
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_THAT(errors[0], HasSubstr("Command Timed out: Last msg == [Message: code=G2, params=]"));
    // The number starts after the 11 characters of "deltaTime: ", and stod stops at the first
    // character that is no longer part of it. The tolerance of 0.05 s covers about three frames.
    const auto delta = errors[0].find("deltaTime: ");
    ASSERT_NE(delta, std::string::npos);
    EXPECT_NEAR(std::stod(errors[0].substr(delta + 11)), 25.0, 0.05) << "counted from G2's start";
    EXPECT_THAT(errors[0], HasSubstr("commandTimeout:20 RCVD Msg == XX"));
}

TEST_F(BgCommanderTest, ALockThatNoStartedMessageHoldsHasNoTimeOut) {
    // After a release, and after a message whose handler left the queue free, a flow's lock (the player's own move)
    // is no message's: a long animation under it is not cut short.
    for (const auto* before : {"G2", "L3"}) {
        SCOPED_TRACE(before);
        commander.ExecuteCommand(Message(before));
        // After G2 this gives back the lock its handler took. After L3 the queue is free already,
        // and the extra unlock is harmless.
        commander.Unlock();
        RunFrames(60);
        commander.Lock();
        // 30 s are well past G2's 20 s, so a time-out wrongly carried over from the earlier
        // message would show here.
        RunFrames(30 * 60);
        commander.ExecuteCommand(Message("XX"));
        EXPECT_TRUE(commander.IsLocked());
        commander.Unlock();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(BgCommanderTest, AHoldReleasesOnlyTheLockItTook) {
    {
        auto hold = commander.Hold();
        EXPECT_TRUE(hold.IsHeld());
    }
    EXPECT_FALSE(commander.IsLocked()) << "a hold is released as it goes";

    // A hold outlived by a time-out and a later lock leaves that lock alone.
    auto late = commander.Hold();
    // A plain Unlock takes the lock away from the hold. G2 then locks anew, so a release that
    // looked only at whether the queue is locked would free G2's lock by mistake.
    commander.Unlock();
    commander.ExecuteCommand(Message("G2"));
    ASSERT_TRUE(commander.IsLocked());
    EXPECT_FALSE(late.IsHeld());
    late.Release();
    EXPECT_TRUE(commander.IsLocked()) << "G2's lock stays";

    // One that is still its own frees the queue and starts the next waiting message; a second release does nothing.
    commander.Unlock();
    auto hold = commander.Hold();
    // F1 waits because the hold has the lock, and the release below is what starts it.
    commander.ExecuteCommand(Message("F1"));
    hold.Release();
    EXPECT_THAT(runs, ElementsAre("G2", "F1"));
    commander.Lock();
    // The hold has been used up, so the lock taken in between must survive this second release.
    hold.Release();
    EXPECT_TRUE(commander.IsLocked());
    commander.Unlock();

    // A hold that outlives its dispatcher, as a suspended flow may, touches nothing.
    auto orphan = commander.Hold();
    // From here the commander reference is dangling, so this has to be the last step. The earlier
    // holds also go out of scope after this point, so their destructors meet a dispatcher that is
    // gone as well.
    commanderOwner.reset();
    EXPECT_FALSE(orphan.IsHeld());
    orphan.Release();
}

TEST_F(BgCommanderTest, CodesWithoutHandlersAreRefusedByKind) {
    // Both refusals throw the same type. The text is what tells a code nobody knows from an error
    // sent by the server, so it is compared in full.
    const std::pair<const char*, const char*> cases[] = {{"ZZ", "Unknown command for Code: ZZ"},
                                                         {"E3", "Error in message: E3"}};
    for (auto [code, error] : cases) {
        try {
            commander.ExecuteCommand(MMessage(code));
            // Reached when nothing was thrown, which would otherwise pass unnoticed in a
            // hand-written try block.
            ADD_FAILURE() << code << " was accepted";
        } catch (const UnknownCommandError& refused) {
            EXPECT_STREQ(refused.what(), error);
        }
    }
    EXPECT_THAT(runs, IsEmpty());
    // Looking up an unregistered code fails with the standard range error, not with the
    // UnknownCommandError that executing it gives.
    EXPECT_THROW(commander.GetCommandInfo("ZZ"), std::out_of_range);
}

TEST_F(BgCommanderTest, ReplyCallbacksRunOnceAtTheNextRunAndSurviveAFailedOne) {
    std::vector<std::string> replies;
    // Makes the first run throw and the later ones succeed: exchange returns true once and leaves
    // false behind.
    auto failing = true;
    commander.OverrideCommand("L3", engine::Object::Create<ScriptedCommand>(runs, [&](const MMessage&) {
                                  // Added during the run: waits for the next one.
                                  commander.OnNextExecution("L3", [&](const MMessage&) { replies.push_back("late"); });
                                  if (std::exchange(failing, false))
                                      throw std::runtime_error("bad rooms");
                              }));
    commander.OnNextExecution("L3", [&](const MMessage& reply) { replies.push_back("a" + reply.ToString()); });
    commander.OnNextExecution("L3", [&](const MMessage&) { replies.push_back("b"); });

    // The handler adds its "late" callback before it throws, so three callbacks now wait: a, b and
    // late.
    EXPECT_THROW(commander.ExecuteCommand(Message("L3{1}")), std::runtime_error);
    EXPECT_THAT(replies, IsEmpty()) << "a failed run keeps its callbacks";
    // These three run in the order they were added. The second "late", added during this run, is
    // not among them and becomes the fourth reply at the third run.
    commander.ExecuteCommand(Message("L3{2}"));
    EXPECT_THAT(replies, ElementsAre("a[Message: code=L3, params=2]", "b", "late"));
    commander.ExecuteCommand(Message("L3{3}"));
    EXPECT_EQ(replies.size(), 4U) << "one more late callback was added by the second run";
}

TEST_F(BgCommanderTest, APauseHoldsTheWaitingMessagesAndResetDropsThemAndFreesTheLock) {
    commander.ExecuteCommand(Message("G2"));
    commander.ExecuteCommand(Message("F1"));
    // While the line goes, the flows that its loss ends release the lock, and nothing that waits may start.
    commander.Pause();
    // Outside a pause this would start F1. Now the lock is freed and the message stays in the
    // queue, where G3 joins it.
    commander.Unlock();
    commander.ExecuteCommand(Message("G3"));
    EXPECT_THAT(runs, ElementsAre("G2"));
    EXPECT_EQ(commander.CommandQueue().size(), 2U);
    // Locked again so that Reset has a lock to free and the check after it means something.
    commander.Lock();
    // The send time and the reply callback are set before Reset to show that they outlive it: it
    // drops the queue, the lock and the pause but keeps these two.
    commander.SetCommandSendTime("L1", engine::Seconds{1234});
    commander.OnNextExecution("L1", [&](const MMessage&) { runs.push_back("reply"); });

    commander.Reset();
    EXPECT_FALSE(commander.IsLocked()) << "a login after the reconnection must not wait behind a cancelled flow";
    EXPECT_FALSE(commander.IsPaused());
    EXPECT_THAT(commander.CommandQueue(), IsEmpty());
    commander.ExecuteCommand(Message("L1"));
    EXPECT_THAT(runs, ElementsAre("G2", "L1", "reply"));
    EXPECT_EQ(commander.GetCommandSendTime("L1"), engine::Seconds{1234});
}

TEST_F(BgCommanderTest, InactiveAppHoldsQueuedMessages) {
    bool active = false;
    commander.SetActivityTest([&] { return active; });
    commander.ExecuteCommand(Message("F1"));
    EXPECT_THAT(runs, IsEmpty());
    // Becoming active starts nothing by itself. The next message is the trigger, and it runs F1
    // from the front while G3 waits its turn.
    active = true;
    commander.ExecuteCommand(Message("G3"));
    EXPECT_THAT(runs, ElementsAre("F1"));
}

TEST(LogMaskTest, HidesTheLoginTokenTheEmailAndThePushToken) {
    struct Case {
        const char* wire;
        MessageDirection direction;
        const char* shown;
    };
    // Masking goes by code, direction and position, not by what a value looks like. A sent L1
    // hides its sixth field and the seventh inside the nested group, a received one its third. The
    // same token text in L3 stays visible, and a message too short to have the field is shown as
    // it is.
    const Case cases[] = {
        {"L1{dev,1,310,{7,Ann,Lee,,f,,ann@mail.test},{},tok-123,10.0.0.1}", MessageDirection::Sent,
         "[Message: code=L1, params=dev,1,310,{7,Ann,Lee,,f,,***},{},***,10.0.0.1]"},
        {"L1{0,55,tok-123,Ann}", MessageDirection::Received, "[Message: code=L1, params=0,55,***,Ann]"},
        {"LG{dev,push-abc}", MessageDirection::Sent, "[Message: code=LG, params=dev,***]"},
        {"LG{0}", MessageDirection::Received, "[Message: code=LG, params=0]"},
        {"L1{dev,1}", MessageDirection::Sent, "[Message: code=L1, params=dev,1]"},
        {"L3{5,tok-123}", MessageDirection::Received, "[Message: code=L3, params=5,tok-123]"},
    };
    for (const auto& [wire, direction, shown] : cases) {
        const auto message = Message(wire);
        EXPECT_EQ(MaskedText(message, direction), shown) << wire;
    }
    // The text is masked on a copy: the same message still has to go out with its real token.
    const auto login = Message(cases[0].wire);
    MaskedText(login, MessageDirection::Sent);
    EXPECT_EQ(login.ToString(),
              "[Message: code=L1, params=dev,1,310,{7,Ann,Lee,,f,,ann@mail.test},{},tok-123,10.0.0.1]")
        << "the message itself is untouched";
}

} // namespace
} // namespace zuviva
