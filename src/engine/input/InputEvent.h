#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

/// A finger, or the mouse standing in for one. Positions are window pixels from the bottom-left, as screens use.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0};
    /// Moves also come while nothing is pressed, for hovering.
    bool pressed = false;
    bool operator==(const PointerEvent&) const = default;
};

/// A turn of the mouse wheel over `position`, in notches: `delta.y` above 0 is a turn away from the person, which
/// brings what lies above into view.
struct WheelEvent {
    glm::vec2 position{0};
    glm::vec2 delta{0};
    bool operator==(const WheelEvent&) const = default;
};

/// The keys that screens act on; `Back` is Escape, or a phone's back key.
enum class Key : std::uint8_t {
    Other,
    Back,
    Enter,
    Backspace,
    Delete,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    /// Ctrl+V, Cmd+V or Shift+Insert: the clipboard's text goes into the field in focus.
    Paste,
};

struct KeyEvent {
    Key key = Key::Other;
    bool down = true;
    bool repeat = false;
    bool operator==(const KeyEvent&) const = default;
};

/// Typed text, already composed, in UTF-8.
struct TextEvent {
    std::string text;
    bool operator==(const TextEvent&) const = default;
};

/// Comes once for each change of the window's drawable size.
struct ResizeEvent {
    glm::ivec2 size{0};
    bool operator==(const ResizeEvent&) const = default;
};

struct QuitEvent {
    bool operator==(const QuitEvent&) const = default;
};

/// The window was hidden or minimised (`visible` false), or came back on screen.
struct VisibilityEvent {
    bool visible = true;
    bool operator==(const VisibilityEvent&) const = default;
};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent, ResizeEvent, QuitEvent, VisibilityEvent>;

} // namespace engine
