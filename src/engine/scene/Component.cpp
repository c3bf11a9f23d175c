/*
 * Drives a component through its life: `Refresh` compares the node's state with the component's
 * own flags and runs the hooks that bring the two together. Enabling for the first time queues a
 * start with the scene, and `RunStart`, `RunUpdate` and `RunLateUpdate` then do nothing unless the
 * component is on. Hooks run through `Guarded`, with their flags set beforehand.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeVersion.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

std::uint32_t Component::ClassNumber(const std::type_info& type) {
    // Asked once for each component put on a node, so a lock costs little.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    const std::scoped_lock lock(guard);
    // The size is read before the insertion, so the first class gets 1 and zero stays free to mean
    // "not yet on a node". A known type keeps its number.
    return numbers.try_emplace(type, static_cast<std::uint32_t>(numbers.size() + 1)).first->second;
}
namespace {

/// A hook that throws ends that hook alone: the frame and the other components go on.
template <typename F>
void Guarded(const Component& component, std::string_view hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogError("{} of {} failed: {}", hook, component.DebugName(), error.what());
    }
}

} // namespace

Ref<Node> Component::GetNode() const {
    return Ref<Node>(_node.lock());
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Refresh();
}

bool Component::CallAction(std::string_view name) {
    const ComponentAction* action = _class ? _class->FindAction(name) : nullptr;
    if (!action)
        return false;
    action->call(*this);
    return true;
}

std::string Component::DebugName() const {
    auto node = _node.lock();
    return Object::DebugName() + (node ? " on " + node->Path() : "");
}

void Component::OnDestroyRequested() {
    // Whatever keeps a list of the live components lets this one go.
    TreeChanged();
    // `Refresh` does nothing once the state is no longer Alive, so the disable hook has to run
    // from here; clearing `_on` first keeps it from running twice.
    if (_on) {
        _on = false;
        Guarded(*this, "OnDisabled", [&] { OnDisabled(); });
    }
}

void Component::Refresh() {
    if (GetState() != State::Alive)
        return;
    auto node = _node.lock();
    if (!node || !node->IsLive()) {
        if (_on) {
            _on = false;
            Guarded(*this, "OnDisabled", [&] { OnDisabled(); });
        }
        return;
    }
    // Waking happens once, even for a disabled component: `_enabled` decides only about the hooks
    // further down.
    if (!_woken) {
        _woken = true;
        Guarded(*this, "OnCreated", [&] { OnCreated(); });
        // The creation hook may have changed what the node's state calls for.
        if (GetState() != State::Alive || !node->IsLive())
            return;
    }
    if (_enabled && !_on) {
        // Set before the hook, because the hook may come back here: an `OnEnabled` that calls
        // `SetEnabled(false)` then finds `_on` true and gets its `OnDisabled`.
        _on = true;
        TreeChanged();
        Guarded(*this, "OnEnabled", [&] { OnEnabled(); });
        if (!_started && !_startQueued) {
            _startQueued = true;
            Scene::QueueStart(std::static_pointer_cast<Component>(SharedFromThis()));
        }
    } else if (!_enabled && _on) {
        _on = false;
        Guarded(*this, "OnDisabled", [&] { OnDisabled(); });
    }
}

void Component::RunStart() {
    _startQueued = false;
    // A component turned off while it waited does not start now; as `_startQueued` is already
    // cleared, the next enabling queues it again.
    if (!_on || _started)
        return;
    _started = true;
    Guarded(*this, "OnStart", [&] { OnStart(); });
}

void Component::OnUpdate(float) {
    _hasUpdate = false;
}

void Component::OnLateUpdate() {
    _hasLateUpdate = false;
}

void Component::RunUpdate(float deltaSeconds) {
    if (_on && _started)
        Guarded(*this, "OnUpdate", [&] { OnUpdate(deltaSeconds); });
}

void Component::RunLateUpdate() {
    if (_on && _started)
        Guarded(*this, "OnLateUpdate", [&] { OnLateUpdate(); });
}

} // namespace engine
