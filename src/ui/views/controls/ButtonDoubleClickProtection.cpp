/*
 * Locks a button after each click by making a canvas group on its node non-interactable, then
 * waits out the delay and lifts the lock. One cancellation source stands for the running wait, and
 * a new click, EndLock or, by choice, disabling cancels it.
 */
#include "ui/views/controls/ButtonDoubleClickProtection.h"

#include "engine/async/Waits.h"
#include "engine/scene/Node.h"

namespace zuviva {

void ButtonDoubleClickProtection::Describe(engine::ComponentDescription<ButtonDoubleClickProtection>& description) {
    description.Field("m_clickProtectionDelay", &ButtonDoubleClickProtection::m_clickProtectionDelay)
        .Field("waitSurvivesDisable", &ButtonDoubleClickProtection::waitSurvivesDisable);
}

engine::Ref<engine::ui::Button> ButtonDoubleClickProtection::Button() {
    // Looked up again on each call until a button is found, then kept.
    if (!_button)
        _button = GetNode()->GetComponent<engine::ui::Button>();
    return _button;
}

void ButtonDoubleClickProtection::OnStart() {
    if (auto button = Button())
        button->clicked.Subscribe(*this, [this] { auto lock = DoubleClickProtection(); });
}

void ButtonDoubleClickProtection::OnEnabled() {
    // OnDisabled has cancelled the wait that would have lifted the lock, so it is lifted here.
    if (!waitSurvivesDisable)
        SetLocked(false);
}

void ButtonDoubleClickProtection::SetLocked(bool locked) {
    // The group is added at the first lock; unlocking before that has nothing to do.
    if (!_block) {
        if (!locked)
            return;
        _block = GetNode()->AddComponent<engine::ui::CanvasGroup>();
    }
    _block->SetInteractable(!locked);
}

bool ButtonDoubleClickProtection::IsLocked() const {
    return _block && !_block->Interactable();
}

void ButtonDoubleClickProtection::OnDisabled() {
    if (!waitSurvivesDisable)
        _wait.Cancel();
}

void ButtonDoubleClickProtection::EndLock() {
    _wait.Cancel();
    SetLocked(false);
}

engine::Task<> ButtonDoubleClickProtection::DoubleClickProtection() {
    auto button = Button();
    if (!button)
        co_return;
    _wait.Cancel();
    _wait = engine::CancellationSource();
    const auto token = _wait.Token();
    SetLocked(true);
    // The wait also ends with the component, through its destroy token.
    co_await engine::Delay(engine::Seconds(m_clickProtectionDelay),
                           engine::CancellationToken::Linked({token, DestroyToken()}));
    SetLocked(false);
}

} // namespace zuviva
