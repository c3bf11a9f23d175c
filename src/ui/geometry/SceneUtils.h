#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zuviva {

/// An index of the scene's root nodes, with those kept across loads, and of one component of each type beneath
/// them, for lookups by name and by type. The first one placed wins and survives later loads; any later one
/// destroys itself. The index is built when it wakes and again only on `RefreshComponents`.
class SceneUtils : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SceneUtils>& description);

    static std::shared_ptr<SceneUtils> Instance() { return _instance.lock(); }

    void RefreshComponents();
    /// The first indexed root of that name; none, with an error line, when there is none.
    engine::Ref<engine::Node> GetRootObject(std::string_view name) const;
    /// The component stored under exactly `T`: a subclass of it is stored under its own type.
    template <typename T>
    engine::Ref<T> GetStoredComponent() const {
        auto found = _cachedComponents.find(std::type_index(typeid(T)));
        if (found == _cachedComponents.end() || !found->second) {
            LogMissingType(typeid(T));
            return {};
        }
        return found->second.As<T>();
    }
    /// Indexes a root node too from the next refresh on; a node with a parent is refused with an error line.
    void AddUndestroyableRootObject(const engine::Ref<engine::Node>& root);

    /// Whether a refresh lists what it found in the log.
    bool LogObjects = true;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static void LogMissingType(const std::type_info& type);

    static inline std::weak_ptr<SceneUtils> _instance;
    std::vector<engine::Ref<engine::Node>> _rootObjects;
    std::vector<engine::Ref<engine::Node>> _dontDestroyOnLoadObjects;
    std::unordered_map<std::type_index, engine::Ref<engine::Component>> _cachedComponents;
    /// The order in which types were first found, for the log.
    std::vector<std::type_index> _cachedOrder;
};

} // namespace zuviva
