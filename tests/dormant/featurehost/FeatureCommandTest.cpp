/*
 * Sends text replies through a real dispatcher to a feature command and follows them in a journal:
 * an accepted reply is parsed and handled, another status becomes a named error. The command's
 * queue lock is the dispatcher's own lock, so the tests can see whether a reply that ends in an
 * exception still lets the next message run. A last test checks the feature commander, a single
 * static instance that passes queue locks on to the adapter it was first given.
 */
#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "dormant/featurehost/QuorvaleBgFeatureCommander.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "tests/comms/CommsFixture.h"

#include <stdexcept>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The result is dereferenced unchecked, so the text must be a well-formed message.
MMessage Message(std::string_view text) {
    return *BgMessages::FromString(text);
}

/// A feature's command whose queue is its host's lock on the dispatcher, as a feature host wires it, and whose
/// parser reads one number or throws what the test says.
class PlanCommand final : public QuorvaleFeatureCommand<int> {
public:
    // Both arguments are kept as references and must outlive the command.
    PlanCommand(BgCommander& commander, std::vector<std::string>& journal) : _commander(commander), _journal(journal) {}

    std::string Code() const override { return "Q5"; }
    int ParseData(const MMessage& message) override {
        _journal.push_back("parse");
        if (throwInParser)
            throw std::runtime_error("broken plan");
        // Field 0 is the status, so the number is field 1: "Q5{0,12}" gives 12.
        return MessageReadExtensions::GetInt(message, 1);
    }
    void OnDataReceived(int data) override {
        _journal.push_back("data " + std::to_string(data));
        // Sampled inside the handler, because the lock is free again once the reply has been dealt
        // with.
        heldWhileHandled = _commander.IsLocked();
        if (throwInHandler)
            throw std::runtime_error("handler gave up");
    }
    void OnErrorReceived(const std::string& code, const std::string& status) override {
        _journal.push_back("error " + code + " " + status);
    }

    bool heldWhileHandled = false;
    bool throwInParser = false;
    bool throwInHandler = false;

protected:
    void lockQueue() override { _commander.Lock(); }
    void unlockQueue() override { _commander.Unlock(); }

private:
    BgCommander& _commander;
    std::vector<std::string>& _journal;
};

class FeatureCommandTest : public CommsFixture {
protected:
    void SetUp() override {
        CommsFixture::SetUp();
        command = engine::Object::Create<PlanCommand>(commander, journal);
        commander.Register("Q5", command);
        // F1 shares no state with Q5; its entry in `runs` shows that the queue moved on.
        commander.Register("F1", engine::Object::Create<ScriptedCommand>(runs));
    }
    // The dispatcher goes first and drops its hold on the command, which itself keeps a reference
    // to that dispatcher. After the first line `commander` refers to a destroyed object and must
    // not be used.
    void TearDown() override {
        commanderOwner.reset();
        command.reset();
        CommsFixture::TearDown();
    }

    // Declared before `commander`, since members are initialised in this order and the reference
    // binds to what this pointer owns.
    std::unique_ptr<BgCommander> commanderOwner = std::make_unique<BgCommander>();
    BgCommander& commander = *commanderOwner;
    std::vector<std::string> journal;
    std::shared_ptr<PlanCommand> command;
};

TEST_F(FeatureCommandTest, OnlyAnOkReplyIsParsedAndEveryOtherStatusIsNamed) {
    // Status 0 is the only one parsed. 1 and 2 have names of their own, while 7 and -1 share
    // "unknown error".
    for (const auto* reply : {"Q5{0,12}", "Q5{1}", "Q5{2}", "Q5{7}", "Q5{-1}"})
        commander.ExecuteCommand(Message(reply));
    EXPECT_THAT(journal, ElementsAre("parse", "data 12", "error Q5 no active plan", "error Q5 internal server error",
                                     "error Q5 unknown error", "error Q5 unknown error"));
    EXPECT_FALSE(commander.IsLocked());
}

TEST_F(FeatureCommandTest, TheQueueIsHeldWhileAReplyIsHandledAndFreedHoweverItEnds) {
    command->throwInParser = true;
    // With the lock held both messages wait in the queue. Unlocking runs Q5 first, and F1 can
    // follow only if the failed reply gave the lock back.
    commander.Lock();
    commander.ExecuteCommand(Message("Q5{0,3}"));
    commander.ExecuteCommand(Message("F1"));
    commander.Unlock();
    EXPECT_THAT(journal, ElementsAre("parse"));
    EXPECT_THAT(runs, ElementsAre("F1")) << "the next queued message runs at once, not after the time-out";
    EXPECT_THAT(errors, ElementsAre(HasSubstr("The feature command Q5 failed on its reply: broken plan")));
    EXPECT_FALSE(commander.IsLocked());

    command->throwInParser = false;
    command->throwInHandler = true;
    commander.Lock();
    commander.ExecuteCommand(Message("Q5{0,4}"));
    commander.ExecuteCommand(Message("F1"));
    commander.Unlock();
    // The journal runs on from the first half: the second "parse" and "data 4" belong to this
    // reply, whose handler writes its entry before it throws.
    EXPECT_THAT(journal, ElementsAre("parse", "parse", "data 4"));
    EXPECT_THAT(runs, ElementsAre("F1", "F1"));
    EXPECT_THAT(errors.back(), HasSubstr("handler gave up"));
    EXPECT_FALSE(commander.IsLocked());
    EXPECT_TRUE(command->heldWhileHandled);
}

/// A dispatcher's lock as the framework's comms adapter hands it on, counting its calls.
class CountingComms final : public ICommsGameAdapter {
public:
    void RegisterCommand(const std::string&, std::function<void(const MMessage&)>, QueueTypes) override {}
    void SendMessage(const MMessage&) override {}
    void LockCommandQueue(QueueTypes queueType) override { calls.push_back("lock " + Name(queueType)); }
    void UnlockCommandQueue(QueueTypes queueType) override { calls.push_back("unlock " + Name(queueType)); }
    void OnCommsError(const std::string&) override {}

    // Writes the enumerator's number, so a lock on QueueTypes::Game reads "lock 1".
    static std::string Name(QueueTypes type) { return std::to_string(static_cast<int>(type)); }
    std::vector<std::string> calls;
};

TEST_F(FeatureCommandTest, TheFeatureCommanderIsMadeOnceOverItsAdapter) {
    // The instance is static, so one left by an earlier test would make even the first Initialize
    // a repeat.
    QuorvaleBgFeatureCommanderImpl::Reset();
    auto first = std::make_shared<CountingComms>();
    auto second = std::make_shared<CountingComms>();
    QuorvaleBgFeatureCommanderImpl::Initialize(first);
    QuorvaleBgFeatureCommanderImpl::Initialize(second);
    EXPECT_EQ(LinesWith("QuorvaleBgFeatureCommanderImpl already exists. Not initializing a second time."), 1U);

    QuorvaleBgFeatureCommander::Instance()->LockQueue(QueueTypes::Game);
    QuorvaleBgFeatureCommander::Instance()->UnlockQueue(QueueTypes::Game);
    EXPECT_THAT(first->calls, ElementsAre("lock 1", "unlock 1"));
    EXPECT_THAT(second->calls, IsEmpty()) << "the second adapter is not used";
    // The test gives up its own pointer to the adapter; the next lock call has no expectation
    // beyond returning normally.
    first.reset();
    QuorvaleBgFeatureCommander::Instance()->LockQueue(QueueTypes::None);
    QuorvaleBgFeatureCommanderImpl::Reset();
}

} // namespace
} // namespace zuviva
