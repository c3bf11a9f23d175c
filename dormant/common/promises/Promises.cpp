/*
 * Holds the promise helpers that need no template: adapters that turn an action, a resolver
 * callback or a UI event into a promise, the loose sequence, and the limit check and error that
 * SetTimeout uses. The adapters that run a callable at once turn what it throws into a rejection,
 * so the exception does not reach the caller.
 */
#include "dormant/common/promises/Promises.h"

#include "engine/log/Log.h"

namespace zuviva::Promises {
namespace {

// Takes both arguments by value, so the coroutine owns them across its waits. Try turns a function
// that throws into a rejected step, and the empty catch lets the next one run.
engine::Task<> LooseFlow(std::vector<std::function<Promise<>()>> fns, engine::TaskCompletionSource<> result) {
    const auto count = static_cast<float>(fns.size());
    for (std::size_t i = 0; i < fns.size(); ++i) {
        const auto index = static_cast<float>(i);
        result.ReportProgress(index / count);
        auto step = Try<>(fns[i]);
        // With four functions, 0.5 from the second one reports (1 + 0.5) / 4 = 0.375.
        step.Progress([result, index, count](float value) mutable { result.ReportProgress((index + value) / count); });
        try {
            co_await step;
        } catch (...) {
        }
    }
    result.SetResult();
}

} // namespace

Listeners& PromiseListeners() {
    static Listeners listeners;
    return listeners;
}

std::string PromiseText(engine::TaskStatus status) {
    switch (status) {
    case engine::TaskStatus::Pending:
        return "Promise(Pending)";
    case engine::TaskStatus::Succeeded:
        return "Promise(Resolved)";
    case engine::TaskStatus::Failed:
        return "Promise(Rejected)";
    case engine::TaskStatus::Canceled:
        return "Promise(Canceled)";
    case engine::TaskStatus::Abandoned:
        return "Promise(Abandoned)";
    }
    return "Promise";
}

std::exception_ptr Expired(float timeoutSeconds, const std::optional<std::string>& rejectedMessage,
                           engine::TaskStatus status) {
    auto message = rejectedMessage
                       ? *rejectedMessage
                       : fmt::format("Promise Has Expired after:{}. promise:{}", timeoutSeconds, PromiseText(status));
    return std::make_exception_ptr(RejectedException(message));
}

// NaN fails this test too; SetTimeout then returns its promise without a limit.
bool CheckTimeout(float timeoutSeconds) {
    if (timeoutSeconds > 0)
        return true;
    engine::LogError("std::out_of_range: timeoutSeconds must be greater than zero ({})", timeoutSeconds);
    return false;
}

Promise<> LooseSequence(std::vector<std::function<Promise<>()>> fns) {
    if (fns.empty())
        return Promise<>::Resolved();
    engine::TaskCompletionSource<> result;
    Promise<> promise(result.GetTask());
    (void)LooseFlow(std::move(fns), result);
    return promise;
}

Promise<> ToPromise(const std::function<void()>& action) {
    try {
        if (action)
            action();
        return Promise<>::Resolved();
    } catch (...) {
        return Promise<>::Rejected(std::current_exception());
    }
}

// The resolver holds its own copy of the source, so it may be called long after this returns. An
// empty `callbackMethod` rejects with std::bad_function_call, while an empty action in the
// overload above resolves.
Promise<> ToPromise(const std::function<void(std::function<void()>)>& callbackMethod) {
    engine::TaskCompletionSource<> source;
    try {
        callbackMethod([source]() mutable { source.SetResult(); });
    } catch (...) {
        source.SetError(std::current_exception());
    }
    return source.GetTask();
}

Promise<> ToPromise(const UiEvent<>& event) {
    engine::TaskCompletionSource<> source;
    Events::AddOnce<>(event, [source]() mutable { source.SetResult(); });
    return source.GetTask();
}

} // namespace zuviva::Promises
