#pragma once

#include "engine/input/InputEvent.h"

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zuviva {

/// One pointer test for mouse and touch alike, over the events of the current frame.
class Inputs {
public:
    /// The input pump hands in each frame's events before the frame's updates run.
    static void BeginFrame(const std::vector<engine::InputEvent>& events);

    static bool IsTouching() { return _touching; }
    static bool IsDown() { return _down; }
    static bool IsUp() { return _up; }
    static bool IsMoving() { return _moved.x != 0 || _moved.y != 0; }
    /// How far the pointer moved in this frame, in screen pixels.
    static glm::vec2 Moved() { return _moved; }
    static bool mousePresent() { return true; }

private:
    static inline bool _touching = false;
    static inline bool _down = false;
    static inline bool _up = false;
    static inline glm::vec2 _moved{0};
    static inline glm::vec2 _last{0};
};

/// The feature screens' name for the same tests.
using InputTools = Inputs;

/// Colour conversions.
namespace Colors {

inline glm::vec4 SetAlpha(glm::vec4 color, float value) {
    color.a = value;
    return color;
}
/// 0xRRGGBB, opaque.
inline glm::vec4 FromRGB(unsigned int c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f};
}

} // namespace Colors
} // namespace zuviva
