/*
 * Searches and edits the node tree through references that may have expired, so the editing
 * functions lock a reference first and do nothing when its node is gone. The searches recurse over
 * children and differ in the order of their results, which callers taking the first match depend
 * on. Removal and insertion mirror each other: one hides and detaches a node, the other attaches
 * and shows it.
 */
#include "ui/geometry/SceneObjects.h"

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace zuviva::SceneObjects {

// Only direct children are checked ahead of the descent, so this is not a search by depth: with
// A/X/Target and B/Target below the parent, the one under A is returned although it lies deeper.
Ref<Node> FindDeepChild(const Node& parent, std::string_view name) {
    if (auto direct = parent.FindChild(name))
        return direct;
    for (const auto& child : parent.Children())
        if (auto found = FindDeepChild(*child.Lock(), name))
            return found;
    return {};
}

bool FindDeepChildrenContains(const Node& parent, std::string_view text, std::vector<Ref<Node>>& found) {
    bool any = false;
    const auto children = parent.Children();
    for (const auto& child : children)
        if (child->Name().find(text) != std::string::npos) {
            found.push_back(child);
            any = true;
        }
    // The recursive call stands on the left of `||` so that it runs even when `any` is already
    // true; swapped, the search would stop descending after the first match.
    for (const auto& child : children)
        any = FindDeepChildrenContains(*child.Lock(), text, found) || any;
    return any;
}

std::vector<Ref<Node>> FindDeepChildren(const Node& parent, std::string_view name) {
    std::vector<Ref<Node>> found;
    for (const auto& child : parent.Children()) {
        if (child->Name() == name)
            found.push_back(child);
        // A match does not end the descent, so a node nested in a namesake is returned as well.
        auto below = FindDeepChildren(*child.Lock(), name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

Ref<engine::ui::Text> FindDeepChildText(const Node& node) {
    if (auto text = node.GetComponentInChildren<engine::ui::Text>())
        return text;
    for (const auto& child : node.Children())
        if (auto text = FindDeepChildText(*child.Lock()))
            return text;
    return {};
}

std::vector<Ref<Node>> Descendants(const Node& parent) {
    auto all = parent.Children();
    // The loop walks a list of its own because `all` grows inside it, and inserting would
    // invalidate its iterators. For A holding A1 and B holding B1 the result is A, B, A1, B1.
    for (const auto& child : parent.Children())
        if (auto live = child.Lock()) {
            const auto below = Descendants(*live);
            all.insert(all.end(), below.begin(), below.end());
        }
    return all;
}

bool Destroy(const Ref<Node>& node) {
    auto live = node.Lock();
    if (!live || live->IsDestroyRequested())
        return false;
    live->DestroyAndDetach();
    return true;
}

void DestroyChildren(Node& node) {
    // Each `Destroy` detaches a node from its parent, so the walk uses a copy of the list.
    auto children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        Destroy(*child);
}

std::string GetPath(const Node& node) {
    auto parent = node.Parent().Lock();
    return (parent ? GetPath(*parent) : std::string()) + "/" + node.Name();
}

std::string GetFullPathInScene(const Node& node) {
    auto parent = node.Parent().Lock();
    return parent ? GetFullPathInScene(*parent) + "/" + node.Name() : node.Name();
}

bool IsDisplayed(const Ref<Node>& node) {
    auto live = node.Lock();
    // A node waiting to be destroyed can still be locked, so it is ruled out separately.
    return live && !live->IsDestroyRequested() && live->ActiveInHierarchy();
}

void AddChild(Node& parent, const Ref<Node>& child) {
    auto live = child.Lock();
    if (!live)
        return;
    live->SetParent(Ref<Node>(std::static_pointer_cast<Node>(parent.SharedFromThis())), false);
    live->SetActive(true);
}

void AddChildAt(Node& parent, const Ref<Node>& child, std::size_t index) {
    // The child has to be under its new parent first, since the index counts among that parent's
    // children.
    AddChild(parent, child);
    if (auto live = child.Lock())
        live->SetSiblingIndex(index);
}

void RemoveChild(const Ref<Node>& child) {
    auto live = child.Lock();
    if (!live)
        return;
    // Hidden before it moves, so that it does not show at the scene root.
    live->SetActive(false);
    // A detached node needs a place to live until its owner takes it back: the root of its scene.
    live->SetParent({}, true);
}

void EnableDisableButtonText(engine::ui::Button& button) {
    auto node = button.GetNode().Lock();
    if (!node)
        return;
    if (auto text = FindDeepChildText(*node).Lock()) {
        auto colour = text->GetColor();
        // The alpha is set outright, not multiplied, so repeated calls do not fade the caption
        // further; its red, green and blue stay.
        colour.a = button.Interactable() ? 1.0f : 0.5f;
        text->SetColor(colour);
    }
}

void SetButtonInteractable(engine::ui::Button& button, bool interactable) {
    // The state must change first, because the caption's alpha is read from it.
    button.SetInteractable(interactable);
    EnableDisableButtonText(button);
}

} // namespace zuviva::SceneObjects
