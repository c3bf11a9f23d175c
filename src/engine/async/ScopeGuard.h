#pragma once

#include "engine/log/Log.h"

#include <exception>
#include <utility>

namespace engine {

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
        try {
            _cleanUp();
        } catch (const std::exception& error) {
            LogError("A clean-up failed: {}", error.what());
        } catch (...) {
            LogError("A clean-up failed");
        }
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
