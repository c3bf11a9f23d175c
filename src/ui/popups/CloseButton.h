#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

/// Marks a popup's close button, which the popup wires to its own close.
class CloseButton : public engine::Component {
public:
    /// The button on the same node, looked up once.
    engine::Ref<engine::ui::Button> Button();

private:
    engine::Ref<engine::ui::Button> _button;
};

} // namespace zuviva
