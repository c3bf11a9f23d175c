#pragma once

#include "engine/async/Scheduler.h"
#include "engine/async/TaskState.h"
#include "engine/object/Object.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T>
class TaskCompletionSource;

/// The one asynchronous type. A task starts at once, runs until its first wait, and is resumed by the frame loop.
///
/// Dropping the handle does not stop the flow. A failure that nobody awaits is logged when the last handle goes;
/// a cancellation is not a failure.
template <typename T = void>
class [[nodiscard]] Task {
public:
    using ValueType = T;
    class promise_type;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return _state->Status(); }
    bool IsDone() const { return _state->IsSettled(); }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFailed() const { return Status() == TaskStatus::Failed; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    /// The value of a task that succeeded; rethrows its failure or cancellation, else throws `std::logic_error`.
    T Get() const {
        if (Status() == TaskStatus::Abandoned)
            throw std::logic_error("The task was ended before it finished");
        if (!_state->IsReady())
            throw std::logic_error("The task has not finished");
        return _state->TakeValue();
    }

    detail::StateAwaiter<T> operator co_await() const { return detail::StateAwaiter<T>(_state); }

    const std::shared_ptr<detail::TaskState<T>>& State() const { return _state; }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

namespace detail {

/// The awaiter of an awaitable, held by value; an awaiter that the flow names is borrowed, since it lives in the
/// flow's frame anyway.
template <typename Awaitable>
decltype(auto) GetAwaiter(Awaitable&& awaitable) {
    if constexpr (requires { std::forward<Awaitable>(awaitable).operator co_await(); })
        return std::forward<Awaitable>(awaitable).operator co_await();
    else if constexpr (std::is_lvalue_reference_v<Awaitable>)
        return std::ref(awaitable);
    else
        return std::decay_t<Awaitable>(std::forward<Awaitable>(awaitable));
}

template <typename T>
struct Unreference {
    using Type = T;
};
template <typename T>
struct Unreference<std::reference_wrapper<T>> {
    using Type = T&;
};

/// Marks its flow suspended for as long as the wrapped awaiter holds it.
template <typename Inner>
class TrackedAwaiter {
public:
    template <typename Given>
    TrackedAwaiter(Given&& inner, FlowRecord& flow) : _inner(std::forward<Given>(inner)), _flow(&flow) {}

    bool await_ready() { return _inner.await_ready(); }
    template <typename Promise>
    auto await_suspend(std::coroutine_handle<Promise> handle) {
        using Result = decltype(_inner.await_suspend(handle));
        _flow->suspended = true;
        // The inner awaiter may resume or end the flow before returning, so nothing of this frame is touched after.
        if constexpr (std::is_same_v<Result, bool>) {
            auto flow = _flow;
            bool suspends = _inner.await_suspend(handle);
            if (!suspends)
                flow->suspended = false;
            return suspends;
        } else {
            return _inner.await_suspend(handle);
        }
    }
    decltype(auto) await_resume() {
        _flow->suspended = false;
        return _inner.await_resume();
    }

private:
    Inner _inner;
    FlowRecord* _flow;
};

template <typename T, typename Derived>
class PromiseBase {
public:
    PromiseBase() : _state(std::make_shared<TaskState<T>>()) {
        _state->AddProducer();
        Scheduler::Register(_flow);
    }
    /// A member coroutine of an object receives the object first and keeps it alive until the flow ends.
    template <typename First, typename... Rest>
    explicit PromiseBase(First& first, Rest&...) : PromiseBase() {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<First>>)
            _flow.owner = const_cast<Object&>(static_cast<const Object&>(first)).SharedFromThis();
    }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase() {
        Scheduler::Unregister(_flow);
        // A frame ended before its end abandons its state, which ends whoever waits on it.
        auto state = std::move(_state);
        state->RemoveProducer();
    }

    Task<T> get_return_object() {
        _flow.handle = std::coroutine_handle<Derived>::from_promise(static_cast<Derived&>(*this));
        return Task<T>(_state);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) noexcept {
                auto state = std::static_pointer_cast<TaskStateBase>(_state);
                state->AddProducer();
                // The frame goes first, so that the awaited object and the arguments are released before waiters
                // run on.
                handle.destroy();
                state->Publish();
                state->RemoveProducer();
            }
            void await_resume() noexcept {}
            std::shared_ptr<TaskState<T>> _state;
        };
        return Final{_state};
    }
    void unhandled_exception() { _state->StoreError(std::current_exception()); }

    template <typename Awaitable>
    auto await_transform(Awaitable&& awaitable) {
        using Inner =
            typename Unreference<std::remove_cvref_t<decltype(GetAwaiter(std::forward<Awaitable>(awaitable)))>>::Type;
        return TrackedAwaiter<Inner>(GetAwaiter(std::forward<Awaitable>(awaitable)), _flow);
    }

protected:
    std::shared_ptr<TaskState<T>> _state;
    FlowRecord _flow;
};

} // namespace detail

template <typename T>
class Task<T>::promise_type : public detail::PromiseBase<T, promise_type> {
public:
    using detail::PromiseBase<T, promise_type>::PromiseBase;
    template <typename U = T>
        requires std::is_convertible_v<U, T>
    void return_value(U&& value) {
        this->_state->StoreValue(std::forward<U>(value));
    }
};

template <>
class Task<void>::promise_type : public detail::PromiseBase<void, promise_type> {
public:
    using detail::PromiseBase<void, promise_type>::PromiseBase;
    void return_void() { this->_state->StoreSucceeded(); }
};

namespace detail {

template <typename T>
struct IsView : std::false_type {};
template <typename Char, typename Traits>
struct IsView<std::basic_string_view<Char, Traits>> : std::true_type {};
template <typename T, std::size_t Extent>
struct IsView<std::span<T, Extent>> : std::true_type {};

/// A coroutine outlives its caller's frame, so it must own what it is given.
template <typename Argument>
constexpr bool IsOwnedArgument =
    !std::is_reference_v<Argument> && !std::is_pointer_v<Argument> && !IsView<std::remove_cv_t<Argument>>::value;

template <typename... Arguments>
struct CoroutineArguments {
    static constexpr bool owned = (IsOwnedArgument<Arguments> && ...);
};
template <typename First, typename... Rest>
struct CoroutineArguments<First, Rest...> {
    // The object of a member coroutine arrives as a reference; it is kept alive when it is an Object.
    static constexpr bool first = IsOwnedArgument<First> || (std::is_lvalue_reference_v<First> &&
                                                             std::is_base_of_v<Object, std::remove_cvref_t<First>>);
    static constexpr bool owned = first && (IsOwnedArgument<Rest> && ...);
};

} // namespace detail
} // namespace engine

template <typename T, typename... Arguments>
struct std::coroutine_traits<engine::Task<T>, Arguments...> {
    static_assert(engine::detail::CoroutineArguments<Arguments...>::owned,
                  "A coroutine must own its arguments: take them by value, pass no reference, view or raw "
                  "pointer, and make a coroutine lambda static. Only an Object may be the object of a member "
                  "coroutine.");
    using promise_type = typename engine::Task<T>::promise_type;
};
