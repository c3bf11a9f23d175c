/*
 * Holds the registered component classes in one table for the whole program and looks up their
 * fields and actions by name. The classes are stored by content name, and a second map leads from
 * a C++ type to that name, so a search by type takes two steps. `Action` binds one such action to
 * one component and can be pointed at that component's clone.
 */
#include "engine/scene/ComponentClass.h"

#include "engine/scene/Component.h"

#include <map>

namespace engine {
namespace {

struct Registry {
    // `std::less<>` allows lookups by `string_view` without building a string. Map entries do not
    // move, so pointers from `Find` outlast the adding of other classes.
    std::map<std::string, ComponentClass, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void Action::operator()() const {
    auto target = _target.Get();
    _call(*target);
}

Action Action::Remapped(const CloneMap& clones) const {
    // Unlike the call operator, this accepts a target that is gone: the action is returned
    // unchanged, as it is when the target lies outside the cloned subtree.
    auto target = _target.Lock();
    if (!target)
        return *this;
    auto found = clones.find(target.get());
    if (found == clones.end())
        return *this;
    return Action(Ref<Component>(std::dynamic_pointer_cast<Component>(found->second)), _name, _call);
}

const ComponentField* ComponentClass::FindField(std::string_view fieldName) const {
    for (const auto& field : fields)
        if (field.name == fieldName)
            return &field;
    return nullptr;
}

const ComponentAction* ComponentClass::FindAction(std::string_view actionName) const {
    for (const auto& action : actions)
        if (action.name == actionName)
            return &action;
    return nullptr;
}

void ComponentRegistry::Add(ComponentClass componentClass) {
    auto& registry = TheRegistry();
    // A type registered first as "A" and then as "B" must no longer answer to "A".
    if (auto old = registry.nameByType.find(componentClass.type); old != registry.nameByType.end())
        registry.byName.erase(old->second);
    registry.nameByType[componentClass.type] = componentClass.name;
    // Copied first, because the same call below moves the whole class, its name included, into the
    // map.
    auto name = componentClass.name;
    registry.byName.insert_or_assign(std::move(name), std::move(componentClass));
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) {
    auto& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : &found->second;
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) {
    auto& registry = TheRegistry();
    auto found = registry.nameByType.find(type);
    return found == registry.nameByType.end() ? nullptr : Find(found->second);
}

bool ComponentRegistry::AnyOffers(std::string_view actionName) {
    for (const auto& [name, componentClass] : TheRegistry().byName)
        if (componentClass.FindAction(actionName))
            return true;
    return false;
}

} // namespace engine
