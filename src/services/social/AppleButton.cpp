/*
 * Turns a sign-in mode into the button's looks: only Connect takes taps, Waiting shows the
 * indicator, and Connected hides the button's own node.
 */
#include "services/social/AppleButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

void AppleButton::Describe(engine::ComponentDescription<AppleButton>& description) {
    DescribeShared(description);
}

void AppleButton::SetMode(ButtonMode mode, bool) {
    _mode = mode;
    ShowWaiting(mode == ButtonMode::Waiting);
    if (const auto own = Button())
        own->GetNode()->SetActive(mode != ButtonMode::Connected);
    SetInteractable(mode == ButtonMode::Connect);
}

} // namespace zuviva
