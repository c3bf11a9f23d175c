#pragma once

#include "common/frame/AppTools.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <mutex>
#include <string>
#include <typeinfo>

namespace zuviva {

/// The readable name of a type, namespaces included.
std::string FullTypeName(const std::type_info& type);

/// The base of the scene components that the app wants once per process: the one in the loaded scenes is adopted,
/// or one is made on a node of its own that survives scene loads. A second copy removes its node. Once the
/// application quits, nothing is given.
template <typename T>
class SingletonBehaviour : public engine::Component {
public:
    static engine::Ref<T> instance() {
        if (_applicationIsQuitting || AppTools::isQuitting()) {
            engine::LogWarning("[Singleton] Instance '{}' already destroyed on application quit. Won't create again "
                               "- returning null.",
                               FullTypeName(typeid(T)));
            return {};
        }
        std::lock_guard lock(m_Lock);
        if (auto live = _instance.Lock())
            return live;
        auto found = engine::Scene::FindComponents<T>();
        _instance = found.empty() ? engine::Ref<T>() : found.front();
        if (found.size() > 1) {
            engine::LogError("[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it.");
            return _instance;
        }
        if (found.empty()) {
            auto node = engine::Node::Create("(singleton) " + FullTypeName(typeid(T)));
            engine::Scene::KeepAcrossLoads(node);
            _instance = node->template AddComponent<T>();
            engine::LogInfo("[Singleton] An instance of {} is needed in the scene, so '{}' was created with "
                            "KeepAcrossLoads.",
                            FullTypeName(typeid(T)), node->DebugName());
        } else {
            auto node = _instance->GetNode();
            engine::Scene::KeepAcrossLoads(node->Root());
            engine::LogInfo("[Singleton] Using instance already created: {}", node->Name());
        }
        return _instance;
    }

    /// The application's quit: from then on `instance` gives nothing.
    static void OnApplicationQuit() { _applicationIsQuitting = true; }

protected:
    void OnCreated() override {
        auto self = engine::Ref<T>::From(static_cast<T&>(*this));
        if (auto live = _instance.Lock(); live && live.get() != this) {
            GetNode()->Destroy();
            return;
        }
        _instance = self;
    }
    /// A destroyed instance is only forgotten, so that the next `instance` finds or makes another.
    void OnDestroyed() override {
        if (_instance.Is(static_cast<T*>(this)) || !_instance)
            _instance.Reset();
    }

private:
    static inline engine::Ref<T> _instance;
    // Recursive, so that a T whose creation asks for the instance does not stall.
    static inline std::recursive_mutex m_Lock;
    static inline bool _applicationIsQuitting = false;
};

} // namespace zuviva
