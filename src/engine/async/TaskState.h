#pragma once

#include "engine/async/CancellationToken.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class TaskStatus {
    Pending,
    Succeeded,
    Failed,
    Canceled,
    /// Its producer went away without settling it: the wait could never end, so its waiters were ended.
    Abandoned,
};

namespace detail {

/// A suspended coroutine waiting on something; the awaiter clears it when the coroutine resumes or is destroyed.
struct Waiter {
    std::coroutine_handle<> handle;

    /// Hands the coroutine over once; afterwards the waiter is inert.
    std::coroutine_handle<> Take() { return std::exchange(handle, nullptr); }
};

/// Ends a suspended coroutine without running any more of its code but destructors.
void EndFlow(std::coroutine_handle<> handle);

/// The state that a task, its completion sources and its promise faces share.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    /// Reports a failure that nobody observed.
    virtual ~TaskStateBase();

    TaskStatus Status() const { return _status; }
    bool IsSettled() const { return _status != TaskStatus::Pending; }
    /// Settled in a way that a waiter can resume from.
    bool IsReady() const { return IsSettled() && _status != TaskStatus::Abandoned; }
    std::exception_ptr Error() const { return _error; }

    /// Marks the error as seen, so that dropping the state does not report it, and rethrows it.
    void Observe() {
        _observed = true;
        if (_error)
            std::rethrow_exception(_error);
        if (_status == TaskStatus::Canceled)
            throw TaskCanceled();
    }
    void MarkObserved() { _observed = true; }

    void AddWaiter(std::shared_ptr<Waiter> waiter) { _waiters.push_back(std::move(waiter)); }
    /// Runs `callback` once the state settles or is abandoned, or at once if it already has.
    void OnSettled(std::function<void()> callback);
    void OnProgress(std::function<void(float)> callback) { _progress.push_back(std::move(callback)); }
    void ReportProgress(float progress);

    /// Stores the outcome without waking anyone yet.
    void StoreError(std::exception_ptr error);
    void StoreCanceled() { _pendingStatus = TaskStatus::Canceled; }
    void StoreSucceeded() { _pendingStatus = TaskStatus::Succeeded; }
    bool HasStoredOutcome() const { return _pendingStatus != TaskStatus::Pending; }
    /// Makes the stored outcome visible and resumes the waiters.
    void Publish();
    void Abandon();

    void AddProducer() { ++_producers; }
    void RemoveProducer() {
        if (--_producers == 0 && !IsSettled())
            Abandon();
    }

private:
    void WakeAll();

    TaskStatus _status = TaskStatus::Pending;
    TaskStatus _pendingStatus = TaskStatus::Pending;
    std::exception_ptr _error;
    bool _observed = false;
    int _producers = 0;
    std::vector<std::shared_ptr<Waiter>> _waiters;
    std::vector<std::function<void()>> _callbacks;
    std::vector<std::function<void(float)>> _progress;
};

template <typename T>
class TaskState : public TaskStateBase {
public:
    template <typename U>
    void StoreValue(U&& value) {
        _value.emplace(std::forward<U>(value));
        StoreSucceeded();
    }
    /// The value for a waiter: a copy where the type allows, so that several may wait.
    T TakeValue() {
        Observe();
        if constexpr (std::is_copy_constructible_v<T>)
            return *_value;
        else
            return std::move(*_value);
    }
    const std::optional<T>& Value() const { return _value; }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    void TakeValue() { Observe(); }
};

/// Waits on a task state from a coroutine.
template <typename T>
class StateAwaiter {
public:
    explicit StateAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    StateAwaiter(StateAwaiter&& other) noexcept = default;
    StateAwaiter& operator=(StateAwaiter&&) = delete;
    ~StateAwaiter() {
        if (_waiter)
            _waiter->handle = nullptr;
    }

    bool await_ready() const { return _state->IsReady(); }
    void await_suspend(std::coroutine_handle<> handle) {
        if (_state->Status() == TaskStatus::Abandoned) {
            EndFlow(handle);
            return;
        }
        _waiter = std::make_shared<Waiter>(Waiter{handle});
        _state->AddWaiter(_waiter);
    }
    T await_resume() {
        _waiter.reset();
        return _state->TakeValue();
    }

private:
    std::shared_ptr<TaskState<T>> _state;
    std::shared_ptr<Waiter> _waiter;
};

} // namespace detail
} // namespace engine
