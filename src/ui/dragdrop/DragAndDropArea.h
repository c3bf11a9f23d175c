#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Rect.h"
#include "engine/scene/RectTransform.h"

#include <array>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace zuviva {

class DragAndDropController;

/// One stack of interchangeable elements made from one template: the container's children, hanging from its top
/// edge or standing on its bottom edge. It creates, destroys, gives out and takes in its elements, tells where the
/// next one would go, and raises an event for everything that happens to it. Its owner may refuse drags from it and
/// drops on it.
class DragAndDropArea : public engine::Component {
public:
    enum class Order { TopToBottom = 0, BottomToTop = 1 };
    using Element = engine::Ref<engine::RectTransform>;

    /// The most elements an area lays out.
    static constexpr int MAX_ELEMENT_COUNT = 64;

    static void Describe(engine::ComponentDescription<DragAndDropArea>& description);

    engine::Event<DragAndDropArea*> onEnterArea;
    engine::Event<DragAndDropArea*> onExitArea;
    engine::Event<DragAndDropArea*> onSelected;
    engine::Event<DragAndDropArea*> onDeselected;
    engine::Event<DragAndDropArea*> onClick;
    engine::Event<DragAndDropArea*, Element> onDragStart;
    engine::Event<DragAndDropArea*, Element> onDragStop;
    engine::Event<DragAndDropArea*, Element> onDropRejected;
    /// The target, the source and the element.
    engine::Event<DragAndDropArea*, DragAndDropArea*, Element> onDropAccepted;
    /// The area, the area the elements came from (or none) and how many came.
    engine::Event<DragAndDropArea*, DragAndDropArea*, int> onElementsAdded;
    engine::Event<DragAndDropArea*, int> onElementsRemoved;
    engine::Event<DragAndDropArea*> onElementsCountChanged;
    engine::Event<DragAndDropArea*> onLayoutUpdate;

    /// Whether a drag may start here; none means yes.
    std::function<bool(DragAndDropArea&)> acceptDragDelegate;
    /// Whether the element may be dropped here; none means yes.
    std::function<bool(DragAndDropArea&, const Element&)> acceptDropDelegate;
    /// The owner's own tag for the area.
    int id = 0;
    /// Set while a controller has the area registered.
    DragAndDropController* controller = nullptr;

    bool isDraggable() const { return _isDraggable; }
    bool isDroppable() const { return _isDroppable; }
    int elementCount() const;
    bool isEmpty() const { return elementCount() == 0; }
    /// Holds as many elements as an area lays out: it takes no more.
    bool isFull() const { return elementCount() >= MAX_ELEMENT_COUNT; }
    const engine::Ref<engine::RectTransform>& container() const { return _container; }
    const engine::Ref<engine::RectTransform>& elementTemplate() const { return _elementTemplate; }

    /// The element at `index` in stack order, or none.
    Element Get(int index) const;
    Element GetLast() const { return Get(elementCount() - 1); }
    std::vector<engine::Ref<engine::Node>> Elements() const;
    template <typename T>
    auto Elements() const {
        return _container->GetNode()->GetComponentsInChildren<T>(true);
    }

    /// The screen point where one more element would sit.
    glm::vec2 GetNextPosition() const;
    /// The screen point of an element, or zero for an index without one.
    glm::vec2 GetElementPosition(int index) const;
    bool Contains(glm::vec2 screenPoint) const;
    bool Intersects(const engine::RectTransform& other, engine::Rect& intersection) const;
    /// The area of the overlap with `other` in world units; 0 when they do not meet.
    float Intersection(const engine::RectTransform& other) const;
    bool Overlaps(const engine::RectTransform& other) const;
    bool CanDrag() { return !acceptDragDelegate || acceptDragDelegate(*this); }
    bool CanDrop(const Element& element) { return !acceptDropDelegate || acceptDropDelegate(*this, element); }

    void Put(const Element& element) { PutElement(element, nullptr); }
    /// Makes `element` the last of this area, where it stands on screen, and lays the stack out.
    void PutElement(const Element& element, DragAndDropArea* source);
    /// Moves one element of `source` here: the very element when both areas share a template, else a new one of
    /// this area's in place of the source's. Without an element given, the source's last one.
    void Put(DragAndDropArea& source, const Element& element);
    /// Hands the last element to `newParent`, where it stands on screen.
    Element Take(const engine::Ref<engine::Node>& newParent);
    void RemoveElement(const Element& element);
    /// Throws `std::out_of_range`, making nothing, when the area cannot lay out that many more.
    void AddElements(int count, DragAndDropArea* source);
    void Add(int count) { AddElements(count, nullptr); }
    /// Removes up to |count| elements from the top.
    void RemoveElements(int count);
    void SetCount(int count);
    /// Places, or moves, every element into its slot.
    void Arrange();

    /// The slots of `count` elements of `childHeight` in the container's space, into the shared buffer; throws
    /// `std::out_of_range` beyond the buffer.
    const std::array<glm::vec2, MAX_ELEMENT_COUNT>& CalculatePositions(int count, float childHeight) const;

private:
    float ChildHeight() const;
    static void Destroy(const engine::Ref<engine::Node>& element);

    bool _isDraggable = true;
    bool _isDroppable = true;
    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::RectTransform> _elementTemplate;
    Order _order = Order::TopToBottom;
    float _padding = 0;
    float _spacing = 0;

    static inline std::array<glm::vec2, MAX_ELEMENT_COUNT> _positionBuffer{};
};

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::DragAndDropArea::Order> {
    static constexpr std::array values{std::pair{"topToBottom", zuviva::DragAndDropArea::Order::TopToBottom},
                                       std::pair{"bottomToTop", zuviva::DragAndDropArea::Order::BottomToTop}};
};
} // namespace engine
