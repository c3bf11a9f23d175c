/*
 * Settles a task's shared state and wakes whoever waits on it. An outcome is first stored as
 * pending; Publish then makes it the visible status, and WakeAll empties the lists before it runs
 * the waiters and callbacks. Abandon needs no stored outcome and ends the waiting coroutines
 * instead of resuming them.
 */
#include "engine/async/TaskState.h"

#include "engine/log/Log.h"
#include "engine/object/Object.h"

namespace engine::detail {

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const MissingObject& missing) {
        return fmt::format("MissingObject: {}", missing.what());
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

TaskStateBase::~TaskStateBase() {
    if (_status == TaskStatus::Failed && !_observed)
        LogError("A task failed and nobody awaited it: {}", Describe(_error));
}

void TaskStateBase::OnSettled(std::function<void()> callback) {
    if (IsSettled())
        callback();
    else
        _callbacks.push_back(std::move(callback));
}

void TaskStateBase::ReportProgress(float progress) {
    // Iterates a copy, because a callback may add another one or settle the state, which clears
    // `_progress`.
    auto callbacks = _progress;
    for (auto& callback : callbacks)
        callback(progress);
}

// `error` must not be null, as it is rethrown to learn its type. A TaskCanceled becomes a
// cancellation without a stored error, so the destructor does not log it as a failure.
void TaskStateBase::StoreError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {
        _pendingStatus = TaskStatus::Canceled;
        return;
    } catch (...) {
    }
    _error = std::move(error);
    _pendingStatus = TaskStatus::Failed;
}

void TaskStateBase::Publish() {
    if (IsSettled() || _pendingStatus == TaskStatus::Pending)
        return;
    _status = _pendingStatus;
    WakeAll();
}

void TaskStateBase::Abandon() {
    if (IsSettled())
        return;
    _status = TaskStatus::Abandoned;
    WakeAll();
}

void TaskStateBase::WakeAll() {
    // Waiters run on at once and may drop the last handle on this state, so only locals are used from here.
    const auto status = _status;
    auto waiters = std::move(_waiters);
    auto callbacks = std::move(_callbacks);
    _waiters.clear();
    _callbacks.clear();
    _progress.clear();
    for (auto& waiter : waiters) {
        // Empty when the awaiter is already gone, perhaps destroyed by a waiter resumed earlier in
        // this loop.
        auto handle = waiter->Take();
        if (!handle)
            continue;
        if (status == TaskStatus::Abandoned)
            EndFlow(handle);
        else
            handle.resume();
    }
    for (auto& callback : callbacks)
        callback();
}

} // namespace engine::detail
