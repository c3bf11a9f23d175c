#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"

namespace zuviva {

/// Requests in flight by key, so that identical requests made while the first runs share its result.
///
/// The first caller of a key gets none from `Join` and does the work; later callers get a task that `Release`
/// completes. `Release` takes the key out before it resumes anyone, so a joiner that throws or asks again starts
/// afresh instead of joining a finished request.
template <typename T>
class SharedRequests {
public:
    std::optional<engine::Task<T>> Join(const std::string& key) {
        auto found = _waiting.find(key);
        if (found == _waiting.end()) {
            _waiting.emplace(key, std::vector<engine::TaskCompletionSource<T>>{});
            return std::nullopt;
        }
        return found->second.emplace_back().GetTask();
    }

    bool Contains(const std::string& key) const { return _waiting.contains(key); }
    std::size_t Size() const { return _waiting.size(); }

    void Release(const std::string& key, const T& result) {
        for (auto& waiter : Take(key))
            waiter.SetResult(result);
    }
    /// For a first request that ended without a result: its joiners are cancelled with it.
    void Cancel(const std::string& key) {
        for (auto& waiter : Take(key))
            waiter.SetCanceled();
    }

private:
    std::vector<engine::TaskCompletionSource<T>> Take(const std::string& key) {
        auto found = _waiting.find(key);
        if (found == _waiting.end())
            return {};
        auto waiters = std::move(found->second);
        _waiting.erase(found);
        return waiters;
    }

    std::map<std::string, std::vector<engine::TaskCompletionSource<T>>> _waiting;
};

} // namespace zuviva
