/*
 * Finds the button that a sign-in control drives and passes its tap state and wait indicator on.
 * The lookup runs on every call, so reading and setting act on the same button; without one,
 * reading gives false and setting does nothing.
 */
#include "services/social/SignInButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/geometry/SceneObjects.h"

namespace zuviva {

engine::Ref<engine::ui::Button> SignInButton::Button() const {
    if (button)
        return button;
    auto node = GetNode();
    return node ? node->GetComponent<engine::ui::Button>() : engine::Ref<engine::ui::Button>{};
}

void SignInButton::OnCreated() {
    ShowWaiting(false);
}

void SignInButton::ShowWaiting(bool waiting) {
    if (waitingIndicator)
        waitingIndicator->SetActive(waiting);
}

bool SignInButton::Interactable() const {
    const auto own = Button();
    return own && own->Interactable();
}

void SignInButton::SetInteractable(bool interactable) {
    if (const auto own = Button())
        SceneObjects::SetButtonInteractable(*own, interactable);
}

} // namespace zuviva
