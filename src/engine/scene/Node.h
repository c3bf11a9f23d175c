#pragma once

#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Scene;

/// What a component search returns: a `Ref` for objects, a short-lived handle for interfaces that are not.
template <typename T>
using Found = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, std::shared_ptr<T>>;

/// One object of the scene graph: a name, an ordered list of children, a transform, a layer, an active flag and
/// the components that give it behaviour. Parents own their children and scenes own their roots; a node made by
/// `Object::Create<Node>` belongs to nobody's scene until it is given a parent, and its components sleep until
/// then, which is how templates and clones are built before they wake.
///
/// `Destroy` passes on to the whole subtree: every component is disabled at once and leaves the frame's updates,
/// while the nodes stay in the tree, findable and with their `Ref`s resolving, until their destroy hooks run at the
/// frame's end, innermost first. Callers that need a node gone from its parent's children at once deactivate and
/// detach it first.
class Node final : public Object {
public:
    explicit Node(std::string name = "Node") : _name(std::move(name)) {}

    /// A node under `parent`, or at the root of the active scene when there is none. It is parented before any
    /// hook of its components runs.
    static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string DebugName() const override;

    Ref<Node> Parent() const;
    std::size_t ChildCount() const { return _children.size(); }
    Ref<Node> Child(std::size_t index) const;
    /// The child at `index` while it is present, else null: a plain pointer for the walks of a frame, which neither
    /// keep it nor change the tree meanwhile.
    Node* ChildIfPresent(std::size_t index) const {
        Node* child = index < _children.size() ? _children[index].get() : nullptr;
        return child && child->IsPresent() ? child : nullptr;
    }
    std::vector<Ref<Node>> Children() const;
    /// Moves the node under `parent` (the root of its scene when none). With `keepWorldPose` the local transform
    /// changes so that the node stays where it is on screen; without, the local transform is kept.
    void SetParent(const Ref<Node>& parent, bool keepWorldPose = true);
    /// Gives up a detached node, which the parent then owns. The node must have no parent yet.
    void AddChild(std::shared_ptr<Node> child, bool keepWorldPose = false);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// The scene the node's root belongs to, or null for a detached tree.
    std::shared_ptr<Scene> GetScene() const;
    /// The topmost ancestor, or the node itself.
    Ref<Node> Root() const;

    /// Deactivates the node, moves it out from under its parent (keeping its world pose) and destroys it, for
    /// callers whose lists must stop counting it within the frame.
    void DestroyAndDetach();

    /// The direct child of that name.
    Ref<Node> FindChild(std::string_view name) const;
    /// "A/B/C" below this node, one name per level.
    Ref<Node> Find(std::string_view path) const;
    /// The nearest descendant of that name: at every level the direct children come before anything below them.
    Ref<Node> FindDescendant(std::string_view name) const;
    /// "Root/A/B" from the root down, as logs name nodes.
    std::string Path() const;

    bool ActiveSelf() const { return _active; }
    void SetActive(bool active);
    /// Active itself and under active ancestors.
    bool ActiveInHierarchy() const;
    /// Active in hierarchy inside a loaded scene and not destroyed: the state in which its components run.
    bool IsLive() const;

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    glm::vec3 LocalPosition() const { return _position; }
    void SetLocalPosition(glm::vec3 position) { _position = position; }
    glm::quat LocalRotation() const { return _rotation; }
    void SetLocalRotation(glm::quat rotation) { _rotation = rotation; }
    /// Degrees about x, y and z.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _scale; }
    void SetLocalScale(glm::vec3 scale) { _scale = scale; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(glm::vec3 position);
    glm::quat WorldRotation() const;
    void SetWorldRotation(glm::quat rotation);
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    /// Adds a component; it wakes at once when the node is live. Its fields can be set before `OnStart`.
    template <typename T, typename... Arguments>
        requires std::is_base_of_v<Component, T>
    Ref<T> AddComponent(Arguments&&... arguments) {
        auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        Attach(component);
        return Ref<T>(component);
    }
    /// Adds a component made elsewhere, such as by its registered class.
    void Attach(std::shared_ptr<Component> component);
    std::vector<Ref<Component>> Components() const;

    /// The first component of the node that is a T, by class or interface.
    template <typename T>
    Found<T> GetComponent() const {
        // Layout and drawing ask this of every node each frame: the node's own list, without the general search.
        for (const auto& component : _components)
            if (component->IsPresent() && IsA<T>(*component))
                return Cast<T>(component);
        return Found<T>{};
    }
    /// The same as a plain pointer, or null: for the walks of a frame, which ask it of every node and keep nothing,
    /// so that they take no hold of the component. It lasts while the node keeps the component.
    template <typename T>
    T* FindComponent() const {
        for (const auto& component : _components)
            if (IsA<T>(*component) && component->IsPresent())
                return PointerTo<T>(component.get());
        return nullptr;
    }
    /// The node's own, then its descendants' (depth-first, in order). Inactive nodes count only when asked.
    template <typename T>
    Found<T> GetComponentInChildren(bool includeInactive = false) const {
        return Cast<T>(FirstComponent(Search::Children, includeInactive, Matches<T>()));
    }
    /// The node's own, then its ancestors', nearest first.
    template <typename T>
    Found<T> GetComponentInParent(bool includeInactive = false) const {
        return Cast<T>(FirstComponent(Search::Parents, includeInactive, Matches<T>()));
    }
    template <typename T>
    std::vector<Found<T>> GetComponents() const {
        return CastAll<T>(AllComponents(Search::Self, true, Matches<T>()));
    }
    /// Calls `visit` with each of the node's own components that is a T, in order, without making a list.
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const {
        // By index, and holding each one visited, so that a component added or removed meanwhile breaks nothing.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (!IsA<T>(*_components[i]))
                continue;
            const std::shared_ptr<Component> component = _components[i];
            if (!component->IsPresent())
                continue;
            if (T* found = PointerTo<T>(component.get()))
                visit(*found);
        }
    }
    template <typename T>
    std::vector<Found<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return CastAll<T>(AllComponents(Search::Children, includeInactive, Matches<T>()));
    }
    template <typename T>
    std::vector<Found<T>> GetComponentsInParent(bool includeInactive = false) const {
        return CastAll<T>(AllComponents(Search::Parents, includeInactive, Matches<T>()));
    }

    /// A detached copy of the subtree with its registered components. Fields that refer to nodes or components
    /// inside the subtree refer to their copies; components of unregistered classes cannot be copied and throw
    /// `std::logic_error`.
    std::shared_ptr<Node> CloneDetached() const;
    /// The copy, placed under `parent` (or at the active scene's root) and woken there.
    Ref<Node> Clone(const Ref<Node>& parent = {}, bool keepWorldPose = false) const;

    /// Visits the node and its descendants, parents before children, while `visit` returns true.
    bool Walk(const std::function<bool(Node&)>& visit, bool includeInactive = true);

    enum class Search { Self, Children, Parents };
    using Predicate = std::function<bool(const Component&)>;
    std::shared_ptr<Component> FirstComponent(Search search, bool includeInactive, const Predicate& matches) const;
    std::vector<std::shared_ptr<Component>> AllComponents(Search search, bool includeInactive,
                                                          const Predicate& matches) const;

protected:
    void OnDestroyRequested() override;
    void OnDestroyed() override;

private:
    friend class Scene;
    friend class Component;

    /// Whether the component is a T. A failed `dynamic_cast` compares type names all along the class tree, and layout
    /// and drawing ask several times a node each frame, so the answer is kept for each concrete class, by the number
    /// its components are given when they are put on a node. The table is a plain static one, read without a lock
    /// (any thread that works an answer out writes the same one), since a table of each thread's own costs a lookup
    /// of the thread's storage at every call.
    static constexpr std::uint32_t KnownClasses = 1024;
    template <typename T>
    static bool IsA(const Component& component) {
        const std::uint32_t number = component._classNumber;
        if (number == 0 || number >= KnownClasses)
            return dynamic_cast<const T*>(&component) != nullptr;
        // 0 not asked yet, 1 a T, 2 not a T.
        static std::array<std::atomic<std::uint8_t>, KnownClasses> known{};
        std::uint8_t answer = known[number].load(std::memory_order_relaxed);
        if (answer == 0) {
            answer = dynamic_cast<const T*>(&component) != nullptr ? 1 : 2;
            known[number].store(answer, std::memory_order_relaxed);
        }
        return answer == 1;
    }
    /// The component as a T, once `IsA` said it is one: a plain cast for a class below `Component`, whose place
    /// in the object is fixed, and a `dynamic_cast` for an interface beside it.
    template <typename T>
    static T* PointerTo(Component* component) {
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
    /// The same, as a pointer that holds it.
    template <typename T>
    static std::shared_ptr<T> CastPointer(const std::shared_ptr<Component>& component) {
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
            return std::static_pointer_cast<T>(component);
        else
            return std::dynamic_pointer_cast<T>(component);
    }
    template <typename T>
    static Predicate Matches() {
        return [](const Component& component) { return IsA<T>(component); };
    }
    template <typename T>
    static Found<T> Cast(const std::shared_ptr<Component>& component) {
        return Found<T>(CastPointer<T>(component));
    }
    template <typename T>
    static std::vector<Found<T>> CastAll(const std::vector<std::shared_ptr<Component>>& components) {
        std::vector<Found<T>> found;
        for (const auto& component : components)
            found.push_back(Cast<T>(component));
        return found;
    }

    void Detach();
    void Refresh();
    void NotifyParentChanged(bool keptWorldPose);
    void PruneComponents();
    void SetWorldMatrix(const glm::mat4& world);

    std::string _name;
    std::weak_ptr<Node> _parent;
    std::weak_ptr<Scene> _scene;
    std::vector<std::shared_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    glm::vec3 _position{0};
    glm::quat _rotation{1, 0, 0, 0};
    glm::vec3 _scale{1};
    int _layer = 0;
    bool _active = true;
};

} // namespace engine
