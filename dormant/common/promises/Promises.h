#pragma once

#include "common/events/EventSync.h"
#include "common/events/Listeners.h"
#include "common/events/UiEvent.h"
#include "common/promises/PromiseToken.h"
#include "common/result/Result.h"
#include "common/timers/Timer.h"
#include "engine/async/Promise.h"
#include "engine/async/TaskCompletionSource.h"

#include <any>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zuviva::Promises {

using engine::Promise;

/// Holds the one-shot slots of the name-based conversions for the life of the process.
Listeners& PromiseListeners();
/// The text of a promise in the default time-out message.
std::string PromiseText(engine::TaskStatus status);
/// A failure for `SetTimeout` that reads "Promise Has Expired after:<seconds>. promise:<text>" unless given one.
std::exception_ptr Expired(float timeoutSeconds, const std::optional<std::string>& rejectedMessage,
                           engine::TaskStatus status);
/// False (and an error in the log) for a limit of zero or less.
bool CheckTimeout(float timeoutSeconds);

/// `promise`, or a `RejectedException` once `timeoutSeconds` of real time have passed first. Neither side stops the
/// other: the work behind the promise goes on, and the timer runs to its end.
template <typename T>
Promise<T> SetTimeout(Promise<T> promise, float timeoutSeconds, std::optional<std::string> rejectedMessage = {}) {
    if (!CheckTimeout(timeoutSeconds))
        return promise;
    auto timedOut =
        Timer::Delay(timeoutSeconds)
            .Then([timeoutSeconds, rejectedMessage = std::move(rejectedMessage), status = promise.Status()]() {
                return Promise<T>::Rejected(Expired(timeoutSeconds, rejectedMessage, status));
            });
    return Promise<T>::Race({std::move(promise), std::move(timedOut)});
}

namespace detail {

template <typename T>
engine::Task<T> CatchFlow(Promise<T> promise, std::function<Promise<T>(std::exception_ptr)> onRejected) {
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await promise;
            co_return;
        } else {
            co_return co_await promise;
        }
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if constexpr (std::is_void_v<T>)
        co_await onRejected(error);
    else
        co_return co_await onRejected(error);
}

} // namespace detail

/// Follows `promise`; when it rejects, follows the promise that `onRejected` gives for its error, and rejects with
/// what `onRejected` throws.
template <typename T>
Promise<T> Catch(Promise<T> promise, std::function<Promise<T>(std::exception_ptr)> onRejected) {
    return detail::CatchFlow<T>(std::move(promise), std::move(onRejected));
}

/// Runs each function's promise after the one before has settled, either way, and resolves after the last one;
/// never rejects. Progress is i / N when step i starts, and (i + v) / N while step i reports v.
Promise<> LooseSequence(std::vector<std::function<Promise<>()>> fns);

/// Runs the action at once; rejects with what it throws.
Promise<> ToPromise(const std::function<void()>& action);
/// Calls `callbackMethod` at once with the resolver.
Promise<> ToPromise(const std::function<void(std::function<void()>)>& callbackMethod);
/// Resolves at the next raise of the UI event.
Promise<> ToPromise(const UiEvent<>& event);

template <typename T>
    requires(!std::is_void_v<T>)
Promise<T> ToPromise(const std::function<T()>& func) {
    try {
        return Promise<T>::Resolved(func());
    } catch (...) {
        return Promise<T>::Rejected(std::current_exception());
    }
}

/// Calls `callbackMethod` at once with a resolver that takes the value.
template <typename T>
    requires(!std::is_void_v<T>)
Promise<T> ToPromise(const std::type_identity_t<std::function<void(std::function<void(T)>)>>& callbackMethod) {
    engine::TaskCompletionSource<T> source;
    try {
        callbackMethod([source](T value) mutable { source.SetResult(std::move(value)); });
    } catch (...) {
        source.SetError(std::current_exception());
    }
    return source.GetTask();
}

/// Resolves the next time the event that `dispatcher`'s class registered as `name` fires, with its value in the
/// typed form. A failed lookup gives a rejected promise.
template <typename D>
Promise<> ToPromise(const std::shared_ptr<D>& dispatcher, const std::string& name) {
    engine::TaskCompletionSource<> source;
    try {
        ListenersExtensions::AddOnce<>(PromiseListeners(), dispatcher, name,
                                       [source]() mutable { source.SetResult(); });
    } catch (...) {
        return Promise<>::Rejected(std::current_exception());
    }
    return source.GetTask();
}
template <typename T, typename D>
Promise<T> ToPromise(const std::shared_ptr<D>& dispatcher, const std::string& name) {
    engine::TaskCompletionSource<T> source;
    try {
        ListenersExtensions::AddOnce<T>(PromiseListeners(), dispatcher, name,
                                        [source](T value) mutable { source.SetResult(std::move(value)); });
    } catch (...) {
        return Promise<T>::Rejected(std::current_exception());
    }
    return source.GetTask();
}

/// Drops the value.
template <typename T>
    requires(!std::is_void_v<T>)
Promise<> ToPromise(Promise<T> promise) {
    return promise.Then([](const T&) {});
}

/// Converts the value; one held in `std::any` that is not a `To` rejects with `std::bad_any_cast`.
template <typename From, typename To>
Promise<To> ToPromise(Promise<From> promise) {
    return promise.Then([](const From& value) -> To {
        if constexpr (std::is_same_v<From, std::any>)
            return std::any_cast<To>(value);
        else
            return To(value);
    });
}

template <typename T = void>
Promise<T> Try(const std::type_identity_t<std::function<Promise<T>()>>& fn) {
    try {
        return fn();
    } catch (...) {
        return Promise<T>::Rejected(std::current_exception());
    }
}

/// Hands the outcome to `callback` as a `Result`. A callback that throws on the success is called again with
/// that failure; what it throws then is dropped.
template <typename T = void>
void ToCallback(std::type_identity_t<Promise<T>> promise,
                std::type_identity_t<std::function<void(Result<T>)>> callback) {
    if (!callback)
        return;
    auto onValue = [callback] {
        if constexpr (std::is_void_v<T>)
            return [callback] { callback(Result<T>::Success()); };
        else
            return [callback](const T& value) { callback(Result<T>::Success(value)); };
    }();
    (void)promise.Then(onValue).Catch([callback](std::exception_ptr error) {
        try {
            callback(Result<T>::Failure(error));
        } catch (...) {
        }
        if constexpr (!std::is_void_v<T>)
            return T{};
    });
}

/// A promise already rejected with a plain error.
template <typename T = void>
Promise<T> Reject(const std::string& msg) {
    return Promise<T>::Rejected(std::make_exception_ptr(std::runtime_error(msg)));
}

} // namespace zuviva::Promises

namespace zuviva::ResultExtensions {

/// Resolved with the value of a success, else rejected with the error.
template <typename T>
engine::Promise<T> ToPromise(const Result<T>& result) {
    if (result.isSuccess) {
        if constexpr (std::is_void_v<T>)
            return engine::Promise<>::Resolved();
        else
            return engine::Promise<T>::Resolved(result.value);
    }
    // A promise cannot hold an empty error, so a failure without one gets an error that says so.
    auto error =
        result.error ? result.error : std::make_exception_ptr(PromiseException("The result failed without an error"));
    return engine::Promise<T>::Rejected(error);
}

} // namespace zuviva::ResultExtensions
