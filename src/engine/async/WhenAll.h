#pragma once

#include "engine/async/TaskCompletionSource.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

/// Joins states: settles when all have succeeded, or with the first failure or cancellation.
/// A state that was abandoned can never succeed, so the join is abandoned with it.
class Join {
public:
    template <typename OnAll>
    static void Watch(std::vector<std::shared_ptr<TaskStateBase>> states, std::shared_ptr<TaskStateBase> result,
                      OnAll onAll) {
        if (states.empty()) {
            onAll();
            return;
        }
        auto remaining = std::make_shared<std::size_t>(states.size());
        std::weak_ptr<TaskStateBase> weakResult = result;
        for (auto& state : states) {
            std::weak_ptr<TaskStateBase> weakState = state;
            state->OnSettled([weakState, weakResult, remaining, onAll]() mutable {
                auto state = weakState.lock();
                auto result = weakResult.lock();
                if (!state || !result || result->IsSettled())
                    return;
                switch (state->Status()) {
                case TaskStatus::Succeeded:
                    if (--*remaining == 0)
                        onAll();
                    break;
                case TaskStatus::Failed:
                    state->MarkObserved();
                    result->StoreError(state->Error());
                    result->Publish();
                    break;
                case TaskStatus::Canceled:
                    result->StoreCanceled();
                    result->Publish();
                    break;
                default:
                    result->Abandon();
                    break;
                }
            });
        }
    }
};

} // namespace detail

/// Succeeds with every value, in the tasks' order, once all have succeeded; fails or cancels with the first that does.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    TaskCompletionSource<std::vector<T>> source;
    std::vector<std::shared_ptr<detail::TaskStateBase>> states;
    for (auto& task : tasks)
        states.push_back(task.State());
    auto result = source.GetTask();
    detail::Join::Watch(std::move(states), result.State(), [source, tasks]() mutable {
        std::vector<T> values;
        values.reserve(tasks.size());
        for (auto& task : tasks)
            values.push_back(task.Get());
        source.SetResult(std::move(values));
    });
    return result;
}

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    TaskCompletionSource<> source;
    std::vector<std::shared_ptr<detail::TaskStateBase>> states;
    for (auto& task : tasks)
        states.push_back(task.State());
    auto result = source.GetTask();
    detail::Join::Watch(std::move(states), result.State(), [source]() mutable { source.SetResult(); });
    return result;
}

template <typename... Tasks>
    requires(sizeof...(Tasks) > 1 && (std::is_same_v<Tasks, Task<>> && ...))
Task<> WhenAll(Tasks... tasks) {
    return WhenAll(std::vector<Task<>>{std::move(tasks)...});
}

/// Succeeds with the index of the first task to settle, whether it succeeded, failed or was cancelled; await that
/// task for its outcome. Tasks that were abandoned never win.
template <typename T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    TaskCompletionSource<std::size_t> source;
    auto result = source.GetTask();
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        std::weak_ptr<detail::TaskStateBase> weakState = tasks[index].State();
        tasks[index].State()->OnSettled([weakState, source, index]() mutable {
            auto state = weakState.lock();
            if (state && state->IsReady())
                source.SetResult(index);
        });
    }
    return result;
}

template <typename... Tasks>
    requires(sizeof...(Tasks) > 1 && (std::is_same_v<Tasks, Task<>> && ...))
Task<std::size_t> WhenAny(Tasks... tasks) {
    return WhenAny(std::vector<Task<>>{std::move(tasks)...});
}

} // namespace engine
