#pragma once

#include "engine/input/InputEvent.h"
#include "engine/object/Object.h"
#include "engine/ui/events/PointerHandlers.h"

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Component;
class Node;
} // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class InputField;

/// One element under a screen point.
struct Hit {
    Ref<Node> node;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
};

/// Hands the window's pointer and key events to the UI through real hit-testing: pointer down, up, click, enter,
/// exit and drags go to the nearest handler above the topmost element hit; typed text and keys go to the text
/// field in focus; the back key goes to `Ui::backPressed`.
class EventSystem {
public:
    /// Pixels that a pressed pointer must move before a drag begins.
    static constexpr float DragThreshold = 10;
    /// Controls are hit as if they were at least this large, in design pixels.
    static constexpr float MinimumTouchSize = 48;

    void Handle(const InputEvent& event);
    /// Every element under the point, topmost first, on canvases whose raycaster is on.
    std::vector<Hit> Raycast(glm::vec2 screen) const;
    /// The elements of one canvas's tree under the point, topmost first, even with its raycaster off.
    std::vector<Hit> RaycastCanvas(const Canvas& canvas, glm::vec2 screen) const;

    /// The pointer as its last event left it; the mouse is the one pointer, 0.
    const PointerData& LastPointer() const { return _data; }
    bool IsPressed() const { return _pressed; }

    Ref<InputField> Focused() const { return _focused; }
    void SetFocus(const Ref<InputField>& field);
    /// Forgets the pointer's state, as when the UI is torn down between tests.
    void Reset();

private:
    void HandlePointer(const PointerEvent& event);
    void HandleKey(const KeyEvent& event);
    void SetHovered(const Ref<Node>& node, PointerData& data);

    PointerData _data;
    bool _pressed = false;
    Ref<Node> _hoveredNode;
    Ref<Component> _downHandler;
    Ref<Component> _clickHandler;
    Ref<Component> _dragHandler;
    Ref<InputField> _focused;
};

} // namespace engine::ui
