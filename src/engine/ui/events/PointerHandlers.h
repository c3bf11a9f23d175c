#pragma once

#include "engine/object/Object.h"

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace engine::ui {

/// What a pointer handler learns of the pointer: where it is and where it went down, in screen pixels from the
/// bottom-left, and what the hit-test found there.
struct PointerData {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    /// Since the previous event of this pointer.
    glm::vec2 delta{0};
    /// The topmost element under the pointer, if any.
    Ref<Node> hit;
    /// The element that the press went down on.
    Ref<Node> pressed;
    bool dragging = false;
};

// Components take the pointer events they want by deriving from these. The event system hands each event to the
// nearest handler at or above the element that the hit-test found.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerData& data) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerData& data) = 0;
};
/// A drag starts once a pressed pointer moves past the drag threshold; its handler then also receives the drag's
/// moves and its end, and the press no longer counts as a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerData& data) = 0;
    virtual void OnDrag(PointerData& data) = 0;
    virtual void OnEndDrag(PointerData& data) = 0;
};

/// Takes turns of the mouse wheel over it, in notches; `notches.y` above 0 brings what lies above into view.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(glm::vec2 notches) = 0;
};
/// Something that moves its content under the pointer on its own, such as a list gliding after a flick. While it
/// says so, a press on anything inside it goes to it alone and clicks nothing: the player aimed at what is no longer
/// there.
class PressCatcher {
public:
    virtual ~PressCatcher() = default;
    virtual bool CatchesPress() const = 0;
};

} // namespace engine::ui
