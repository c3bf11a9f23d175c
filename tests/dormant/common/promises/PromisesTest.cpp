/*
 * Exercises the promise helpers: timeouts, loose sequences, conversions from throwing code,
 * callbacks and named events, and the cancel token. Most tests hold a completion source, hand its
 * promise to a helper and settle the source by hand, so the outcome can be checked straight after.
 * Only the timeout test has to let time pass through the fixture.
 */
#include "dormant/common/promises/Promises.h"
#include "tests/common/KernelFixture.h"

namespace zuviva {
namespace {

using engine::Promise;
using engine::TaskCompletionSource;
using testing::ElementsAre;

// Turns a stored exception into text. The prefix is added only when the dynamic type is exactly
// RejectedException, which lets the tests tell a rejection made by the helpers from an error that
// was passed through unchanged.
std::string ErrorOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return std::string(typeid(failure) == typeid(RejectedException) ? "rejected: " : "") + failure.what();
    }
}

class PromisesTest : public KernelFixture {};

TEST_F(PromisesTest, SetTimeoutRacesThePromiseAgainstTheRealTimeLoop) {
    TaskCompletionSource<> never;
    std::string neverOutcome;
    Promises::SetTimeout<void>(never.GetTask(), 1).Catch([&](std::exception_ptr e) { neverOutcome = ErrorOf(e); });

    TaskCompletionSource<int> quick;
    int quickValue = 0;
    Promises::SetTimeout<int>(quick.GetTask(), 1, "too slow").Then([&](int value) { quickValue = value; });

    TaskCompletionSource<> failing;
    std::string failingOutcome;
    Promises::SetTimeout<void>(failing.GetTask(), 5, "too slow").Catch([&](std::exception_ptr e) {
        failingOutcome = ErrorOf(e);
    });

    // The sources settle at 0.2 s, well inside their limits of 1 s and 5 s, so their own outcomes
    // win. The further second brings the total to 1.2 s, past the limit of the promise that never
    // settles.
    RunFor(0.2);
    quick.SetResult(7);
    failing.SetException(std::runtime_error("refused"));
    RunFor(1);
    EXPECT_EQ(quickValue, 7);
    EXPECT_EQ(failingOutcome, "refused");
    EXPECT_EQ(neverOutcome, "rejected: Promise Has Expired after:1. promise:Promise(Pending)");

    TaskCompletionSource<> unlimited;
    Promise<> given = unlimited.GetTask();
    auto same = Promises::SetTimeout<void>(given, 0);
    // A limit of 0 means no timeout: the promise comes back sharing the state of the one given,
    // not wrapped in a new one.
    EXPECT_EQ(same.AsTask().State(), given.AsTask().State());
    EXPECT_EQ(errors.size(), 1u);
    unlimited.SetResult();
}

TEST_F(PromisesTest, LooseSequenceGoesOnPastFailuresAndScalesProgress) {
    // Two sources serve three steps, because the middle step throws before it can return a
    // promise.
    std::vector<TaskCompletionSource<>> steps(2);
    std::vector<std::string> started;
    std::vector<float> progress;
    bool resolved = false;
    auto sequence = Promises::LooseSequence({
        [&] {
            started.push_back("a");
            return Promise<>(steps[0].GetTask());
        },
        [&]() -> Promise<> {
            started.push_back("b");
            throw std::runtime_error("b broke");
        },
        [&] {
            started.push_back("c");
            return Promise<>(steps[1].GetTask());
        },
    });
    sequence.Progress([&](float value) { progress.push_back(value); });
    sequence.Then([&] { resolved = true; });
    steps[0].ReportProgress(0.5f);
    // Failing the first step starts the second within this call; that one throws, so the third
    // starts too. No frame has to run before the checks below.
    steps[0].SetException(std::runtime_error("a failed"));
    EXPECT_THAT(started, ElementsAre("a", "b", "c"));
    EXPECT_FALSE(resolved);
    steps[1].SetException(std::runtime_error("c failed"));
    EXPECT_TRUE(resolved);
    // Progress is the finished steps plus the share of the current one, divided by three: (0 +
    // 0.5) / 3, then 1 / 3 and 2 / 3. The end of the last step reports no value of its own.
    EXPECT_THAT(progress,
                ElementsAre(testing::FloatEq(0.5f / 3), testing::FloatEq(1.0f / 3), testing::FloatEq(2.0f / 3)));
    bool empty = false;
    Promises::LooseSequence({}).Then([&] { empty = true; });
    EXPECT_TRUE(empty);
}

TEST_F(PromisesTest, CatchTryAndConversionsTurnThrowsIntoRejections) {
    std::vector<std::string> seen;
    // Builds a handler that records the error under a label. The label is captured by value, since
    // the handler outlives this call.
    auto note = [&](std::string what) {
        return [&seen, what](std::exception_ptr e) { seen.push_back(what + ErrorOf(e)); };
    };

    Promises::ToPromise(std::function<void()>([] { throw std::runtime_error("action"); })).Catch(note("to: "));
    Promises::Try<>([]() -> Promise<> { throw std::runtime_error("try"); }).Catch(note("try: "));
    // The handler's own exception replaces the rejection it was handling, so "first" does not
    // appear in what is seen.
    Promises::Catch<void>(Promises::Reject("first"), [](std::exception_ptr) -> Promise<> {
        throw std::runtime_error("handler");
    }).Catch(note("catch: "));
    int recovered = 0;
    Promises::Catch<int>(Promises::Reject<int>("lost"), [](std::exception_ptr) {
        return Promise<int>::Resolved(42);
    }).Then([&](int value) { recovered = value; });
    // The any holds a string, so reading an int from it fails with a bad cast, and the outer
    // conversion passes that rejection on.
    Promises::ToPromise<int>(
        Promises::ToPromise<std::any, int>(Promise<std::any>::Resolved(std::any(std::string("x")))))
        .Catch(note("cast: "));
    std::function<void(int)> answer;
    int answered = 0;
    Promises::ToPromise<int>([&](std::function<void(int)> resolve) { answer = resolve; }).Then([&](int value) {
        answered = value;
    });
    // The resolver was only stored when the promise was made, so the promise stays pending until
    // this call.
    answer(9);
    EXPECT_EQ(answered, 9);
    EXPECT_EQ(recovered, 42);
    EXPECT_THAT(seen, ElementsAre("to: action", "try: try", "catch: handler", "cast: bad any_cast"));

    std::vector<std::string> results;
    // The callback throws only on success, so it is called twice: with the value 3, and then with
    // its own exception as a failure.
    Promises::ToCallback<int>(Promise<int>::Resolved(3), [&](Result<int> result) {
        results.push_back(result.ToString());
        if (result.isSuccess)
            throw std::runtime_error("callback broke");
    });
    EXPECT_EQ(results.size(), 2u) << "a callback that throws on the success hears of it as a failure";
    EXPECT_THAT(results[1], testing::HasSubstr("callback broke"));
}

struct Model {
    CallbackList<int> onVouchersChange;
};

TEST_F(PromisesTest, NamedEventsResolveOnTheirFirstFiring) {
    // The event is looked up by this name at run time, so it has to be registered before the
    // conversion below asks for it.
    EventAccess::Register("onVouchersChange", &Model::onVouchersChange);
    auto model = std::make_shared<Model>();
    std::vector<int> values;
    Promises::ToPromise<int>(model, "onVouchersChange").Then([&](int value) { values.push_back(value); });
    model->onVouchersChange.Invoke(5);
    model->onVouchersChange.Invoke(6);
    // The promise is settled by the 5; the later 6 has no effect on it.
    EXPECT_THAT(values, ElementsAre(5));
    std::string missing;
    Promises::ToPromise(model, "onPacks").Catch([&](std::exception_ptr e) { missing = ErrorOf(e); });
    EXPECT_EQ(missing, "no field or property named:onPacks exists on type:Model");
}

// A token keeps one hook, so h2 replaces h1. The first cancel fixes the reason, a second cancel is
// ignored, and a hook set afterwards is not called.
TEST(PromiseTokenTest, CancelsOnceWithTheLastHookSetBeforeIt) {
    PromiseToken token;
    std::vector<std::string> seen;
    token.OnCancel([&](const std::string& reason) { seen.push_back("h1 " + reason); });
    token.OnCancel([&](const std::string& reason) { seen.push_back("h2 " + reason); });
    token.Cancel("r1");
    token.Cancel("r2");
    token.OnCancel([&](const std::string&) { seen.push_back("late"); });
    EXPECT_THAT(seen, ElementsAre("h2 r1"));
    EXPECT_EQ(token.reason(), "r1");
    EXPECT_TRUE(token.isCancelled());
}

} // namespace
} // namespace zuviva
