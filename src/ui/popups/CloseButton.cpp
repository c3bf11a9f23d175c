/*
 * Looks up the button on demand, searching again while none is held.
 */
#include "ui/popups/CloseButton.h"

#include "engine/scene/Node.h"

namespace zuviva {

engine::Ref<engine::ui::Button> CloseButton::Button() {
    if (!_button)
        _button = GetNode()->GetComponent<engine::ui::Button>();
    return _button;
}

} // namespace zuviva
