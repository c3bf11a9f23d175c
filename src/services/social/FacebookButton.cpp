#include "services/social/FacebookButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/geometry/SceneObjects.h"

namespace zuviva {

void FacebookButton::Describe(engine::ComponentDescription<FacebookButton>& description) {
    description.Field("button", &FacebookButton::button)
        .Field("text", &FacebookButton::text)
        .Field("giftImage", &FacebookButton::giftImage)
        .Field("waitingIndicator", &FacebookButton::waitingIndicator);
}

engine::Ref<engine::ui::Button> FacebookButton::Button() const {
    if (button)
        return button;
    auto node = GetNode();
    return node ? node->GetComponent<engine::ui::Button>() : engine::Ref<engine::ui::Button>{};
}

void FacebookButton::OnCreated() {
    // The indicator shows only while a sign-in runs.
    if (waitingIndicator)
        waitingIndicator->SetActive(false);
}

void FacebookButton::SetMode(ButtonMode mode, bool showGift) {
    _mode = mode;
    if (text)
        text->GetNode()->SetActive(mode != ButtonMode::Waiting);
    if (waitingIndicator)
        waitingIndicator->SetActive(mode == ButtonMode::Waiting);
    if (giftImage)
        giftImage->SetActive(mode == ButtonMode::Connect && showGift);
    SetInteractable(mode != ButtonMode::Waiting);
    if (text && mode == ButtonMode::SignOut)
        text->SetText("sign out");
    if (text && mode == ButtonMode::Connect)
        text->SetText("connect");
}

bool FacebookButton::Interactable() const {
    const auto own = Button();
    return own && own->Interactable();
}

void FacebookButton::SetInteractable(bool interactable) {
    if (const auto own = Button()) {
        own->SetInteractable(interactable);
        SceneObjects::EnableDisableButtonText(*own);
    }
}

} // namespace zuviva
