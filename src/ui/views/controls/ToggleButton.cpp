/*
 * Two on/off views that differ in where the state lives. The first holds its own flag, flips it on
 * a button click and redraws its picture and optional fill. The second holds none: it listens to a
 * toggle on its own node and switches two objects in opposite ways.
 */
#include "ui/views/controls/ToggleButton.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"

namespace zuviva {

void ToggleButton::Describe(engine::ComponentDescription<ToggleButton>& description) {
    description.Required("_image", &ToggleButton::_image)
        .Required("_onImage", &ToggleButton::_onImage)
        .Required("_offImage", &ToggleButton::_offImage)
        .Field("_isOn", &ToggleButton::_isOn)
        .Required("_button", &ToggleButton::_button)
        .Field("_fillImage", &ToggleButton::_fillImage)
        .Field("_fillImageColorWhenToggled", &ToggleButton::_fillImageColorWhenToggled)
        .Field("_fillImageColorWhenNotToggled", &ToggleButton::_fillImageColorWhenNotToggled);
}

void ToggleButton::OnCreated() {
    _button->clicked.Subscribe(*this, [this] {
        // The state and picture change before the event is raised, so a handler that calls IsOn
        // gets the new state. Setting the state from code raises nothing.
        SetIsOn(!_isOn);
        onToggleClicked.Raise(_isOn);
    });
    // The template's picture follows the stored state from the start.
    Show();
}

void ToggleButton::SetIsOn(bool value) {
    // Because an equal value returns here, setting the stored state again would draw nothing,
    // which is why OnCreated calls Show directly.
    if (value == _isOn)
        return;
    _isOn = value;
    Show();
}

void ToggleButton::Show() {
    _image->SetSprite(_isOn ? _onImage : _offImage);
    if (_fillImage) {
        const auto& color = _isOn ? _fillImageColorWhenNotToggled : _fillImageColorWhenToggled;
        _fillImage->SetColor({color.r, color.g, color.b, color.a});
    }
}

void ToggleButton::SetInteractable(bool value) {
    _button->SetInteractable(value);
}

void ToggleV2::Describe(engine::ComponentDescription<ToggleV2>& description) {
    description.Field("StateOnObject", &ToggleV2::StateOnObject).Field("StateOffObject", &ToggleV2::StateOffObject);
}

void ToggleV2::OnCreated() {
    auto toggle = GetNode()->GetComponent<engine::ui::Toggle>();
    // Without a toggle on the node nothing is subscribed and the two objects are left as they are.
    if (!toggle)
        return;
    toggle->valueChanged.Subscribe(*this, [this](bool on) { Show(on); });
}

// Either object may be missing; the other is still switched.
void ToggleV2::Show(bool on) {
    if (auto shown = StateOnObject.Lock())
        shown->SetActive(on);
    if (auto shown = StateOffObject.Lock())
        shown->SetActive(!on);
}

} // namespace zuviva
