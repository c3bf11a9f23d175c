/*
 * Keeps the children of a container as a stack of elements that can be added, removed and moved
 * between areas. The container's child list is the record of the elements, and their order in it
 * is their place in the stack. PutElement, AddElements and RemoveElements change that list, then
 * call Arrange, then raise the count events, so listeners see the new layout's goals already set.
 * Take and RemoveElement leave the layout to the caller. CalculatePositions does the arithmetic
 * for both Arrange and GetNextPosition.
 */
#include "ui/dragdrop/DragAndDropArea.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "ui/dragdrop/DragAndDropController.h"
#include "ui/geometry/RectExtensions.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace zuviva {

void DragAndDropArea::Describe(engine::ComponentDescription<DragAndDropArea>& description) {
    description.Field("id", &DragAndDropArea::id)
        .Field("_isDraggable", &DragAndDropArea::_isDraggable)
        .Field("_isDroppable", &DragAndDropArea::_isDroppable)
        .Required("_container", &DragAndDropArea::_container)
        .Required("_elementTemplate", &DragAndDropArea::_elementTemplate)
        .Field("_order", &DragAndDropArea::_order)
        .Field("_padding", &DragAndDropArea::_padding)
        .Field("_spacing", &DragAndDropArea::_spacing);
}

int DragAndDropArea::elementCount() const {
    auto container = _container.Lock();
    // Every child counts, so the container must hold nothing but elements.
    return container ? static_cast<int>(container->GetNode()->ChildCount()) : 0;
}

DragAndDropArea::Element DragAndDropArea::Get(int index) const {
    if (index < 0 || index >= elementCount())
        return {};
    return _container->GetNode()->Child(static_cast<std::size_t>(index))->GetComponent<engine::RectTransform>();
}

std::vector<engine::Ref<engine::Node>> DragAndDropArea::Elements() const {
    auto container = _container.Lock();
    return container ? container->GetNode()->Children() : std::vector<engine::Ref<engine::Node>>{};
}

float DragAndDropArea::ChildHeight() const {
    // An empty area has no child to measure, so the template stands in. This one height is used
    // for the whole stack.
    auto first = isEmpty() ? _elementTemplate.Lock() : Get(0).Lock();
    return first ? first->Size().y : 0;
}

const std::array<glm::vec2, DragAndDropArea::MAX_ELEMENT_COUNT>&
DragAndDropArea::CalculatePositions(int count, float childHeight) const {
    // The buffer holds MAX_ELEMENT_COUNT slots; a larger count would write past its end.
    if (count > MAX_ELEMENT_COUNT)
        throw std::out_of_range(GetNode()->Name() + " cannot lay out " + std::to_string(count) + " elements, only " +
                                std::to_string(MAX_ELEMENT_COUNT));
    const engine::Rect rect = _container->LocalRect();
    const float height = childHeight;
    float step = _spacing + height;
    // A stack taller than the container is pressed together so that the last element still ends at its far edge.
    if (count > 1 && rect.height < _padding + step * static_cast<float>(count))
        step = (rect.height - _padding - height) / static_cast<float>(count - 1);
    const bool fromTop = _order == Order::TopToBottom;
    const float start = fromTop ? rect.YMin() + rect.height : rect.YMin();
    const float direction = fromTop ? -1.0F : 1.0F;
    for (int i = 0; i < count; ++i)
        _positionBuffer[static_cast<std::size_t>(i)] = {
            rect.Center().x, start + direction * (height * 0.5F + _padding + step * static_cast<float>(i))};
    // This is the area's one buffer, so the next call overwrites what the caller holds.
    return _positionBuffer;
}

void DragAndDropArea::Arrange() {
    const int count = elementCount();
    if (count == 0)
        return;
    const auto& positions = CalculatePositions(count, ChildHeight());
    const bool animate = controller && controller->animateLayout;
    for (int i = 0; i < count; ++i) {
        auto node = _container->GetNode()->Child(static_cast<std::size_t>(i));
        const glm::vec3 goal(positions[static_cast<std::size_t>(i)], 0);
        if (animate) {
            // An earlier move still running would compete with the new one for the same position.
            engine::Tweens::Kill(*node.Lock());
            engine::Tweens::MoveLocal(node, goal, engine::Seconds(controller->layoutDuration))
                .SetEase(controller->layoutEase);
        } else {
            node->SetLocalPosition(goal);
            if (auto rect = node->GetComponent<engine::RectTransform>())
                rect->AdoptPosition();
        }
    }
    // When animating, this is raised once the moves are set up, so nodes may not be at their goals
    // yet.
    onLayoutUpdate.Raise(this);
}

glm::vec2 DragAndDropArea::GetNextPosition() const {
    const int count = elementCount();
    // Laid out as if one more element were there, so a stack that would be pressed together is
    // allowed for. With three elements this takes slot 3 of a layout for four; a full area throws.
    const auto& positions = CalculatePositions(count + 1, ChildHeight());
    return RectTransformExtensions::LocalPointToScreenPoint(*_container.Lock(),
                                                            positions[static_cast<std::size_t>(count)]);
}

glm::vec2 DragAndDropArea::GetElementPosition(int index) const {
    auto element = Get(index).Lock();
    if (!element)
        return {0, 0};
    // The node's present position, which during an animated layout is not yet its goal.
    return RectTransformExtensions::LocalPointToScreenPoint(*_container.Lock(),
                                                            glm::vec2(element->GetNode()->LocalPosition()));
}

bool DragAndDropArea::Contains(glm::vec2 screenPoint) const {
    auto container = _container.Lock();
    return container && RectTransformExtensions::ContainsScreenPoint(*container, screenPoint);
}

bool DragAndDropArea::Intersects(const engine::RectTransform& other, engine::Rect& intersection) const {
    return RectExtensions::Intersects(RectTransformExtensions::GetWorldRect(*_container.Lock()),
                                      RectTransformExtensions::GetWorldRect(other), intersection);
}

float DragAndDropArea::Intersection(const engine::RectTransform& other) const {
    engine::Rect intersection;
    return Intersects(other, intersection) ? intersection.width * intersection.height : 0;
}

bool DragAndDropArea::Overlaps(const engine::RectTransform& other) const {
    return RectTransformExtensions::GetWorldRect(*_container.Lock())
        .Overlaps(RectTransformExtensions::GetWorldRect(other));
}

void DragAndDropArea::PutElement(const Element& element, DragAndDropArea* source) {
    auto rect = element.Lock();
    if (!rect)
        return;
    rect->GetNode()->SetParent(_container->GetNode(), true);
    // The last sibling takes the end of the stack, the place GetNextPosition foretells.
    rect->GetNode()->SetSiblingIndex(rect->GetNode()->Parent()->ChildCount() - 1);
    Arrange();
    onElementsAdded.Raise(this, source, 1);
    onElementsCountChanged.Raise(this);
}

void DragAndDropArea::Put(DragAndDropArea& source, const Element& element) {
    const bool sameTemplate = _elementTemplate.Lock() == source._elementTemplate.Lock();
    if (element.Lock()) {
        // Areas with the same template can hand the node itself over. Otherwise the source's
        // element is destroyed and one is cloned from this area's template.
        if (sameTemplate) {
            PutElement(element, &source);
        } else {
            source.RemoveElement(element);
            AddElements(1, &source);
        }
    } else if (sameTemplate) {
        // Take gives the source's last element and raises the source's events; from an empty
        // source it gives nothing, and PutElement returns at once.
        PutElement(source.Take(_container->GetNode()), &source);
    } else {
        source.RemoveElements(1);
        AddElements(1, &source);
    }
    // Closes the gap, as Take and RemoveElement do not arrange.
    source.Arrange();
}

DragAndDropArea::Element DragAndDropArea::Take(const engine::Ref<engine::Node>& newParent) {
    Element last = GetLast();
    if (auto rect = last.Lock()) {
        rect->GetNode()->SetParent(newParent, true);
        onElementsRemoved.Raise(this, 1);
        onElementsCountChanged.Raise(this);
    }
    return last;
}

void DragAndDropArea::Destroy(const engine::Ref<engine::Node>& element) {
    if (auto node = element.Lock())
        node->DestroyAndDetach();
}

void DragAndDropArea::RemoveElement(const Element& element) {
    auto rect = element.Lock();
    if (!rect)
        return;
    Destroy(rect->GetNode());
    onElementsRemoved.Raise(this, 1);
    onElementsCountChanged.Raise(this);
}

void DragAndDropArea::AddElements(int count, DragAndDropArea* source) {
    if (count < 1)
        return;
    // Tested before cloning, so a refused call adds no element. Subtracting from the maximum also
    // avoids the overflow that adding to a huge count could cause.
    if (count > MAX_ELEMENT_COUNT - elementCount())
        throw std::out_of_range(GetNode()->Name() + " has room for " +
                                std::to_string(MAX_ELEMENT_COUNT - elementCount()) + " more elements, not " +
                                std::to_string(count));
    auto element = _elementTemplate.Lock();
    if (!element)
        throw std::logic_error(GetNode()->Name() + " has no element template");
    for (int i = 0; i < count; ++i) {
        auto made = element->GetNode()->Clone(_container->GetNode());
        made->SetActive(true);
    }
    Arrange();
    onElementsAdded.Raise(this, source, count);
    onElementsCountChanged.Raise(this);
}

void DragAndDropArea::RemoveElements(int count) {
    // The sign is ignored and the number capped: -5 with three elements removes three.
    const int n = std::min(elementCount(), std::abs(count));
    if (n < 1)
        return;
    // The last child is looked up anew each time, so each destroyed node must leave the container
    // at once.
    for (int i = 0; i < n; ++i)
        Destroy(_container->GetNode()->Child(_container->GetNode()->ChildCount() - 1));
    Arrange();
    // Listeners have always been told -1 here, whatever the number removed.
    onElementsRemoved.Raise(this, -1);
    onElementsCountChanged.Raise(this);
}

void DragAndDropArea::SetCount(int count) {
    // Going from three to five adds two, with no source area given to listeners. A negative count
    // empties the area, since RemoveElements caps the number.
    const int current = elementCount();
    if (count > current)
        AddElements(count - current, nullptr);
    else if (count < current)
        RemoveElements(current - count);
}

} // namespace zuviva
