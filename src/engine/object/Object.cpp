/*
 * Carries objects from a request for destruction through their hook to the destroyed state, and
 * counts those in existence. `Destroy` queues a strong handle, and `DestroyPending` later runs the
 * hooks in the order of the requests; `DestroyImmediately` runs the hook on the spot. Both end in
 * `RunDestroyHook`, which also cancels the destroy token.
 */
#include "engine/object/Object.h"

#include "engine/async/CancellationToken.h"
#include "engine/log/Log.h"

#include <typeinfo>
#include <vector>

#include <cxxabi.h>

namespace engine {
namespace {

std::size_t liveObjects = 0;

/// Strong handles, so that an object whose owner lets go before the frame's end still gets its hook.
std::vector<std::shared_ptr<Object>>& PendingDestruction() {
    static std::vector<std::shared_ptr<Object>> pending;
    return pending;
}

} // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
}

void Object::Destroy() {
    if (_state != State::Alive)
        return;
    // Set before the callback, so that a `Destroy` on this object from within it returns early and
    // queues nothing twice.
    _state = State::DestroyRequested;
    OnDestroyRequested();
    // Without an owning `shared_ptr` there is no handle to queue, so the hook runs at once.
    if (auto self = weak_from_this().lock())
        PendingDestruction().push_back(std::move(self));
    else
        RunDestroyHook();
}

void Object::DestroyImmediately() {
    if (_state == State::Destroying || _state == State::Destroyed)
        return;
    // The hook may drop the last outside handle; this one keeps the object's memory until the
    // function returns.
    auto keepAlive = weak_from_this().lock();
    if (_state == State::Alive) {
        _state = State::DestroyRequested;
        OnDestroyRequested();
    }
    RunDestroyHook();
}

void Object::RunDestroyHook() {
    _state = State::Destroying;
    try {
        if (WantsDestroyHook())
            OnDestroyed();
    } catch (...) {
        // A throwing hook still leaves the object destroyed and its waits cancelled before the
        // exception goes on to the caller.
        _state = State::Destroyed;
        CancelDestroyToken();
        throw;
    }
    _state = State::Destroyed;
    CancelDestroyToken();
}

CancellationToken Object::DestroyToken() {
    if (!_destroySource) {
        // Made on first request, since many objects may never be asked for a token. One asked for
        // after destruction is cancelled straight away, as `CancelDestroyToken` has already run.
        _destroySource = std::make_shared<CancellationSource>();
        if (_state == State::Destroyed)
            _destroySource->Cancel();
    }
    return _destroySource->Token();
}

void Object::CancelDestroyToken() {
    // The local copy keeps the source alive while `Cancel` runs.
    if (auto source = _destroySource)
        source->Cancel();
}

void Object::DestroyPending() {
    auto& pending = PendingDestruction();
    // Hooks may destroy more objects; those join this same pass.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // A copy, since a hook that queues another object can make the vector move its elements.
        auto object = pending[i];
        // Skips an object that `DestroyImmediately` has dealt with since it was queued.
        if (object->_state != State::DestroyRequested)
            continue;
        try {
            object->RunDestroyHook();
        } catch (const std::exception& error) {
            LogError("Destroying {} failed: {}", object->DebugName(), error.what());
        }
    }
    pending.clear();
}

std::size_t Object::LiveCount() {
    return liveObjects;
}

std::string Object::DebugName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // `__cxa_demangle` allocates with `malloc`, hence `std::free`. It turns "N6engine6ObjectE"
    // into "engine::Object"; if it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

} // namespace engine
