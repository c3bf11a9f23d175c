/*
 * Extends the engine button in two ways, both passing the event to the base handler: one raises
 * its own callbacks while it is active and interactable, the other logs the window's mode after a
 * press and a click.
 */
#include "ui/views/controls/ButtonBehaviour.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace zuviva {

bool CallbackButton::ValidateEvent() const {
    return IsActiveAndEnabled() && IsInteractable();
}

void CallbackButton::OnPointerDown(engine::ui::PointerData& data) {
    Button::OnPointerDown(data);
    // Judged after the base handler, unlike the click, so a change of state made there already
    // counts.
    if (ValidateEvent())
        onDownCallback.Raise();
}

void CallbackButton::OnPointerUp(engine::ui::PointerData& data) {
    Button::OnPointerUp(data);
    if (ValidateEvent())
        onUpCallback.Raise();
}

void CallbackButton::OnPointerClick(engine::ui::PointerData& data) {
    // Judged before the click, whose handlers may lock or hide the button.
    const bool valid = ValidateEvent();
    Button::OnPointerClick(data);
    if (valid)
        onClickCallback.Raise();
}

void FullScreenButton::OnPointerDown(engine::ui::PointerData& data) {
    Button::OnPointerDown(data);
    LogMode();
}

void FullScreenButton::OnPointerClick(engine::ui::PointerData& data) {
    Button::OnPointerClick(data);
    LogMode();
}

void FullScreenButton::LogMode() {
    // Without a current application the log says False.
    auto* app = engine::Application::Current();
    engine::LogInfo("Full screen mode: {}", app && app->GetWindow().IsFullscreen() ? "True" : "False");
}

} // namespace zuviva
