#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

template <typename T>
class Promise;

namespace detail {

template <typename R>
struct Unwrap {
    using Type = R;
    static constexpr bool wrapped = false;
};
template <typename U>
struct Unwrap<Task<U>> {
    using Type = U;
    static constexpr bool wrapped = true;
};
template <typename U>
struct Unwrap<Promise<U>> {
    using Type = U;
    static constexpr bool wrapped = true;
};

/// Passes a settled state's outcome on to a source.
template <typename T>
void Forward(TaskState<T>& state, TaskCompletionSource<T>& target) {
    switch (state.Status()) {
    case TaskStatus::Succeeded:
        if constexpr (std::is_void_v<T>)
            target.SetResult();
        else
            target.SetResult(*state.Value());
        break;
    case TaskStatus::Failed:
        state.MarkObserved();
        target.SetError(state.Error());
        break;
    case TaskStatus::Canceled:
        target.SetCanceled();
        break;
    default:
        break; // an abandoned state lets the target go unsettled, which abandons it in turn
    }
}

template <typename T, typename U>
void PassFailure(TaskState<T>& state, TaskCompletionSource<U>& target) {
    if (state.Status() == TaskStatus::Failed) {
        state.MarkObserved();
        target.SetError(state.Error());
    } else if (state.Status() == TaskStatus::Canceled) {
        target.SetCanceled();
    }
}

} // namespace detail

/// A then/catch/finally face on a task's state, for code that chains callbacks instead of awaiting.
///
/// Callbacks run when the state settles, on the thread that settles it. A cancellation skips `Then` and `Catch`
/// and reaches `Finally`.
template <typename T = void>
class Promise {
public:
    Promise(Task<T> task) : _state(task.State()) {}

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Promise Resolved(U value) {
        TaskCompletionSource<T> source;
        source.SetResult(std::move(value));
        return source.GetTask();
    }
    static Promise Resolved()
        requires std::is_void_v<T>
    {
        TaskCompletionSource<T> source;
        source.SetResult();
        return source.GetTask();
    }
    static Promise Rejected(std::exception_ptr error) {
        TaskCompletionSource<T> source;
        source.SetError(std::move(error));
        return source.GetTask();
    }

    /// Runs `onValue` with the value; a task or promise that it returns is waited for in turn.
    template <typename F>
    auto Then(F onValue) const {
        using Result = typename decltype(ResultOf(onValue))::type;
        using U = typename detail::Unwrap<Result>::Type;
        return Chain<U>(
            [onValue = std::move(onValue)](detail::TaskState<T>& state, TaskCompletionSource<U>& next) mutable {
                if (state.Status() != TaskStatus::Succeeded) {
                    detail::PassFailure(state, next);
                } else if constexpr (detail::Unwrap<Result>::wrapped) {
                    auto inner = Promise<U>(Invoke(onValue, state))._state;
                    inner->OnSettled([inner, next]() mutable { detail::Forward(*inner, next); });
                } else if constexpr (std::is_void_v<U>) {
                    Invoke(onValue, state);
                    next.SetResult();
                } else {
                    next.SetResult(Invoke(onValue, state));
                }
            });
    }

    /// Turns a failure into a value: `onError` takes the `std::exception_ptr` and returns what `Then` would get.
    template <typename F>
    Promise Catch(F onError) const {
        return Chain<T>(
            [onError = std::move(onError)](detail::TaskState<T>& state, TaskCompletionSource<T>& next) mutable {
                if (state.Status() != TaskStatus::Failed) {
                    detail::Forward(state, next);
                    return;
                }
                state.MarkObserved();
                if constexpr (std::is_void_v<T>) {
                    onError(state.Error());
                    next.SetResult();
                } else {
                    next.SetResult(onError(state.Error()));
                }
            });
    }

    /// Runs `onSettled` however the state settles, then passes the outcome on; what it throws replaces the outcome.
    template <typename F>
    Promise Finally(F onSettled) const {
        return Chain<T>(
            [onSettled = std::move(onSettled)](detail::TaskState<T>& state, TaskCompletionSource<T>& next) mutable {
                if (!state.IsReady())
                    return;
                state.MarkObserved();
                onSettled();
                detail::Forward(state, next);
            });
    }

    /// Hears the producer's progress reports, from 0 to 1.
    Promise& Progress(std::function<void(float)> onProgress) {
        _state->OnProgress(std::move(onProgress));
        return *this;
    }

    static Promise<std::vector<T>> All(std::vector<Promise> promises)
        requires(!std::is_void_v<T>)
    {
        return WhenAll(ToTasks(std::move(promises)));
    }
    static Promise<void> All(std::vector<Promise> promises)
        requires std::is_void_v<T>
    {
        return WhenAll(ToTasks(std::move(promises)));
    }
    /// Settles as the first of `promises` to settle.
    static Promise Race(std::vector<Promise> promises) {
        TaskCompletionSource<T> next;
        Promise chained(next.GetTask());
        for (auto& promise : promises) {
            auto state = promise._state;
            state->OnSettled([state, next]() mutable {
                state->MarkObserved();
                detail::Forward(*state, next);
            });
        }
        return chained;
    }

    Task<T> AsTask() const { return Task<T>(_state); }
    detail::StateAwaiter<T> operator co_await() const { return detail::StateAwaiter<T>(_state); }
    TaskStatus Status() const { return _state->Status(); }

private:
    template <typename U>
    friend class Promise;

    /// Runs `step` with the settled (or abandoned) state and the next promise's source; what it throws fails that one.
    template <typename U, typename F>
    Promise<U> Chain(F step) const {
        TaskCompletionSource<U> next;
        Promise<U> chained(next.GetTask());
        auto state = _state;
        state->OnSettled([state, next, step = std::move(step)]() mutable {
            try {
                step(*state, next);
            } catch (...) {
                next.SetError(std::current_exception());
            }
        });
        return chained;
    }

    template <typename F>
    static decltype(auto) Invoke(F& function, detail::TaskState<T>& state) {
        if constexpr (std::is_void_v<T>)
            return function();
        else
            return function(*state.Value());
    }
    template <typename F>
    static auto ResultOf(F& function) {
        if constexpr (std::is_void_v<T>)
            return std::type_identity<decltype(function())>{};
        else
            return std::type_identity<decltype(function(std::declval<const T&>()))>{};
    }

    static std::vector<Task<T>> ToTasks(std::vector<Promise> promises) {
        std::vector<Task<T>> tasks;
        for (auto& promise : promises)
            tasks.push_back(promise.AsTask());
        return tasks;
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

} // namespace engine
