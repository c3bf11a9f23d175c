#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameLoop;
class Scene;

/// A scene being loaded: its progress, and whether it may wake once built. A held load waits at 0.9.
class SceneLoad {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    /// Empty unless the load failed; the error has been logged too.
    const std::string& Error() const { return _error; }
    /// The loaded scene, once done.
    std::shared_ptr<Scene> GetScene() const { return _scene; }

    bool AllowActivation() const { return _allowActivation; }
    void SetAllowActivation(bool allow) { _allowActivation = allow; }
    /// Runs once the scene is live, or the load has failed.
    std::function<void(SceneLoad&)> onDone;

private:
    friend class Scene;

    std::string _name;
    bool _additive = false;
    bool _built = false;
    bool _allowActivation = true;
    bool _done = false;
    float _progress = 0;
    std::string _error;
    std::shared_ptr<Scene> _scene;
    std::vector<std::shared_ptr<Node>> _roots;
};

/// A named set of root nodes. Scenes load singly (replacing all others but the nodes kept across loads) or
/// additively; the frame loop drives all of them through `Update` and `LateUpdate`.
class Scene : public std::enable_shared_from_this<Scene> {
public:
    enum class Mode { Single, Additive };
    /// Builds the detached roots of a scene by name; throws on bad content.
    using Builder = std::function<std::vector<std::shared_ptr<Node>>(std::string_view name)>;

    explicit Scene(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    std::vector<Ref<Node>> Roots() const;
    /// Gives a detached node to the scene as a root; it wakes when the scene is loaded.
    void AddRoot(std::shared_ptr<Node> root);

    /// The scene that new roots join: the last one loaded singly, or one made on demand.
    static std::shared_ptr<Scene> Active();
    static void SetActive(const std::shared_ptr<Scene>& scene);
    /// A new empty scene, loaded additively at once.
    static std::shared_ptr<Scene> CreateEmpty(std::string name);
    static std::vector<std::shared_ptr<Scene>> Loaded();
    static std::shared_ptr<Scene> Find(std::string_view name);

    /// Raised with a scene's name once a load has made it live, and once it has been unloaded. Handlers run in the
    /// order they subscribed.
    static Event<std::string>& SceneLoaded();
    static Event<std::string>& SceneUnloaded();

    static void SetBuilder(Builder builder);
    /// Starts loading: the scene is built during the next update and wakes in the one after, unless held.
    static std::shared_ptr<SceneLoad> Load(std::string name, Mode mode = Mode::Single);
    /// Destroys the scene's nodes (at the frame's end) and forgets it.
    static void Unload(const std::shared_ptr<Scene>& scene);
    /// Moves a root into the scene that no load replaces.
    static void KeepAcrossLoads(const Ref<Node>& root);
    /// Unloads every scene, kept nodes included, and forgets pending loads: for a restart or between tests.
    static void Reset();

    /// Advances loads, runs the start hooks that are due, then every live component's update.
    static void Update(float deltaSeconds);
    /// Every started live component's late update.
    static void LateUpdate();

    /// Where the scene's updates run among a frame's phases; drawing comes after both.
    static constexpr int UpdateOrder = 100;
    static constexpr int LateUpdateOrder = 200;
    /// Runs `Update` with the frame's scaled delta time, and then `LateUpdate`, in every frame of the loop.
    static void AddPhases(FrameLoop& loop);

    template <typename T>
    static Found<T> FindComponent(bool includeInactive = false) {
        for (const auto& scene : Loaded())
            for (const auto& root : scene->_roots)
                if (auto found = root->GetComponentInChildren<T>(includeInactive))
                    return found;
        return {};
    }
    /// Calls `visit` with each present T of the loaded scenes, in tree order, without making a list. `visit` must not
    /// add or remove nodes.
    template <typename T, typename Visit>
    static void ForEachComponent(Visit&& visit, bool includeInactive = false) {
        for (const auto& scene : TheLoaded())
            for (std::size_t i = 0; i < scene->_roots.size(); ++i)
                scene->_roots[i]->Walk(
                    [&visit](Node& node) {
                        node.ForEachComponent<T>(visit);
                        return true;
                    },
                    includeInactive);
    }
    template <typename T>
    static std::vector<Found<T>> FindComponents(bool includeInactive = false) {
        std::vector<Found<T>> found;
        for (const auto& scene : Loaded())
            for (const auto& root : scene->_roots)
                for (auto& component : root->GetComponentsInChildren<T>(includeInactive))
                    found.push_back(std::move(component));
        return found;
    }

private:
    friend class Node;
    friend class Component;

    static const std::vector<std::shared_ptr<Scene>>& TheLoaded();
    void RemoveRoot(const Node& root);
    void Activate();
    static void QueueStart(const std::shared_ptr<Component>& component);
    static void AdvanceLoads();
    /// Adds each component that is on to the lists given, to `updates` if its class may have an update hook and to
    /// `lateUpdates` if it may have a late one.
    static void CollectLive(std::vector<std::shared_ptr<Component>>* updates,
                            std::vector<std::shared_ptr<Component>>* lateUpdates);
    /// Runs the update hooks, or with `late` the late update hooks, of every component that is on.
    static void RunLive(bool late, float deltaSeconds);

    std::string _name;
    bool _loaded = false;
    std::vector<std::shared_ptr<Node>> _roots;
};

/// Makes the scene's own components known to content and to clones.
void RegisterScene();

} // namespace engine
