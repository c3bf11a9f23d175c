#pragma once

#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Node;

/// The objects of a cloned subtree mapped to their copies, so that references inside it can follow.
using CloneMap = std::unordered_map<const Object*, std::shared_ptr<Object>>;

/// A field's text could not be taken. The loader puts the file and line in front of the message.
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A registered action of one component, as a button or a clip event holds it.
class Action {
public:
    Action() = default;
    Action(Ref<Component> target, std::string name, std::function<void(Component&)> call)
        : _target(std::move(target)), _name(std::move(name)), _call(std::move(call)) {}

    explicit operator bool() const { return _call && _target; }
    const std::string& Name() const { return _name; }
    const Ref<Component>& Target() const { return _target; }
    /// Throws `MissingObject` when the component is gone.
    void operator()() const;
    /// The same action on the copy of its component, when the component was cloned with it.
    Action Remapped(const CloneMap& clones) const;

private:
    Ref<Component> _target;
    std::string _name;
    std::function<void(Component&)> _call;
};

/// What a field's parser may ask of the content being loaded. Lookups that fail throw `BindError`.
class BindContext {
public:
    virtual ~BindContext() = default;
    /// A node of the template by "#Name" (a descendant, nearest first) or "#Path/To/Node".
    virtual std::shared_ptr<Node> FindNode(std::string_view reference) = 0;
    /// The action of that name offered by a component on the field's node or above it.
    virtual Action FindAction(std::string_view name) = 0;
    /// Whether a catalogue of that kind ("sprite", "clip") has the name.
    virtual bool HasAsset(std::string_view kind, std::string_view name) = 0;
};

/// A field that content sets: how its text becomes a value, and how a clone copies it.
struct ComponentField {
    std::string name;
    bool required = false;
    std::function<void(Component&, std::string_view text, BindContext&)> bind;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

/// A member function without arguments that buttons and clip events call by name.
struct ComponentAction {
    std::string name;
    std::function<void(Component&)> call;
};

/// What the engine knows of a registered component class: its name in content, a factory, fields and actions.
struct ComponentClass {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::vector<ComponentField> fields;
    std::vector<ComponentAction> actions;

    const ComponentField* FindField(std::string_view fieldName) const;
    const ComponentAction* FindAction(std::string_view actionName) const;
};

/// Every registered component class, by content name and by type.
class ComponentRegistry {
public:
    /// Replaces an earlier class of the same name or type, so that registering twice is harmless.
    static void Add(ComponentClass componentClass);
    static const ComponentClass* Find(std::string_view name);
    static const ComponentClass* Find(std::type_index type);
    /// Whether any registered class offers an action of that name.
    static bool AnyOffers(std::string_view actionName);
};

} // namespace engine
