#include "engine/async/WhenAll.h"

#include "AsyncFixture.h"
#include "engine/async/Promise.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

using WhenAllTest = AsyncFixture;

Task<int> ValueAfter(int frames, int value) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    co_return value;
}

Task<> FailAfter(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    throw std::runtime_error("refused");
}

TEST_F(WhenAllTest, WhenAllKeepsTheTasksOrderAndFailsWithTheFirstFailureInTime) {
    auto all = WhenAll(std::vector<Task<int>>{ValueAfter(3, 1), ValueAfter(1, 2), ValueAfter(0, 3)});
    RunFrames(2);
    EXPECT_FALSE(all.IsDone());
    RunFrames(1);
    EXPECT_THAT(all.Get(), ElementsAre(1, 2, 3));

    TaskCompletionSource<> never;
    auto failing = WhenAll(never.GetTask(), FailAfter(1), FailAfter(2));
    RunFrames(1);
    EXPECT_TRUE(failing.IsFailed()) << "fails without waiting for the rest";
    EXPECT_THROW(failing.Get(), std::runtime_error);
    RunFrames(1);
    EXPECT_EQ(errors.size(), 1u) << "a later failure that nobody awaits is still reported";
    errors.clear();

    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsSucceeded());
}

TEST_F(WhenAllTest, WhenAnyGivesTheFirstToSettleAndAJoinOnADroppedSourceEndsItsWaiter) {
    TaskCompletionSource<int> never;
    auto any = WhenAny(std::vector<Task<int>>{never.GetTask(), ValueAfter(2, 7), ValueAfter(1, 8)});
    RunFrames(2);
    EXPECT_EQ(any.Get(), 2u);

    auto guardRan = std::make_shared<bool>(false);
    auto source = std::make_unique<TaskCompletionSource<>>();
    TaskCompletionSource<> kept;
    auto waiting = [](Task<> all, std::shared_ptr<bool> guardRan) static -> Task<> {
        auto guard = Defer([guardRan] { *guardRan = true; });
        co_await all;
    }(WhenAll(source->GetTask(), kept.GetTask()), guardRan);
    source.reset();
    EXPECT_TRUE(*guardRan);
    EXPECT_EQ(waiting.Status(), TaskStatus::Abandoned);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WhenAllTest, PromisesChainThenCatchAndFinally) {
    auto trail = std::make_shared<std::vector<std::string>>();
    TaskCompletionSource<int> reply;
    auto chained = Promise<int>(reply.GetTask())
                       .Progress([trail](float progress) { trail->push_back(fmt::format("progress {}", progress)); })
                       .Then([](int value) { return value * 2; })
                       .Then([](int value) {
                           return [](int value) static -> Task<std::string> {
                               co_await NextFrame();
                               co_return std::to_string(value);
                           }(value);
                       })
                       .Finally([trail] { trail->push_back("finally"); });
    reply.ReportProgress(0.5f);
    reply.SetResult(21);
    EXPECT_EQ(chained.Status(), TaskStatus::Pending) << "waits for the returned task";
    RunFrames(1);
    EXPECT_EQ(chained.AsTask().Get(), "42");
    EXPECT_THAT(*trail, ElementsAre("progress 0.5", "finally"));

    auto recovered = Promise<int>::Rejected(std::make_exception_ptr(std::runtime_error("offline")))
                         .Then([trail](int value) {
                             trail->push_back("skipped");
                             return value;
                         })
                         .Catch([](std::exception_ptr) { return -1; });
    EXPECT_EQ(recovered.AsTask().Get(), -1);

    TaskCompletionSource<> canceled;
    auto afterCancel = Promise<>(canceled.GetTask()).Catch([trail](std::exception_ptr) { trail->push_back("caught"); });
    canceled.SetCanceled();
    EXPECT_EQ(afterCancel.Status(), TaskStatus::Canceled) << "a cancellation is not an error to catch";
    EXPECT_EQ(trail->size(), 2u);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WhenAllTest, PromiseAllAndRace) {
    auto all = Promise<int>::All({ValueAfter(2, 1), Promise<int>::Resolved(2)});
    auto race = Promise<int>::Race({ValueAfter(2, 1), ValueAfter(1, 2)});
    RunFrames(2);
    EXPECT_THAT(all.AsTask().Get(), ElementsAre(1, 2));
    EXPECT_EQ(race.AsTask().Get(), 2);
}

} // namespace
} // namespace engine
