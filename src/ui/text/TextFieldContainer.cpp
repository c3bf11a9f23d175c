/*
 * Mirrors a group of elements when the language direction changes, using a process-wide function
 * that supplies the direction at start. `Layout` takes one of three ways: it reverses the children
 * of a horizontal layout group, flips the elements listed by name, or flips the whole subtree.
 */
#include "ui/text/TextFieldContainer.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/ContentLists.h"

namespace zuviva {
namespace {

std::function<LangDir()>& DirectionSource() {
    static std::function<LangDir()> source;
    return source;
}

} // namespace

void UseContainerDirection(std::function<LangDir()> direction) {
    DirectionSource() = std::move(direction);
}

void TextFieldContainer::Describe(engine::ComponentDescription<TextFieldContainer>& description) {
    description.Field("perChild", &TextFieldContainer::_perChild).Field("elements", &TextFieldContainer::_elements);
}

void TextFieldContainer::OnStart() {
    if (DirectionSource())
        Layout(DirectionSource()());
}

void TextFieldContainer::FlipHorizontally(engine::RectTransform& rect, bool keepPositioning, bool recursive) {
    if (recursive)
        if (auto node = rect.GetNode().Lock())
            for (const auto& child : node->Children())
                if (auto childRect = child->GetComponent<engine::RectTransform>().Lock())
                    FlipHorizontally(*childRect, false, true);
    // Mirroring is its own inverse: a pivot of 0.2 becomes 0.8 and a second flip brings 0.2 back.
    rect.SetPivot({1 - rect.Pivot().x, rect.Pivot().y});
    if (keepPositioning)
        return;
    const glm::vec2 min = rect.AnchorMin(), max = rect.AnchorMax();
    // The two anchors trade places so that the minimum stays the smaller: 0 and 0.25 become 0.75
    // and 1.
    rect.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    rect.SetAnchoredPosition({-rect.AnchoredPosition().x, rect.AnchoredPosition().y});
}

void TextFieldContainer::Layout(LangDir langDir) {
    // Since a second flip undoes the first, repeating the current direction must do nothing.
    if (langDir == _dir)
        return;
    _dir = langDir;
    auto node = GetNode().Lock();
    if (!node)
        return;
    if (node->GetComponent<engine::ui::HorizontalLayoutGroup>()) {
        const auto children = node->Children();
        // Moving each child to the front in turn reverses them: A B C becomes B A C, then C B A.
        for (const auto& child : children)
            child->SetSiblingIndex(0);
        return;
    }
    if (_perChild && !_elements.empty()) {
        // Names are separated by blanks, so a listed name cannot contain one. Names not found are
        // skipped, and the descendants of a listed element are not flipped.
        for (const std::string& name : ContentLists::Split(_elements, ' ')) {
            auto element = node->FindDescendant(name);
            if (auto rect = element ? element->GetComponent<engine::RectTransform>().Lock() : nullptr)
                FlipHorizontally(*rect, false, false);
        }
        return;
    }
    if (auto rect = node->GetComponent<engine::RectTransform>().Lock())
        FlipHorizontally(*rect, true, true);
}

} // namespace zuviva
