#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The scene-graph operations that views and controllers share: searching below a node by name, walking children,
/// adding components, taking nodes out at once, and asking whether an element is on screen. Inactive nodes count
/// in every search.
namespace SceneObjects {

using engine::Node;
using engine::Ref;

/// The first node of that name below `parent`: a direct child wins, then each child's subtree in order.
Ref<Node> FindDeepChild(const Node& parent, std::string_view name);
/// Appends every node below `parent` whose name contains `text`, a node's matching children before what lies
/// below them; true when anything was appended.
bool FindDeepChildrenContains(const Node& parent, std::string_view text, std::vector<Ref<Node>>& found);
/// Every node of that name below `parent`, depth first, each before its subtree.
std::vector<Ref<Node>> FindDeepChildren(const Node& parent, std::string_view name);
/// The first text at or below `node` that is on.
Ref<engine::ui::Text> FindDeepChildText(const Node& node);

/// Every node below `parent`: its children first, then each child's descendants in turn.
std::vector<Ref<Node>> Descendants(const Node& parent);

/// Deactivates the node, takes it from its parent and destroys it, so that its parent's layout and children lose
/// it within the frame. False for a node that is absent already.
bool Destroy(const Ref<Node>& node);
/// The same for every child, from the last to the first.
void DestroyChildren(Node& node);
/// A new node under `parent` holding one new T, named `name` or else after the type.
template <typename T>
Ref<T> Create(const Ref<Node>& parent, std::string name) {
    return Node::Create(std::move(name), parent)->template AddComponent<T>();
}
template <typename T>
Ref<T> GetOrCreateComponent(Node& node) {
    if (auto found = node.GetComponent<T>())
        return found;
    return node.AddComponent<T>();
}
/// "/Root/A/B": every path begins with the slash.
std::string GetPath(const Node& node);
/// "Root/A/B", without the leading slash.
std::string GetFullPathInScene(const Node& node);

/// Present and active in the hierarchy.
bool IsDisplayed(const Ref<Node>& node);
/// Puts `child` under `parent` keeping its local placement, and shows it.
void AddChild(Node& parent, const Ref<Node>& child);
void AddChildAt(Node& parent, const Ref<Node>& child, std::size_t index);
/// Hides `child` and takes it from its parent, keeping where it is in the world.
void RemoveChild(const Ref<Node>& child);

/// A button's caption at full strength while it can be pressed and half strength while it cannot.
void EnableDisableButtonText(engine::ui::Button& button);
/// Whether the button takes taps, with its caption dimmed to match.
void SetButtonInteractable(engine::ui::Button& button, bool interactable);

} // namespace SceneObjects
} // namespace zuviva
