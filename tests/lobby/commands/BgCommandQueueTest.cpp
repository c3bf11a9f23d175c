/*
 * Drives a BgCommandQueue by hand through steps that finish inside their call, steps that stay
 * pending on a completion source, and popup steps that last until their popup closes. The fixture
 * records which steps started, which popups were shown and how often the queue ran out, and the
 * tests compare these records after settling a source. No frames are run between settling and
 * checking, so the tests also pin down that the next step starts inside the call that ends the one
 * before it.
 */
#include "lobby/commands/BgCommandQueue.h"

#include "tests/engine/async/AsyncFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using engine::Promise;
using engine::TaskCompletionSource;
using testing::ElementsAre;
using testing::HasSubstr;

/// A popup that stays up until the test closes it.
struct TestPopup {
    std::string name;
    TaskCompletionSource<> closed;
    // The queue takes the popup step as finished when this task ends, which is how a test decides
    // when the next step may run.
    engine::Task<> WaitForPopupClose() const { return closed.GetTask(); }
};

class BgCommandQueueTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // The popup arrives without its type. The cast back holds because the popup steps queued
        // in these tests are all made with TestPopup.
        queue = BgCommandQueue::Create([this](std::shared_ptr<void> popup, PopupDisplayMode) {
            shown.push_back(static_cast<TestPopup*>(popup.get())->name);
        });
        queue->OnQueueComplete.Subscribe(queue, [this] { ++completions; });
    }
    void TearDown() override {
        // The queue's callbacks write to this fixture, so it is let go before the base class is
        // torn down.
        queue.reset();
        AsyncFixture::TearDown();
    }

    /// A step that records its start and stays pending until the test settles the returned source.
    TaskCompletionSource<> AddPending(std::string name, bool first = false) {
        TaskCompletionSource<> done;
        // The step and the caller hold copies of one source, so SetResult on the returned copy
        // ends the step. Naming Command picks the form whose promise is waited for, unlike the
        // plain action in AddAction.
        queue->AddCommand(BgCommandQueue::Command([this, name, done] {
                              started.push_back(name);
                              return Promise<>(done.GetTask());
                          }),
                          first);
        return done;
    }
    void AddAction(std::string name) {
        queue->AddCommand([this, name] { started.push_back(name); });
    }
    std::shared_ptr<TestPopup> AddPopup(std::string name) {
        auto popup = std::make_shared<TestPopup>(TestPopup{name, {}});
        queue->AddPopupCommand<TestPopup>(
            [this, popup] {
                // The name goes into started when the factory runs and into shown when the display
                // callback runs, so a test can tell making a popup from showing it.
                started.push_back(popup->name);
                return Promise<std::shared_ptr<TestPopup>>::Resolved(popup);
            },
            PopupDisplayMode::ShowAndKeep);
        return popup;
    }

    std::shared_ptr<BgCommandQueue> queue;
    std::vector<std::string> started;
    std::vector<std::string> shown;
    int completions = 0;
};

TEST_F(BgCommandQueueTest, ActionStepsRunInsideTheirAddCallInOrder) {
    AddAction("a");
    EXPECT_THAT(started, ElementsAre("a"));
    // An action ends within AddCommand, so each add empties the queue again and raises a
    // completion: three adds, three completions.
    EXPECT_EQ(completions, 1);
    AddAction("b");
    AddAction("c");
    EXPECT_THAT(started, ElementsAre("a", "b", "c"));
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(BgCommandQueueTest, StepsWaitForTheRunningOneAndAHeadInsertComesNext) {
    auto a = AddPending("a");
    AddAction("b");
    // An insert at the head passes the waiting "b" but doesn't interrupt the running "a".
    AddPending("first", true);
    EXPECT_THAT(started, ElementsAre("a"));
    EXPECT_TRUE(queue->IsExecutingCommand());
    a.SetResult();
    EXPECT_THAT(started, ElementsAre("a", "first"));
    // "first" is itself pending now, so "b" is still waiting behind it.
    EXPECT_FALSE(queue->IsEmpty());
}

TEST_F(BgCommandQueueTest, PopupStepsShowOneAtATimeAndSkipWhatCannotBeMade) {
    auto first = AddPopup("first");
    // A factory that gives null and one that is rejected have no popup whose closing could be
    // waited for, so the queue must pass over both or it would stop here.
    queue->AddPopupCommand<TestPopup>([] { return Promise<std::shared_ptr<TestPopup>>::Resolved(nullptr); },
                                      PopupDisplayMode::ShowAndRemove);
    queue->AddPopupCommand<TestPopup>(
        [] {
            return Promise<std::shared_ptr<TestPopup>>::Rejected(
                std::make_exception_ptr(std::runtime_error("no template")));
        },
        PopupDisplayMode::ShowAndRemove);
    auto second = AddPopup("second");
    EXPECT_THAT(shown, ElementsAre("first"));
    EXPECT_THAT(started, ElementsAre("first")) << "the next factory waits for the popup to close";

    // This one call runs both failing factories and then shows "second". Neither failure is logged
    // as an error, as the last check confirms.
    first->closed.SetResult();
    EXPECT_THAT(shown, ElementsAre("first", "second"));
    second->closed.SetResult();
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(BgCommandQueueTest, AFailedStepIsReportedAndTheQueueGoesOn) {
    // Unlike a rejected popup factory, a plain step that throws is logged, once, and the step
    // after it still runs.
    queue->AddCommand([] { throw std::runtime_error("broken step"); });
    AddAction("next");
    EXPECT_THAT(started, ElementsAre("next"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("error: "));
    EXPECT_THAT(errors[0], HasSubstr("broken step"));
}

TEST_F(BgCommandQueueTest, AStepThatSettlesAtOnceLeavesTheNextStepRecordedAsRunning) {
    auto a = AddPending("a");
    AddAction("sync");
    auto b = AddPending("b");
    // Settling "a" runs "sync" and starts "b" in the same call. The end of "sync" must not wipe
    // the record that "b" is now running.
    a.SetResult();
    EXPECT_THAT(started, ElementsAre("a", "sync", "b"));
    EXPECT_TRUE(queue->IsExecutingCommand());
    EXPECT_FALSE(queue->IsEmpty());
    b.SetResult();
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(BgCommandQueueTest, ACompletionFromBeforeAClearIsIgnored) {
    auto old = AddPending("old");
    AddAction("dropped");
    // Clearing drops the waiting step and counts as a completion, even though the source of "old"
    // has not been settled.
    queue->ClearCommandQueue();
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(completions, 1);

    auto fresh = AddPending("fresh");
    AddAction("after");
    // This settles while "fresh" is running. If it were taken for the end of "fresh", "after"
    // would start too early.
    old.SetResult();
    EXPECT_THAT(started, ElementsAre("old", "fresh")) << "the late completion must not start or repeat a step";
    EXPECT_TRUE(queue->IsExecutingCommand());

    fresh.SetResult();
    EXPECT_THAT(started, ElementsAre("old", "fresh", "after"));
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(BgCommandQueueTest, HandlersMayQueueMoreFromInsideACompletion) {
    bool added = false;
    queue->OnQueueComplete.Subscribe(queue, [this, &added] {
        // The exchange lets the handler add a step only the first time. The added step raises a
        // completion of its own, so without the flag the handler would go on adding for ever.
        if (!std::exchange(added, true))
            AddAction("from handler");
    });
    AddAction("a");
    EXPECT_THAT(started, ElementsAre("a", "from handler"));
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(BgCommandQueueTest, WaitingForTheEmptyQueueEndsAtTheDrainOrTheClear) {
    EXPECT_TRUE(queue->WaitForQueueEmpty().IsDone());

    auto a = AddPending("a");
    auto drained = queue->WaitForQueueEmpty();
    EXPECT_FALSE(drained.IsDone());
    a.SetResult();
    EXPECT_TRUE(drained.IsSucceeded());

    auto b = AddPending("b");
    auto cleared = queue->WaitForQueueEmpty();
    // Whoever waits for the queue is released by a clear as well, although "b" has not ended.
    queue->ClearCommandQueue();
    EXPECT_TRUE(cleared.IsSucceeded());
    b.SetResult();
}

} // namespace
} // namespace zuviva
