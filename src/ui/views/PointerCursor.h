#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace zuviva {

/// The system pointer's picture: a sprite with its hot spot, or none for the default arrow. The window layer
/// installs how it is applied; without one only the choice is kept.
class PointerCursor {
public:
    static void Set(std::string sprite, glm::vec2 hotSpot = {0, 0});
    static void SetDefault() { Set({}); }
    static const std::string& Current() { return _current; }

    static inline std::function<void(const std::string& sprite, glm::vec2 hotSpot)> apply;

private:
    static inline std::string _current;
};

inline void PointerCursor::Set(std::string sprite, glm::vec2 hotSpot) {
    _current = std::move(sprite);
    if (apply)
        apply(_current, hotSpot);
}

} // namespace zuviva
