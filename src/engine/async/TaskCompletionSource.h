#pragma once

#include "engine/async/Task.h"

#include <exception>
#include <memory>

namespace engine {

/// The producer's side of a task that no coroutine computes: a reply, a tap, a finished download.
///
/// Copies share one task. When the last copy goes without settling it, the wait can never end, and every flow that
/// waits on the task is ended.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) { _state->AddProducer(); }
    TaskCompletionSource(const TaskCompletionSource& other) : _state(other._state) { _state->AddProducer(); }
    TaskCompletionSource& operator=(TaskCompletionSource other) {
        std::swap(_state, other._state);
        return *this;
    }
    ~TaskCompletionSource() {
        if (_state) {
            auto state = std::move(_state);
            state->RemoveProducer();
        }
    }

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsDone() const { return _state->IsSettled(); }

    /// Each of these settles the task once and resumes its waiters at once; later calls return false.
    template <typename U = T>
        requires(!std::is_void_v<T> && std::is_convertible_v<U, T>)
    bool SetResult(U&& value) {
        if (_state->IsSettled())
            return false;
        _state->StoreValue(std::forward<U>(value));
        return Publish();
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        if (_state->IsSettled())
            return false;
        _state->StoreSucceeded();
        return Publish();
    }
    bool SetError(std::exception_ptr error) {
        if (_state->IsSettled())
            return false;
        _state->StoreError(std::move(error));
        return Publish();
    }
    template <typename Exception>
    bool SetException(Exception exception) {
        return SetError(std::make_exception_ptr(std::move(exception)));
    }
    bool SetCanceled() {
        if (_state->IsSettled())
            return false;
        _state->StoreCanceled();
        return Publish();
    }
    void ReportProgress(float progress) { _state->ReportProgress(progress); }

private:
    bool Publish() {
        auto state = _state;
        state->Publish();
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

} // namespace engine
