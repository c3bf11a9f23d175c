/*
 * Runs queued asynchronous steps one at a time. A step stays in _queue while it runs; when its
 * promise settles, RemoveCommand erases it and starts the one at the front, or raises
 * OnQueueComplete if none is left. Each start gets a number of its own, by which completions from
 * before a clear are recognised and ignored.
 */
#include "lobby/commands/BgCommandQueue.h"

#include "common/promises/PromiseToken.h"
#include "common/result/Result.h"
#include "core/log/AppLog.h"

#include <algorithm>

namespace zuviva {

std::shared_ptr<BgCommandQueue> BgCommandQueue::Create(PopupDisplay display) {
    return std::shared_ptr<BgCommandQueue>(new BgCommandQueue(std::move(display)));
}

void BgCommandQueue::AddCommand(Command command, bool insertFirst) {
    auto step = std::make_shared<Step>(Step{std::move(command)});
    // A step put first does not interrupt the running one. With A running and B waiting, adding C
    // first gives C, A, B; when A ends it is erased from the middle and C runs next.
    if (insertFirst)
        _queue.push_front(step);
    else
        _queue.push_back(step);
    // A running step is still in the list, so a size of one means that nothing else was running or
    // waiting.
    if (_queue.size() == 1)
        ExecuteCommand(step);
}

void BgCommandQueue::AddCommand(std::function<void()> action, bool insertFirst) {
    AddCommand(Command([action = std::move(action)]() -> engine::Promise<> {
                   try {
                       action();
                   } catch (...) {
                       return engine::Promise<>::Rejected(std::current_exception());
                   }
                   return engine::Promise<>::Resolved();
               }),
               insertFirst);
}

void BgCommandQueue::ExecuteCommand(const StepPtr& step) {
    // Numbers start at 1, which leaves 0 free to mean that no run is current.
    const auto run = ++_runs;
    _runningStep = run;
    // Recorded before the step starts: a step that settles at once starts the next one inside this call, and that
    // one's record must not be overwritten afterwards.
    _currentSource.emplace();
    _currentCommand = _currentSource->GetTask();

    engine::Promise<> promise = engine::Promise<>::Resolved();
    try {
        promise = step->command();
    } catch (...) {
        // A command that throws before it returns a promise is treated like one whose promise
        // fails.
        promise = engine::Promise<>::Rejected(std::current_exception());
    }
    std::weak_ptr<BgCommandQueue> self = weak_from_this();
    // Catch comes before Finally, so a failed step is reported first and then removed like any
    // other, and the queue goes on.
    promise
        .Catch([](std::exception_ptr error) { AppLog::HandleError("error: " + ErrorText(error)); })
        // The step is held weakly: it owns the work that settles this chain, and a strong hold would keep a step
        // that never settles alive for good.
        .Finally([self, weakStep = std::weak_ptr<Step>(step), run] {
            if (auto queue = self.lock())
                queue->RemoveCommand(weakStep.lock(), run);
        });
}

void BgCommandQueue::RemoveCommand(const StepPtr& step, std::uint64_t run) {
    // If run 3 is cleared and run 4 starts, the late completion of 3 stops here and cannot remove
    // step 4.
    if (run != _runningStep)
        return;
    _runningStep = 0;
    auto source = std::move(_currentSource);
    // A moved-from optional still counts as holding a value, so it has to be emptied explicitly.
    _currentSource.reset();
    _currentCommand.reset();
    // Searched for rather than popped from the front, since a step inserted first may now stand
    // ahead of the finished one.
    if (auto entry = std::ranges::find(_queue, step); entry != _queue.end())
        _queue.erase(entry);
    if (source)
        source->SetResult();
    if (!_queue.empty())
        ExecuteCommand(_queue.front());
    else
        OnQueueComplete.Raise();
}

void BgCommandQueue::ClearCommandQueue() {
    AppLog::Report("ClearCommandQueue");
    if (IsExecutingCommand()) {
        AppLog::Report("ClearCommandQueue With Running Process");
        _currentSource->SetException(CancelException("Cleared Command Queue was Invoked"));
        // No method hands this task out, so nobody else would observe the cancellation.
        _currentCommand->State()->MarkObserved();
    }
    // The cleared step's own work is not stopped; since 0 matches no run number, its completion is
    // ignored.
    _runningStep = 0;
    _currentSource.reset();
    _currentCommand.reset();
    _queue.clear();
    OnQueueComplete.Raise();
}

engine::Task<> BgCommandQueue::WaitForQueueEmpty() {
    engine::TaskCompletionSource<> done;
    if (IsEmpty()) {
        done.SetResult();
        return done.GetTask();
    }
    // The token ends the subscription once the waiter has been released.
    auto token = std::make_shared<int>(0);
    OnQueueComplete.Subscribe(token, [done, token]() mutable {
        done.SetResult();
        token.reset();
    });
    return done.GetTask();
}

bool BgCommandQueue::IsEmpty() const {
    return _queue.empty() && (!_currentCommand || _currentCommand->IsDone());
}

bool BgCommandQueue::IsExecutingCommand() const {
    return _currentCommand && !_currentCommand->IsDone();
}

void BgCommandQueue::ShowPopup(std::shared_ptr<void> popup, PopupDisplayMode mode) const {
    // Create defaults to an empty display, and calling an empty std::function would throw.
    if (_display)
        _display(std::move(popup), mode);
    else
        AppLog::ReportError("The lobby queue has no popup queue to show a popup on");
}

} // namespace zuviva
