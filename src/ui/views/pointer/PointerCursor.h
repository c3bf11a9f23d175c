#pragma once

#include "engine/window/Desktop.h"

#include <glm/vec2.hpp>

#include <string>

namespace zuviva {

/// The system pointer's picture: a sprite with its hot spot, or none for the default arrow. Any sprite shows as
/// the system's hand; the choice itself is kept for whoever asks.
class PointerCursor {
public:
    static void Set(std::string sprite, glm::vec2 hotSpot = {0, 0});
    static void SetDefault() { Set({}); }
    static const std::string& Current() { return _current; }

private:
    static inline std::string _current;
};

inline void PointerCursor::Set(std::string sprite, glm::vec2) {
    _current = std::move(sprite);
    engine::Cursor::Set(_current.empty() ? engine::CursorShape::Arrow : engine::CursorShape::Hand);
}

} // namespace zuviva
