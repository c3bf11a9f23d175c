/*
 * Shares one cancellation state between a source, its tokens and the registrations made on them.
 * Source and tokens own the state, while a registration holds it weakly and so may outlive it.
 * Cancelling sets a flag that is never cleared and runs the callbacks held at that moment. A
 * linked token has a state of its own, which callbacks registered on its parents cancel.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"

#include <map>

namespace engine {
namespace detail {

struct CancellationState {
    bool canceled = false;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> callbacks;
    /// A linked token keeps its parents' registrations, which hold it only weakly.
    std::vector<CancellationRegistration> parents;

    void Cancel() {
        if (canceled)
            return;
        // Set before any callback runs, so that a nested cancel returns at once and a callback
        // registered meanwhile is called immediately rather than stored in a map that nobody will
        // walk again.
        canceled = true;
        // Callbacks resume flows, which may register or drop others meanwhile.
        auto callbacksNow = std::move(callbacks);
        callbacks.clear();
        for (auto& [id, callback] : callbacksNow) {
            CallLogged("A cancellation callback", callback);
        }
    }
};

} // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationRegistration::Reset() {
    // Ids start at 1, so 0 marks a registration that holds nothing, such as one moved from.
    if (auto state = _state.lock(); state && _id != 0)
        state->callbacks.erase(_id);
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCanceled() const {
    return _state && _state->canceled;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state)
        return {};
    if (_state->canceled) {
        callback();
        return {};
    }
    auto id = _state->nextId++;
    _state->callbacks.emplace(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

CancellationToken CancellationToken::Linked(std::vector<CancellationToken> tokens) {
    auto state = std::make_shared<detail::CancellationState>();
    std::weak_ptr<detail::CancellationState> weak = state;
    for (auto& token : tokens) {
        // One cancelled token settles the result, so the registrations already made on earlier
        // tokens are dropped and later tokens are not looked at.
        if (token.IsCanceled()) {
            state->canceled = true;
            state->parents.clear();
            break;
        }
        state->parents.push_back(token.Register([weak] {
            if (auto linked = weak.lock())
                linked->Cancel();
        }));
    }
    return CancellationToken(std::move(state));
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

void CancellationSource::Cancel() {
    // A callback may destroy this source, so a local reference keeps the state alive until the
    // last callback has returned.
    auto keepAlive = _state;
    keepAlive->Cancel();
}

bool CancellationSource::IsCanceled() const {
    return _state->canceled;
}

} // namespace engine
