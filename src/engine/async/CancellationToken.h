#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

/// Thrown into a flow whose wait was cancelled. Cancellation ends a flow quietly: it is never reported as an error.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("Task canceled") {}
};

namespace detail {
struct CancellationState;
}

/// Keeps a cancellation callback registered while it lives.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Reset(); }

    void Reset();

private:
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

/// Tells a wait that it is no longer wanted. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    bool IsCanceled() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCanceled() const {
        if (IsCanceled())
            throw TaskCanceled();
    }
    /// Runs `callback` when the token is cancelled, or at once if it already is.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    /// A token cancelled with any of `tokens`.
    static CancellationToken Linked(std::vector<CancellationToken> tokens);

private:
    std::shared_ptr<detail::CancellationState> _state;
};

/// Owns the right to cancel the tokens it hands out.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    /// Runs the callbacks once, in the order they were registered; later calls do nothing.
    void Cancel();
    bool IsCanceled() const;

private:
    std::shared_ptr<detail::CancellationState> _state;
};

} // namespace engine
