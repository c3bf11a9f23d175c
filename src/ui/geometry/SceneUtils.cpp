/*
 * Gathers root nodes from the active scene and from a list of protected roots, then walks
 * everything below them to file one component per type. A single live instance holds the result,
 * and lookups read only that stored index, so nodes created after a refresh are not found until
 * the next one. The protected list outlives each refresh, while the other containers are rebuilt
 * from empty.
 */
#include "ui/geometry/SceneUtils.h"

#include "core/log/AppLog.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace zuviva {

namespace {

/// The registered name of a component class, or the compiler's name of one content never names.
std::string TypeName(std::type_index type) {
    if (const engine::ComponentClass* found = engine::ComponentRegistry::Find(type))
        return found->name;
    return type.name();
}

} // namespace

void SceneUtils::Describe(engine::ComponentDescription<SceneUtils>& description) {
    description.Field("LogObjects", &SceneUtils::LogObjects);
}

void SceneUtils::OnCreated() {
    if (Instance()) {
        // A duplicate takes its whole node with it and returns before touching the shared instance
        // or building an index.
        GetNode()->Destroy();
        return;
    }
    _instance = std::static_pointer_cast<SceneUtils>(SharedFromThis());
    // The topmost ancestor is kept, so everything else under it stays across loads too.
    engine::Scene::KeepAcrossLoads(GetNode()->Root());
    RefreshComponents();
}

void SceneUtils::OnDestroyed() {
    // A duplicate being destroyed also comes through here and must not clear the surviving
    // instance.
    if (Instance().get() == this)
        _instance.reset();
}

void SceneUtils::RefreshComponents() {
    _rootObjects.clear();
    _cachedComponents.clear();
    _cachedOrder.clear();
    auto contains = [this](const engine::Ref<engine::Node>& node) {
        return std::ranges::find(_rootObjects, node) != _rootObjects.end();
    };
    if (auto scene = engine::Scene::Active())
        for (const auto& root : scene->Roots())
            _rootObjects.push_back(root);
    // A protected root may also be a root of the active scene, or have been added twice; the check
    // against the growing list keeps it to one entry.
    for (const auto& root : _dontDestroyOnLoadObjects)
        if (!contains(root))
            _rootObjects.push_back(root);

    for (const auto& root : _rootObjects) {
        auto node = root.Lock();
        if (!node)
            continue;
        for (const auto& component : node->GetComponentsInChildren<engine::Component>(true)) {
            auto held = component.Lock();
            if (!held) {
                engine::LogError("missing component found on game object: {}", node->Name());
                continue;
            }
            const engine::Component& found = *held;
            // `typeid` on a reference to a polymorphic object gives its most derived class, so
            // components are filed under their own type and not under the base.
            const std::type_index type(typeid(found));
            // `emplace` leaves an existing entry alone, so the first component of a type wins and
            // the type is listed once.
            if (_cachedComponents.emplace(type, component).second)
                _cachedOrder.push_back(type);
        }
    }

    if (!LogObjects)
        return;
    std::string text = "game objects at root found:";
    for (const auto& root : _rootObjects)
        if (auto node = root.Lock())
            text += "\n" + node->Name();
    text += "\ncached components:";
    for (const auto& type : _cachedOrder)
        text += "\n" + TypeName(type);
    AppLog::Report(text);
}

engine::Ref<engine::Node> SceneUtils::GetRootObject(std::string_view name) const {
    for (const auto& root : _rootObjects)
        if (auto node = root.Lock(); node && node->Name() == name)
            return root;
    AppLog::ReportError("no game object called " + std::string(name) + " found");
    return {};
}

// This only records the node for the index; it does not itself ask the scene to keep it across
// loads.
void SceneUtils::AddUndestroyableRootObject(const engine::Ref<engine::Node>& root) {
    auto node = root.Lock();
    if (!node)
        return;
    if (node->Parent()) {
        AppLog::ReportError(node->Name() + " is not root object and won't be added to the protected list");
        return;
    }
    _dontDestroyOnLoadObjects.push_back(root);
}

// Reached both when a type was never indexed and when its stored component has since gone.
void SceneUtils::LogMissingType(const std::type_info& type) {
    AppLog::ReportError("No component of type " + TypeName(type) + " found");
}

} // namespace zuviva
