#include "engine/scene/Scene.h"

#include "engine/async/FrameLoop.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/object/KeptRoom.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/TreeVersion.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view KeptSceneName = "KeptAcrossLoads";

struct World {
    std::vector<std::shared_ptr<Scene>> loaded;
    std::shared_ptr<Scene> active;
    std::shared_ptr<Scene> kept;
    Scene::Builder builder;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    std::vector<std::weak_ptr<Component>> starts;
    /// The room of the starts being run, kept so that a node turned on at rest allocates no list of them.
    std::vector<std::weak_ptr<Component>> starting;
};

World& TheWorld() {
    static World world;
    return world;
}

/// The components that are on, walked once and kept for the updates of the frames after it until the trees change;
/// a list that a visit is walking is let go only after it. Each hook has a list of its own, from which a component
/// leaves once its class turns out to have no such hook.
struct Live {
    std::vector<std::shared_ptr<Component>> updates;
    std::vector<std::shared_ptr<Component>> lateUpdates;
    std::uint64_t version = 0;
    /// A visit is under way: the lists are let go at its end rather than under it.
    bool busy = false;

    void Clear() {
        updates.clear();
        lateUpdates.clear();
    }
};

Live& KeptLive() {
    // Never destroyed: nodes that go at the program's end still count their changes here.
    static auto* live = new Live();
    return *live;
}

std::uint64_t treeVersion = 1;

} // namespace

std::uint64_t TreeVersion() {
    return treeVersion;
}

void TreeChanged() {
    ++treeVersion;
    if (auto& live = KeptLive(); !live.busy)
        live.Clear();
}

std::vector<Ref<Node>> Scene::Roots() const {
    return {_roots.begin(), _roots.end()};
}

void Scene::AddRoot(std::shared_ptr<Node> root) {
    if (root->_parent.lock() || root->_scene.lock())
        throw std::logic_error("AddRoot takes a detached node, not " + root->Path());
    TreeChanged();
    _roots.push_back(root);
    root->_scene = weak_from_this();
    root->NotifyParentChanged(false);
    root->Refresh();
}

void Scene::RemoveRoot(const Node& root) {
    TreeChanged();
    std::erase_if(_roots, [&](const auto& node) { return node.get() == &root; });
}

std::shared_ptr<Scene> Scene::Active() {
    auto& world = TheWorld();
    if (!world.active || !world.active->_loaded) {
        auto found =
            std::ranges::find_if(world.loaded, [](const auto& scene) { return scene->_name != KeptSceneName; });
        world.active = found != world.loaded.end() ? *found : CreateEmpty("Untitled");
    }
    return world.active;
}

void Scene::SetActive(const std::shared_ptr<Scene>& scene) {
    if (scene && scene->_loaded)
        TheWorld().active = scene;
}

std::shared_ptr<Scene> Scene::CreateEmpty(std::string name) {
    auto scene = std::make_shared<Scene>(std::move(name));
    scene->_loaded = true;
    TheWorld().loaded.push_back(scene);
    return scene;
}

std::vector<std::shared_ptr<Scene>> Scene::Loaded() {
    return TheWorld().loaded;
}

const std::vector<std::shared_ptr<Scene>>& Scene::TheLoaded() {
    return TheWorld().loaded;
}

std::shared_ptr<Scene> Scene::Find(std::string_view name) {
    for (const auto& scene : TheWorld().loaded)
        if (scene->_name == name)
            return scene;
    return nullptr;
}

void Scene::SetBuilder(Builder builder) {
    TheWorld().builder = std::move(builder);
}

std::shared_ptr<SceneLoad> Scene::Load(std::string name, Mode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->_name = std::move(name);
    load->_additive = mode == Mode::Additive;
    TheWorld().loads.push_back(load);
    return load;
}

void Scene::Unload(const std::shared_ptr<Scene>& scene) {
    TreeChanged();
    auto& world = TheWorld();
    std::erase(world.loaded, scene);
    if (world.active == scene)
        world.active.reset();
    if (world.kept == scene)
        world.kept.reset();
    for (auto roots = scene->_roots; const auto& root : roots)
        root->Destroy();
    const bool wasLoaded = std::exchange(scene->_loaded, false);
    if (wasLoaded)
        SceneUnloaded().Raise(scene->_name);
}

Event<std::string>& Scene::SceneLoaded() {
    static Event<std::string> loaded;
    return loaded;
}

Event<std::string>& Scene::SceneUnloaded() {
    static Event<std::string> unloaded;
    return unloaded;
}

void Scene::KeepAcrossLoads(const Ref<Node>& rootRef) {
    auto root = rootRef.Get();
    if (root->_parent.lock())
        throw std::logic_error("Only a root can be kept across loads, not " + root->Path());
    auto& world = TheWorld();
    if (!world.kept)
        world.kept = CreateEmpty(std::string(KeptSceneName));
    if (auto scene = root->_scene.lock()) {
        if (scene == world.kept)
            return;
        scene->RemoveRoot(*root);
    }
    TreeChanged();
    world.kept->_roots.push_back(root);
    root->_scene = world.kept;
    root->Refresh();
}

void Scene::Reset() {
    auto& world = TheWorld();
    world.loads.clear();
    for (auto scenes = world.loaded; const auto& scene : scenes)
        Unload(scene);
    world.starts.clear();
    TreeChanged();
}

void Scene::QueueStart(const std::shared_ptr<Component>& component) {
    TheWorld().starts.push_back(component);
}

void Scene::Activate() {
    TreeChanged();
    _loaded = true;
    for (auto roots = _roots; const auto& root : roots) {
        root->_scene = weak_from_this();
        root->NotifyParentChanged(false);
        root->Refresh();
    }
}

void Scene::AdvanceLoads() {
    auto& world = TheWorld();
    for (auto loads = world.loads; const auto& load : loads) {
        if (!load->_built) {
            load->_built = true;
            try {
                if (!world.builder)
                    throw std::runtime_error("no scene builder is installed");
                load->_scene = std::make_shared<Scene>(load->_name);
                load->_scene->_roots = world.builder(load->_name);
                load->_progress = 0.9f;
            } catch (const std::exception& error) {
                load->_error = error.what();
                LogError("Loading the scene {} failed: {}", load->_name, load->_error);
            }
            // Waking comes a frame later, so that a caller sees the progress and can hold activation.
            if (load->_error.empty())
                continue;
        } else if (!load->_allowActivation) {
            continue;
        }
        std::erase(world.loads, load);
        if (load->_error.empty()) {
            if (!load->_additive)
                for (auto scenes = world.loaded; const auto& scene : scenes)
                    if (scene != world.kept)
                        Unload(scene);
            world.loaded.push_back(load->_scene);
            if (!load->_additive || !world.active)
                world.active = load->_scene;
            load->_scene->Activate();
            load->_progress = 1;
            SceneLoaded().Raise(load->_scene->_name);
        }
        load->_done = true;
        if (load->onDone) {
            try {
                load->onDone(*load);
            } catch (const std::exception& error) {
                LogError("The handler of the scene load {} failed: {}", load->_name, error.what());
            }
        }
    }
}

void Scene::Update(float deltaSeconds) {
    auto& world = TheWorld();
    AdvanceLoads();
    // Starts may add components whose starts are due too.
    while (!world.starts.empty()) {
        KeptRoom starting(world.starting);
        std::swap(starting.list, world.starts);
        for (const auto& weak : starting.list)
            if (auto component = weak.lock())
                component->RunStart();
    }
    RunLive(false, deltaSeconds);
}

void Scene::LateUpdate() {
    RunLive(true, 0);
}

void Scene::CollectLive(std::vector<std::shared_ptr<Component>>* updates,
                        std::vector<std::shared_ptr<Component>>* lateUpdates) {
    // Nothing here adds or removes scenes or roots, so they are walked in place.
    for (const auto& scene : TheWorld().loaded)
        for (std::size_t i = 0; i < scene->_roots.size(); ++i)
            scene->_roots[i]->Walk(
                [&](Node& node) {
                    node.PruneComponents();
                    for (const auto& component : node._components) {
                        if (!component->_on)
                            continue;
                        if (updates && component->_hasUpdate)
                            updates->push_back(component);
                        if (lateUpdates && component->_hasLateUpdate)
                            lateUpdates->push_back(component);
                    }
                    return true;
                },
                false);
}

void Scene::RunLive(bool late, float deltaSeconds) {
    const auto has = [late](const Component& component) {
        return late ? component._hasLateUpdate : component._hasUpdate;
    };
    const auto run = [late, deltaSeconds](Component& component) {
        if (late)
            component.RunLateUpdate();
        else
            component.RunUpdate(deltaSeconds);
    };
    // Most frames change no tree: the walk of the last that did holds, and a screen at rest walks nothing. The list is
    // a snapshot, since the hooks may add, move and destroy anything; they run on the components as they stand. It
    // holds nothing past a change of the trees, so that nothing outlives its node for it.
    auto& kept = KeptLive();
    if (!kept.busy) {
        kept.busy = true;
        auto& list = late ? kept.lateUpdates : kept.updates;
        bool learned = false;
        const ScopeGuard done([&] {
            kept.busy = false;
            if (kept.version != treeVersion)
                kept.Clear();
            else if (learned)
                std::erase_if(list, [&has](const auto& component) { return !has(*component); });
        });
        if (kept.version != treeVersion) {
            kept.Clear();
            CollectLive(&kept.updates, &kept.lateUpdates);
            // Pruning the gone components is a change of its own.
            kept.version = treeVersion;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component& component = *list[i];
            run(component);
            learned = learned || !has(component);
        }
        return;
    }
    // An update run from inside a hook takes a snapshot of its own, whose storage is kept from frame to frame.
    thread_local std::vector<std::vector<std::shared_ptr<Component>>> snapshots;
    thread_local std::size_t depth = 0;
    if (snapshots.size() <= depth)
        snapshots.resize(depth + 1);
    auto live = std::move(snapshots[depth]);
    CollectLive(late ? nullptr : &live, late ? &live : nullptr);
    ++depth;
    auto keep = Defer([&] {
        --depth;
        live.clear();
        snapshots[depth] = std::move(live);
    });
    for (const auto& component : live)
        run(*component);
}

void Scene::AddPhases(FrameLoop& loop) {
    loop.AddPhase(UpdateOrder, "scene update", [] { Update(static_cast<float>(Time::DeltaTime().count())); });
    loop.AddPhase(LateUpdateOrder, "scene late update", [] { LateUpdate(); });
}

void RegisterScene() {
    RegisterComponent<RectTransform>("RectTransform");
}

} // namespace engine
