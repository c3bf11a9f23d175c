/*
 * Keeps the scene tree: a node is owned by its parent's list of children or, as a root, by its
 * scene's list, and points back up through weak pointers. Only the local position, rotation and
 * scale are stored; world values are worked out by climbing the parents at each call. `SetParent`,
 * `AddChild` and `SetActive` end in `Refresh`, which goes down the subtree so that components run
 * the hooks their new state calls for. Destruction has two steps: `OnDestroyRequested` passes the
 * request down, and `OnDestroyed` later ends the subtree and takes the node out of the tree.
 */
#include "engine/scene/Node.h"
#include "engine/scene/TreeVersion.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

template <typename T>
void Erase(std::vector<std::shared_ptr<T>>& list, const T& item) {
    std::erase_if(list, [&](const auto& entry) { return entry.get() == &item; });
}

/// The lists that a walk over the tree visits as they stood when it reached each node, laid one after another on one
/// stack per thread: a copy of each list would allocate at every node whose parent or activity changes, and a
/// carousel moves its pages between slots every few seconds of an idle screen.
template <typename T>
class Snapshot {
public:
    explicit Snapshot(const std::vector<std::shared_ptr<T>>& list) : _from(Stack().size()) {
        Stack().insert(Stack().end(), list.begin(), list.end());
        _to = Stack().size();
    }
    // Cuts the stack back to where this snapshot began, so snapshots on one thread must end in the
    // reverse order of their making, as nested scopes do.
    ~Snapshot() { Stack().erase(Stack().begin() + static_cast<std::ptrdiff_t>(_from), Stack().end()); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    /// Calls `visit` with each entry in order. By index: a walk further down lays its own entries on the same stack
    /// and may move it.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        // The copied pointers keep an entry alive even if a hook removes it from the node's list
        // during the walk.
        for (std::size_t i = _from; i < _to; ++i)
            visit(*Stack()[i]);
    }

private:
    static std::vector<std::shared_ptr<T>>& Stack() {
        thread_local std::vector<std::shared_ptr<T>> stack;
        return stack;
    }

    std::size_t _from;
    std::size_t _to = 0;
};

// A failure is logged here so that the caller's loop still reaches the remaining components and
// children.
void DestroyNow(Object& object) {
    try {
        object.DestroyImmediately();
    } catch (const std::exception& error) {
        LogError("Destroying {} failed: {}", object.DebugName(), error.what());
    }
}

} // namespace

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
    auto node = Object::Create<Node>(std::move(name));
    if (parent)
        parent->AddChild(node);
    else
        Scene::Active()->AddRoot(node);
    return Ref<Node>(node);
}

std::string Node::DebugName() const {
    return "node " + Path();
}

Ref<Node> Node::Parent() const {
    return Ref<Node>(_parent.lock());
}

Ref<Node> Node::Child(std::size_t index) const {
    return index < _children.size() ? Ref<Node>(_children[index]) : Ref<Node>();
}

std::vector<Ref<Node>> Node::Children() const {
    return {_children.begin(), _children.end()};
}

void Node::SetParent(const Ref<Node>& parentRef, bool keepWorldPose) {
    TreeChanged();
    auto parent = parentRef.Lock();
    // Climbs from the new parent to its root; meeting this node on the way means that the move
    // would close a loop, and it is refused before anything has changed.
    for (auto up = parent; up; up = up->_parent.lock())
        if (up.get() == this)
            throw std::logic_error("Cannot put " + Path() + " under itself or its own descendant");
    auto self = std::static_pointer_cast<Node>(SharedFromThis());
    // The world matrix and the scene must be read before `Detach`, which clears the links that
    // both are found through.
    const glm::mat4 world = WorldMatrix();
    auto scene = GetScene();
    Detach();
    if (parent) {
        parent->_children.push_back(self);
        _parent = parent;
    } else if (scene) {
        scene->_roots.push_back(self);
        _scene = scene;
    }
    // Must follow the new link, as `SetWorldMatrix` works out the local pose against the current
    // parent.
    if (keepWorldPose)
        SetWorldMatrix(world);
    // Components hear of the new parent before `Refresh` may enable or disable them because of it.
    NotifyParentChanged(keepWorldPose);
    Refresh();
}

void Node::AddChild(std::shared_ptr<Node> child, bool keepWorldPose) {
    TreeChanged();
    if (child->_parent.lock() || child->_scene.lock())
        throw std::logic_error("AddChild takes a detached node, not " + child->Path());
    if (child.get() == this)
        throw std::logic_error("Cannot put " + Path() + " under itself");
    const glm::mat4 world = child->WorldMatrix();
    _children.push_back(child);
    child->_parent = std::static_pointer_cast<Node>(SharedFromThis());
    if (keepWorldPose)
        child->SetWorldMatrix(world);
    child->NotifyParentChanged(keepWorldPose);
    child->Refresh();
}

// Only cuts the links and leaves `Refresh` to the caller. The list it erases from may hold the
// last owning pointer, so the caller must hold one of its own, as `SetParent` and `OnDestroyed`
// do.
void Node::Detach() {
    TreeChanged();
    if (auto parent = _parent.lock())
        Erase(parent->_children, *this);
    else if (auto scene = _scene.lock())
        scene->RemoveRoot(*this);
    _parent.reset();
    _scene.reset();
}

void Node::DestroyAndDetach() {
    if (GetState() != State::Alive)
        return;
    // Deactivating first lets the disable hooks run while the node still has its old parent. The
    // move to the scene's roots then takes it out of that parent's children at once, before the
    // destruction is carried out.
    SetActive(false);
    SetParent({}, true);
    Destroy();
}

std::size_t Node::SiblingIndex() const {
    const std::vector<std::shared_ptr<Node>>* siblings = nullptr;
    if (auto parent = _parent.lock())
        siblings = &parent->_children;
    else if (auto scene = _scene.lock())
        siblings = &scene->_roots;
    if (!siblings)
        return 0;
    auto found = std::ranges::find_if(*siblings, [&](const auto& node) { return node.get() == this; });
    return static_cast<std::size_t>(found - siblings->begin());
}

void Node::SetSiblingIndex(std::size_t index) {
    TreeChanged();
    std::vector<std::shared_ptr<Node>>* siblings = nullptr;
    if (auto parent = _parent.lock())
        siblings = &parent->_children;
    else if (auto scene = _scene.lock())
        siblings = &scene->_roots;
    if (!siblings)
        return;
    // Keeps the node alive between its removal from the list and its return to it.
    auto self = std::static_pointer_cast<Node>(SharedFromThis());
    Erase(*siblings, *this);
    // The index counts in the list without this node and is clamped to its end: among four
    // siblings, 9 puts the node last, at 3.
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings->size())), self);
}

std::shared_ptr<Scene> Node::GetScene() const {
    const Node* root = this;
    // Only a root carries the link to the scene, so the answer is found at the top; null for a
    // detached tree.
    while (auto parent = root->_parent.lock())
        root = parent.get();
    return root->_scene.lock();
}

Ref<Node> Node::Root() const {
    auto root = std::static_pointer_cast<Node>(const_cast<Node*>(this)->SharedFromThis());
    while (auto parent = root->_parent.lock())
        root = parent;
    return Ref<Node>(root);
}

Ref<Node> Node::FindChild(std::string_view name) const {
    for (const auto& child : _children)
        if (child->_name == name)
            return Ref<Node>(child);
    return {};
}

Ref<Node> Node::Find(std::string_view path) const {
    auto node = std::static_pointer_cast<Node>(const_cast<Node*>(this)->SharedFromThis());
    // Takes one name per turn: "A/B" looks for "A" among the children, then for "B" among the
    // children of that one. An empty path gives this node, and a missing name ends the loop with
    // an absent reference.
    while (node && !path.empty()) {
        auto slash = path.find('/');
        node = node->FindChild(path.substr(0, slash)).Lock();
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return Ref<Node>(node);
}

Ref<Node> Node::FindDescendant(std::string_view name) const {
    if (auto direct = FindChild(name))
        return direct;
    // After the direct children, each child's subtree is searched to its full depth in turn, so a
    // deep match under the first child wins over a shallower one under the second.
    for (const auto& child : _children)
        if (auto found = child->FindDescendant(name))
            return found;
    return {};
}

std::string Node::Path() const {
    auto parent = _parent.lock();
    return parent ? parent->Path() + "/" + _name : _name;
}

void Node::SetActive(bool active) {
    if (_active == active)
        return;
    _active = active;
    TreeChanged();
    Refresh();
}

// Looks at the flags alone. A node in a detached tree can be active here and still fail `IsLive`,
// which also wants each node up to the root alive and the scene loaded.
bool Node::ActiveInHierarchy() const {
    auto parent = _parent.lock();
    return _active && (!parent || parent->ActiveInHierarchy());
}

bool Node::IsLive() const {
    if (!_active || GetState() != State::Alive)
        return false;
    if (auto parent = _parent.lock())
        return parent->IsLive();
    auto scene = _scene.lock();
    return scene && scene->IsLoaded();
}

glm::vec3 Node::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(_rotation));
}

void Node::SetLocalEulerAngles(glm::vec3 degrees) {
    _rotation = glm::quat(glm::radians(degrees));
}

glm::mat4 Node::LocalMatrix() const {
    // Most nodes of a screen are not turned: their matrix is the scale and the move alone, the same numbers that the
    // full product gives, made without it, as every walk asks for every node's.
    if (_rotation == glm::quat(1, 0, 0, 0)) {
        glm::mat4 matrix(1);
        matrix[0][0] = _scale.x;
        matrix[1][1] = _scale.y;
        matrix[2][2] = _scale.z;
        matrix[3] = glm::vec4(_position, 1);
        return matrix;
    }
    // Read from the right: a point is scaled, then turned, then moved. `SetWorldMatrix` takes a
    // matrix apart on the same assumption.
    return glm::scale(glm::translate(glm::mat4(1), _position) * glm::mat4_cast(_rotation), _scale);
}

glm::mat4 Node::WorldMatrix() const {
    auto parent = _parent.lock();
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::WorldPosition() const {
    return glm::vec3(WorldMatrix()[3]);
}

void Node::SetWorldPosition(glm::vec3 position) {
    auto parent = _parent.lock();
    // Undoes the parent's transform: under a parent at x = 10 with scale 2, the world position x =
    // 14 is stored as 2.
    _position = parent ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(position, 1)) : position;
}

glm::quat Node::WorldRotation() const {
    auto parent = _parent.lock();
    return parent ? parent->WorldRotation() * _rotation : _rotation;
}

void Node::SetWorldRotation(glm::quat rotation) {
    auto parent = _parent.lock();
    // World is parent times local, so the parent's inverse goes on the left; quaternion products
    // cannot be swapped.
    _rotation = parent ? glm::inverse(parent->WorldRotation()) * rotation : rotation;
}

glm::vec3 Node::TransformPoint(glm::vec3 local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

void Node::SetWorldMatrix(const glm::mat4& world) {
    auto parent = _parent.lock();
    const glm::mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
    // Shear, which only a non-uniform scale under a rotation makes, cannot be kept and is dropped.
    _position = glm::vec3(local[3]);
    glm::vec3 axes[3] = {glm::vec3(local[0]), glm::vec3(local[1]), glm::vec3(local[2])};
    _scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    // Lengths lose the sign, but a negative triple product shows a mirrored matrix. The sign goes
    // to x whichever axis was mirrored, and the rotation makes up for it: scale (1, -1, 1) comes
    // back as (-1, 1, 1) with a half turn about z, which is the same matrix.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0)
        _scale.x = -_scale.x;
    glm::mat3 rotation(1);
    for (int i = 0; i < 3; ++i)
        if (_scale[i] != 0)
            rotation[i] = axes[i] / _scale[i];
    _rotation = glm::quat_cast(rotation);
}

void Node::Attach(std::shared_ptr<Component> component) {
    TreeChanged();
    if (component->_node.lock())
        throw std::logic_error("A component belongs to one node only");
    // `typeid` on a reference to a polymorphic object gives its concrete class, which both the
    // registry and the class number are keyed by.
    const Component& added = *component;
    if (!component->_class)
        component->_class = ComponentRegistry::Find(typeid(added));
    component->_classNumber = Component::ClassNumber(typeid(added));
    component->_node = std::static_pointer_cast<Node>(SharedFromThis());
    _components.push_back(component);
    // Comes last, because `Refresh` reads `_node` and may run hooks that expect the component to
    // be in the node's list.
    if (GetState() == State::Alive)
        component->Refresh();
}

std::vector<Ref<Component>> Node::Components() const {
    std::vector<Ref<Component>> present;
    for (const auto& component : _components)
        if (component->IsPresent())
            present.emplace_back(component);
    return present;
}

bool Node::Walk(const std::function<bool(Node&)>& visit, bool includeInactive) {
    // True means "go on": a skipped inactive subtree does not end the walk for its siblings,
    // whereas a false from `visit` stops it everywhere.
    if (!includeInactive && !_active)
        return true;
    if (!visit(*this))
        return false;
    // By index, holding each child, rather than a copy of the list: the scene walks every node twice a frame.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (const std::shared_ptr<Node> child = _children[i]; !child->Walk(visit, includeInactive))
            return false;
    return true;
}

std::shared_ptr<Component> Node::FirstComponent(Search search, bool includeInactive, const Predicate& matches) const {
    // Asked for several times a frame by layout and drawing, so it stops at the first match and keeps no list.
    const auto first = [&](const Node& node) -> std::shared_ptr<Component> {
        for (const auto& component : node._components)
            if (component->IsPresent() && matches(*component))
                return component;
        return nullptr;
    };
    // Visits a node before its children and each subtree before the next, the same order as
    // `Walk`, so the first match here is also the first in `AllComponents`.
    const auto below = [&](this const auto& self, const Node& node) -> std::shared_ptr<Component> {
        if (!includeInactive && !node._active)
            return nullptr;
        if (auto found = first(node))
            return found;
        for (const auto& child : node._children)
            if (auto found = self(*child))
                return found;
        return nullptr;
    };
    switch (search) {
    case Search::Self:
        return first(*this);
    case Search::Children:
        // `below` checks flags only from this node down, so the ancestors have to be checked once
        // at the start.
        return includeInactive || ActiveInHierarchy() ? below(*this) : nullptr;
    case Search::Parents:
        if (includeInactive || ActiveInHierarchy())
            if (auto found = first(*this))
                return found;
        // An inactive node does not end the climb: with `includeInactive` false it is passed over,
        // and an active ancestor further up can still match.
        for (auto node = _parent.lock(); node; node = node->_parent.lock())
            if (includeInactive || node->ActiveInHierarchy())
                if (auto found = first(*node))
                    return found;
        return nullptr;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Component>> Node::AllComponents(Search search, bool includeInactive,
                                                            const Predicate& matches) const {
    std::vector<std::shared_ptr<Component>> found;
    auto collect = [&](const Node& node) {
        for (const auto& component : node._components)
            if (component->IsPresent() && matches(*component))
                found.push_back(component);
    };
    auto self = std::static_pointer_cast<Node>(const_cast<Node*>(this)->SharedFromThis());
    switch (search) {
    case Search::Self:
        collect(*this);
        break;
    case Search::Children:
        if (includeInactive || ActiveInHierarchy())
            self->Walk(
                [&](Node& node) {
                    collect(node);
                    return true;
                },
                includeInactive);
        break;
    case Search::Parents:
        for (auto node = self; node; node = node->_parent.lock())
            if (includeInactive || node->ActiveInHierarchy())
                collect(*node);
        break;
    }
    return found;
}

// Works in two passes. The first copies nodes and components and records each pair in `clones`;
// the second copies the fields, when a reference to any node or component copied can be
// redirected, even one that comes later in the tree. No hooks of the component life cycle are run
// from here, as nothing is refreshed until the copy is put in a tree.
std::shared_ptr<Node> Node::CloneDetached() const {
    CloneMap clones;
    std::vector<std::pair<const Component*, Component*>> copies;
    std::function<std::shared_ptr<Node>(const Node&)> copyNode = [&](const Node& original) {
        auto copy = Object::Create<Node>(original._name);
        copy->_position = original._position;
        copy->_rotation = original._rotation;
        copy->_scale = original._scale;
        copy->_layer = original._layer;
        copy->_active = original._active;
        clones[&original] = copy;
        for (const auto& component : original._components) {
            if (!component->IsPresent())
                continue;
            // The registered class supplies both the factory and the list of fields, so without it
            // there is nothing to copy by.
            if (!component->_class)
                throw std::logic_error("Cannot clone " + component->DebugName() + ": its class is not registered");
            auto componentCopy = component->_class->create();
            componentCopy->_class = component->_class;
            // Only the enabled flag is carried over; the woken and started flags keep their
            // initial values, so the copy goes through its own creation and start.
            componentCopy->_enabled = component->_enabled;
            componentCopy->_node = copy;
            const Component& made = *componentCopy;
            componentCopy->_classNumber = Component::ClassNumber(typeid(made));
            copy->_components.push_back(componentCopy);
            clones[component.get()] = componentCopy;
            copies.emplace_back(component.get(), componentCopy.get());
        }
        for (const auto& child : original._children) {
            auto childCopy = copyNode(*child);
            childCopy->_parent = copy;
            copy->_children.push_back(std::move(childCopy));
        }
        return copy;
    };
    auto root = copyNode(*this);
    // Only the fields listed in the class's description are copied; other members keep what the
    // factory gave them.
    for (const auto& [original, copy] : copies)
        for (const auto& field : original->_class->fields)
            field.copy(*original, *copy, clones);
    return root;
}

Ref<Node> Node::Clone(const Ref<Node>& parent, bool keepWorldPose) const {
    auto copy = CloneDetached();
    // The detached copy knows only its local pose: the world pose to keep is the original's.
    if (keepWorldPose)
        copy->SetWorldMatrix(WorldMatrix());
    // `AddChild` reads the copy's world matrix before linking it and converts it to the parent's
    // space. Without `keepWorldPose` the original's local pose applies under the new parent.
    if (parent)
        parent->AddChild(copy, keepWorldPose);
    else
        Scene::Active()->AddRoot(copy);
    return Ref<Node>(copy);
}

void Node::OnDestroyRequested() {
    // Both loops run over copies of the lists, since the hooks that a request sets off may add or
    // remove entries.
    for (auto components = _components; const auto& component : components)
        component->Destroy();
    for (auto children = _children; const auto& child : children)
        child->Destroy();
}

void Node::OnDestroyed() {
    TreeChanged();
    // `Detach` may drop the last pointer that owns this node, and its members are still used after
    // that.
    auto self = SharedFromThis();
    for (auto components = _components; const auto& component : components)
        DestroyNow(*component);
    // A child's own `OnDestroyed` detaches it, which erases it from `_children`; hence the loop
    // over a copy.
    for (auto children = _children; const auto& child : children)
        DestroyNow(*child);
    Detach();
    _components.clear();
    _children.clear();
}

// A node's own components come before its children. One that a hook adds meanwhile is not in the
// snapshot, but `Attach` or `AddChild` has already refreshed it.
void Node::Refresh() {
    Snapshot<Component>(_components).ForEach([](Component& component) { component.Refresh(); });
    Snapshot<Node>(_children).ForEach([](Node& child) { child.Refresh(); });
}

// Only the components of the moved node are told, not those of its descendants, and one that
// throws does not keep the others from hearing.
void Node::NotifyParentChanged(bool keptWorldPose) {
    Snapshot<Component>(_components).ForEach([keptWorldPose](Component& component) {
        try {
            component.OnParentChanged(keptWorldPose);
        } catch (const std::exception& error) {
            LogError("OnParentChanged of {} failed: {}", component.DebugName(), error.what());
        }
    });
}

// Until this runs, destroyed components can still sit in the list, which is why the searches test
// `IsPresent`. The tree counts as changed only if something was removed.
void Node::PruneComponents() {
    if (std::erase_if(_components, [](const auto& component) { return !component->IsPresent(); }) > 0)
        TreeChanged();
}

} // namespace engine
