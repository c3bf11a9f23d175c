#pragma once

#include "engine/log/Log.h"

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

/// Calls `work` and logs what it throws as "`what` failed: reason", for callers that must go on regardless.
template <typename F>
void CallLogged(std::string_view what, F&& work) noexcept {
    try {
        std::forward<F>(work)();
    } catch (const std::exception& error) {
        LogError("{} failed: {}", what, error.what());
    } catch (...) {
        LogError("{} failed", what);
    }
}

/// Runs clean-up on every way out of a scope, an ended flow included. What the clean-up throws is logged, since it may
/// run during unwinding.
template <typename F>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(F cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (!_active)
            return;
        CallLogged("A clean-up", _cleanUp);
    }

    /// Keeps the clean-up from running, once the work it undoes has been kept.
    void Dismiss() { _active = false; }

private:
    F _cleanUp;
    bool _active = true;
};

/// `auto guard = Defer([&] { ... });`
template <typename F>
ScopeGuard<F> Defer(F cleanUp) {
    return ScopeGuard<F>(std::move(cleanUp));
}

} // namespace engine
