#pragma once

#include "engine/object/Object.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Node;

/// Behaviour attached to one node. Its hooks run in this order: `OnCreated` when it first finds its node active
/// in a loaded scene (an inactive node's components wake only when it is activated), `OnEnabled`, `OnStart` at the
/// next frame's update (so that whoever added it can fill it first), then `OnUpdate` and `OnLateUpdate` each frame,
/// `OnDisabled` whenever it leaves the active set, and `OnDestroyed` at the frame's end after `Destroy`, also when
/// it never started. A component that never woke gets no destroy hook, as it never made anything to undo.
/// Components are made by `Node::AddComponent` (or by content), never by `Object::Create`, whose creation hook
/// would run before the component has a node.
class Component : public Object {
public:
    /// The node it is attached to; absent once that node is destroyed.
    Ref<Node> GetNode() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled on a node that is active in a loaded scene, and not destroyed.
    bool IsActiveAndEnabled() const { return _on; }
    bool HasStarted() const { return _started; }

    /// The registered class, or null for a class that content never names.
    const ComponentClass* Class() const { return _class; }
    /// Calls a registered action by name, as clip events do. False when the class offers no such action.
    bool CallAction(std::string_view name);

    std::string DebugName() const override;

protected:
    Component() = default;

    virtual void OnEnabled() {}
    virtual void OnStart() {}
    /// These two do nothing here. Reaching them tells the scene that the class has no such hook, and the scene stops
    /// calling it each frame: an override does not call them.
    virtual void OnUpdate(float deltaSeconds);
    virtual void OnLateUpdate();
    virtual void OnDisabled() {}
    /// The node moved to another parent. `keptWorldPose` tells whether its local transform was recomputed.
    virtual void OnParentChanged(bool keptWorldPose) {}

    void OnDestroyRequested() override;
    bool WantsDestroyHook() const override { return _woken; }

private:
    friend class Node;
    friend class Scene;

    /// Runs whichever of the creation, enable and disable hooks the node's state now calls for.
    void Refresh();
    void RunStart();
    void RunUpdate(float deltaSeconds);
    void RunLateUpdate();

    /// A small number for each concrete class, the same for all its components, by which a node's component
    /// searches keep their answers; zero until the component is put on a node.
    static std::uint32_t ClassNumber(const std::type_info& type);

    std::weak_ptr<Node> _node;
    const ComponentClass* _class = nullptr;
    std::uint32_t _classNumber = 0;
    bool _enabled = true;
    bool _woken = false;
    bool _on = false;
    bool _started = false;
    bool _startQueued = false;
    /// Cleared when the hook of the same name turns out to be the base's, which does nothing.
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
};

/// Built inside a component's `static void Describe(ComponentDescription<T>&)`, the one list beside the class of
/// the fields that content sets and the actions that it calls.
template <typename T>
class ComponentDescription {
public:
    explicit ComponentDescription(ComponentClass& componentClass) : _class(componentClass) {}

    template <typename M>
    ComponentDescription& Field(std::string name, M T::* member) {
        return Add(std::move(name), member, false);
    }
    /// A field that content must set: leaving it out is a load error.
    template <typename M>
    ComponentDescription& Required(std::string name, M T::* member) {
        return Add(std::move(name), member, true);
    }
    ComponentDescription& Action(std::string name, void (T::*method)()) {
        _class.actions.push_back({std::move(name), [method](Component& self) { (static_cast<T&>(self).*method)(); }});
        return *this;
    }

private:
    template <typename M>
    ComponentDescription& Add(std::string name, M T::* member, bool required) {
        ComponentField field{.name = std::move(name), .required = required};
        field.bind = [member](Component& self, std::string_view text, BindContext& context) {
            static_cast<T&>(self).*member = FieldCodec<M>::Parse(text, context);
        };
        field.copy = [member](const Component& from, Component& to, const CloneMap& clones) {
            auto& value = static_cast<T&>(to).*member;
            value = static_cast<const T&>(from).*member;
            RemapClone(value, clones);
        };
        _class.fields.push_back(std::move(field));
        return *this;
    }

    ComponentClass& _class;
};

/// Makes a component class known to content under `name`, with the members that its `Describe` lists.
template <typename T>
    requires std::is_base_of_v<Component, T>
void RegisterComponent(std::string name) {
    ComponentClass componentClass{.name = std::move(name), .type = typeid(T)};
    componentClass.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    if constexpr (requires(ComponentDescription<T>& description) { T::Describe(description); }) {
        ComponentDescription<T> description(componentClass);
        T::Describe(description);
    }
    ComponentRegistry::Add(std::move(componentClass));
}

} // namespace engine
