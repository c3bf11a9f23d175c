/*
 * Folds one frame's pointer events into the flags and the movement that the pointer tests read.
 */
#include "common/frame/Inputs.h"

#include <variant>

namespace zuviva {

void Inputs::BeginFrame(const std::vector<engine::InputEvent>& events) {
    // `_touching` is not cleared, since a press lasts over frames until its Up arrives. A Down and
    // an Up in one frame leave both flags set.
    _down = _up = false;
    _moved = glm::vec2(0);
    for (const auto& event : events) {
        const auto* pointer = std::get_if<engine::PointerEvent>(&event);
        if (!pointer)
            continue;
        switch (pointer->phase) {
        case engine::PointerPhase::Down:
            _down = true;
            _touching = true;
            break;
        case engine::PointerPhase::Up:
            _up = true;
            _touching = false;
            break;
        case engine::PointerPhase::Move:
            // Steps add up: from (10, 10), moves to (13, 10) and (15, 14) give (5, 4).
            _moved += pointer->position - _last;
            break;
        }
        // Down and Up store their position too, so a touch that lands elsewhere adds no jump to
        // the next move.
        _last = pointer->position;
    }
}

} // namespace zuviva
