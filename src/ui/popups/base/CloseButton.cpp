/*
 * Lets the device's back key press the button on this node while the component is enabled, through
 * one pair of subscribe and unsubscribe functions shared by all instances. Enabling looks that
 * pair up and never retries, so SetBackKey has to run before a button is enabled.
 */
#include "ui/popups/base/CloseButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/graphics/Graphic.h"

namespace zuviva {

namespace {

CloseButton::BackKey& InstalledBackKey() {
    static CloseButton::BackKey backKey;
    return backKey;
}

} // namespace

void CloseButton::SetBackKey(BackKey backKey) {
    InstalledBackKey() = std::move(backKey);
}

engine::Ref<engine::ui::Button> CloseButton::Button() {
    if (!_button)
        _button = GetNode()->GetComponent<engine::ui::Button>();
    return _button;
}

void CloseButton::OnEnabled() {
    // Zero stands for no subscription, so enabling twice adds no second handler.
    if (const auto& backKey = InstalledBackKey(); backKey.subscribe && _backHandler == 0)
        _backHandler = backKey.subscribe([self = engine::Ref<CloseButton>::From(*this)] {
            if (self)
                self->OnBackKey();
        });
}

void CloseButton::OnDisabled() {
    if (const auto& backKey = InstalledBackKey(); backKey.unsubscribe && _backHandler != 0)
        backKey.unsubscribe(_backHandler);
    _backHandler = 0;
}

void CloseButton::OnBackKey() {
    auto button = Button();
    if (!button || !button->IsInteractable() || !button->IsActiveAndEnabled())
        return;
    // A node without a graphic passes this test.
    if (auto graphic = GetNode()->GetComponent<engine::ui::Graphic>(); graphic && !graphic->RaycastTarget())
        return;
    button->Press();
}

} // namespace zuviva
