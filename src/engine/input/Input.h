#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Window;

/// Gathers the window's events as plain values for the UI to hit-test, and lets tests add their own as if a person
/// had tapped, dragged or typed. A test resizes through the window.
class Input {
public:
    /// Reads what the system has queued for the window.
    void Pump(Window& window);
    /// The events since the last call, oldest first.
    std::vector<InputEvent> Take();
    bool Pending() const { return !_events.empty(); }

    glm::vec2 PointerPosition() const { return _pointer; }
    bool PointerPressed() const { return _pressed; }
    bool QuitRequested() const { return _quit; }
    /// False while the window is hidden or minimised; a window opened hidden counts as shown until it is hidden.
    bool WindowVisible() const { return _visible; }

    void Press(glm::vec2 position);
    void MoveTo(glm::vec2 position);
    void Release(glm::vec2 position);
    void Tap(glm::vec2 position);
    /// Turns the wheel by `notches` where the pointer is; above 0 away from the person.
    void Wheel(float notches);
    /// Down at `from`, `steps` moves on the straight line, up at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8);
    void PressKey(Key key);
    void Type(std::string_view text);
    void Back() { PressKey(Key::Back); }
    void Quit();
    /// Also what the system reports when a person minimises the window or brings it back.
    void SetVisible(bool visible);

private:
    void WindowChanged(std::uint8_t change);
    void Push(InputEvent event);
    void Resize(glm::ivec2 size);

    std::vector<InputEvent> _events;
    glm::vec2 _pointer{0};
    bool _pressed = false;
    bool _quit = false;
    bool _visible = true;
    glm::ivec2 _size{0};
};

} // namespace engine
