#include "services/social/AppleButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/geometry/SceneObjects.h"

namespace zuviva {

void AppleButton::Describe(engine::ComponentDescription<AppleButton>& description) {
    description.Field("button", &AppleButton::button).Field("waitingIndicator", &AppleButton::waitingIndicator);
}

engine::Ref<engine::ui::Button> AppleButton::Button() const {
    if (button)
        return button;
    auto node = GetNode();
    return node ? node->GetComponent<engine::ui::Button>() : engine::Ref<engine::ui::Button>{};
}

void AppleButton::OnCreated() {
    if (waitingIndicator)
        waitingIndicator->SetActive(false);
}

void AppleButton::SetMode(ButtonMode mode, bool) {
    _mode = mode;
    if (waitingIndicator)
        waitingIndicator->SetActive(mode == ButtonMode::Waiting);
    if (const auto own = Button())
        own->GetNode()->SetActive(mode != ButtonMode::Connected);
    SetInteractable(mode == ButtonMode::Connect);
}

bool AppleButton::Interactable() const {
    const auto own = Button();
    return own && own->Interactable();
}

void AppleButton::SetInteractable(bool interactable) {
    if (const auto own = Button()) {
        own->SetInteractable(interactable);
        SceneObjects::EnableDisableButtonText(*own);
    }
}

} // namespace zuviva
