#include "engine/async/Task.h"

#include "AsyncFixture.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"

#include <string_view>

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

static_assert(detail::CoroutineArguments<int, std::string, Ref<Object>, std::shared_ptr<Object>>::owned);
static_assert(detail::CoroutineArguments<Object&, int>::owned, "the object of a member coroutine");
static_assert(!detail::CoroutineArguments<const std::string&>::owned);
static_assert(!detail::CoroutineArguments<std::string_view>::owned);
static_assert(!detail::CoroutineArguments<int, std::span<int>>::owned);
static_assert(!detail::CoroutineArguments<int, Object*>::owned);
static_assert(!detail::CoroutineArguments<int, Object&>::owned, "a reference past the first is never the object");

using Steps = std::shared_ptr<std::vector<std::string>>;

Steps NewSteps() {
    return std::make_shared<std::vector<std::string>>();
}

struct Closure {};
static_assert(!detail::CoroutineArguments<Closure&>::owned, "a lambda that is not static");

class Popup : public Object {
public:
    Task<int> CloseAfterFrames(int frames, Steps log) {
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        log->push_back(fmt::format("closed, present={}", IsPresent()));
        co_return value;
    }

    Task<> TouchAfterFrame(Ref<Popup> other) {
        co_await NextFrame();
        ++other->value;
    }

    int value = 5;
};

using TaskTest = AsyncFixture;

TEST_F(TaskTest, StartsAtOnceAndTheFrameLoopResumesNestedWaits) {
    auto steps = NewSteps();
    auto inner = [](Steps steps) static -> Task<int> {
        steps->push_back("inner starts");
        co_await NextFrame();
        steps->push_back("inner resumes");
        co_return 42;
    };
    auto outer = [](decltype(inner) inner, Steps steps) static -> Task<std::string> {
        int value = co_await inner(steps);
        co_await FrameEnd();
        steps->push_back("outer at frame end");
        co_return std::to_string(value);
    };
    auto task = outer(inner, steps);
    EXPECT_THAT(*steps, ElementsAre("inner starts"));
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(Scheduler::FlowCount(), flowsBefore + 2);

    RunFrames(1);
    EXPECT_THAT(*steps, ElementsAre("inner starts", "inner resumes", "outer at frame end"));
    EXPECT_EQ(task.Get(), "42");
    EXPECT_EQ(Scheduler::FlowCount(), flowsBefore);
}

TEST_F(TaskTest, AMemberFlowKeepsItsDestroyedObjectAndOnlyATouchThroughARefFails) {
    auto log = NewSteps();
    auto popup = Object::Create<Popup>();
    auto closing = popup->CloseAfterFrames(2, log);
    auto other = Object::Create<Popup>();
    auto touching = popup->TouchAfterFrame(Ref<Popup>(other));
    std::weak_ptr<Popup> weakPopup = popup;

    popup->Destroy();
    other->Destroy();
    popup.reset();
    other.reset();
    Object::DestroyPending(); // as at this frame's end
    RunFrames(2);

    EXPECT_THAT(*log, ElementsAre("closed, present=false")) << "the flow ran to its end on the kept object";
    EXPECT_EQ(closing.Get(), 5);
    EXPECT_TRUE(touching.IsFailed());
    EXPECT_THROW(touching.Get(), MissingObject);
    EXPECT_THAT(errors, IsEmpty()) << "the failure was observed";

    EXPECT_TRUE(weakPopup.expired()) << "the finished flow let go of its object";
}

TEST_F(TaskTest, AFailureNobodyAwaitsIsLoggedAndACancellationIsNot) {
    auto ref = Ref<Popup>(Object::Create<Popup>());
    (void)[](Ref<Popup> popup) static->Task<> {
        co_await NextFrame();
        popup->value = 1;
    }
    (ref);

    auto owner = Object::Create<Popup>();
    auto ranOn = std::make_shared<bool>(false);
    (void)[](CancellationToken token, std::shared_ptr<bool> ranOn) static->Task<> {
        co_await Delay(10s, token);
        *ranOn = true;
    }
    (owner->DestroyToken(), ranOn);
    owner->Destroy();

    RunFrames(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("MissingObject"));
    EXPECT_FALSE(*ranOn);
}

TEST_F(TaskTest, AnAwaitedFailureReachesTheAwaiterAndIsNotLoggedTwice) {
    auto failing = [](int frames) static -> Task<int> {
        co_await Delay(std::chrono::milliseconds(frames * 17));
        throw std::runtime_error("no table");
    };
    auto catching = [](Task<int> inner) static -> Task<std::string> {
        try {
            co_await inner;
        } catch (const std::runtime_error& error) {
            co_return error.what();
        }
        co_return "";
    };
    auto result = catching(failing(2));
    RunFrames(3);
    EXPECT_EQ(result.Get(), "no table");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TaskTest, AWaitOnADroppedSourceEndsTheFlowAndRunsOnlyItsGuards) {
    auto steps = NewSteps();
    Task<> outer = [](Steps steps) static -> Task<> {
        auto guard = Defer([steps] { steps->push_back("guard"); });
        auto source = std::make_unique<TaskCompletionSource<int>>();
        auto inner = [](Task<int> reply, Steps steps) static -> Task<> {
            auto guard = Defer([steps] { steps->push_back("inner guard"); });
            co_await reply;
            steps->push_back("inner ran on");
        }(source->GetTask(), steps);
        co_await NextFrame();
        source.reset();
        co_await inner;
        steps->push_back("outer ran on");
    }(steps);

    RunFrames(3);
    EXPECT_THAT(*steps, ElementsAre("inner guard", "guard"));
    EXPECT_EQ(outer.Status(), TaskStatus::Abandoned);
    EXPECT_EQ(Scheduler::FlowCount(), flowsBefore);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TaskTest, ARestartEndsEveryFlowButThoseOfProcessWideObjects) {
    class Ticker : public Object {
    public:
        Task<> Tick(std::shared_ptr<int> ticks) {
            while (true) {
                co_await NextFrame();
                ++*ticks;
            }
        }
    };
    auto steps = NewSteps();
    auto ticks = std::make_shared<int>(0);
    auto ticker = Object::Create<Ticker>();
    ticker->SetProcessWide(true);
    (void)ticker->Tick(ticks);

    auto popup = Object::Create<Popup>();
    (void)popup->CloseAfterFrames(100, steps);
    TaskCompletionSource<> never;
    (void)[](Task<> reply, Steps steps) static->Task<> {
        auto guard = Defer([steps] { steps->push_back("guard"); });
        co_await reply;
        steps->push_back("ran on");
    }
    (never.GetTask(), steps);
    std::weak_ptr<Popup> weakPopup = popup;
    popup.reset();
    RunFrames(1);

    // The restart is itself a flow, which runs on past the ending of the others.
    auto restart = [](Steps steps) static -> Task<> {
        Scheduler::EndAllFlows();
        steps->push_back("restarted");
        co_return;
    }(steps);
    EXPECT_TRUE(restart.IsSucceeded());
    EXPECT_THAT(*steps, ElementsAre("guard", "restarted"));
    EXPECT_TRUE(weakPopup.expired()) << "the ended flow let go of its object";
    EXPECT_EQ(Scheduler::FlowCount(), flowsBefore + 1);
    RunFrames(2);
    EXPECT_EQ(*ticks, 3);

    Scheduler::Quit();
    EXPECT_EQ(Scheduler::FlowCount(), flowsBefore);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TaskTest, ACompletionSourceSettlesOnceAndResumesItsWaitersAtOnce) {
    TaskCompletionSource<std::string> source;
    auto got = NewSteps();
    for (int i = 0; i < 2; ++i)
        (void)[](Task<std::string> reply, Steps got) static->Task<> {
            got->push_back(co_await reply);
        }
    (source.GetTask(), got);
    EXPECT_TRUE(source.SetResult("hello"));
    EXPECT_FALSE(source.SetException(std::runtime_error("late")));
    EXPECT_THAT(*got, ElementsAre("hello", "hello"));

    TaskCompletionSource<> canceled;
    auto waiting = [](Task<> reply) static -> Task<> { co_await reply; }(canceled.GetTask());
    canceled.SetCanceled();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_THAT(errors, IsEmpty());
}

} // namespace
} // namespace engine
