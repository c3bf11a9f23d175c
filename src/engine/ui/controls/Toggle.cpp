/*
 * Runs on/off controls and the groups that keep at most one of them on. A toggle joins its group's
 * list when it starts and leaves it when destroyed. Turning a toggle on stores its state and tells
 * the group, which turns the others off; turning off does not call back into the group, so the
 * exchange ends after one step. Clicks, groups and callers all change the state through SetIsOn.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine::ui {

void Toggle::Describe(ComponentDescription<Toggle>& description) {
    DescribeSelectable(description);
    description.Field("isOn", &Toggle::_isOn)
        .Field("group", &Toggle::_group)
        .Field("graphic", &Toggle::_graphic)
        .Field("onChange", &Toggle::_onChange);
}

void Toggle::OnStart() {
    Selectable::OnStart();
    if (auto group = _group.Lock())
        group->Add(*this);
    ShowGraphic();
}

void Toggle::OnDestroyed() {
    if (auto group = _group.Lock())
        group->Remove(*this);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (auto previous = _group.Lock())
        previous->Remove(*this);
    _group = group;
    if (auto next = _group.Lock()) {
        // Add may silently turn this toggle off when the group already has one on, so the state is
        // read only afterwards.
        next->Add(*this);
        if (_isOn)
            next->TurnedOn(*this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn)
        return;
    // Stored before the group hears of it, so listeners of a toggle being turned off already see
    // this one on. Those listeners are called even when `notify` is false here.
    _isOn = on;
    if (auto group = _group.Lock(); group && on)
        group->TurnedOn(*this);
    ShowGraphic();
    if (!notify)
        return;
    Notify(_onChange, valueChanged, _isOn);
}

void Toggle::ShowGraphic() {
    if (auto graphic = _graphic.Lock())
        graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerData&) {
    if (!IsInteractable() || !IsActiveAndEnabled())
        return;
    auto group = _group.Lock();
    // In a group that must keep one on, the one that is on stays on.
    if (_isOn && group && !group->AllowSwitchOff())
        return;
    SetIsOn(!_isOn);
}

void ToggleGroup::Describe(ComponentDescription<ToggleGroup>& description) {
    description.Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

void ToggleGroup::Add(Toggle& toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& each) { return !each; });
    auto ref = Ref<Toggle>::From(toggle);
    if (std::ranges::find(_toggles, ref) == _toggles.end())
        _toggles.push_back(ref);
    // Content that turns on two toggles of a group keeps the first.
    if (toggle.IsOn())
        for (const auto& other : _toggles)
            if (auto live = other.Lock(); live && live.get() != &toggle && live->IsOn()) {
                toggle.SetIsOn(false, false);
                break;
            }
}

void ToggleGroup::Remove(const Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& each) { return !each || each.Is(&toggle); });
}

void ToggleGroup::TurnedOn(const Toggle& toggle) {
    // Walks a copy, since turning a toggle off runs listeners that may change the group's list.
    for (const auto& other : std::vector(_toggles))
        if (auto live = other.Lock(); live && live.get() != &toggle)
            live->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
    return static_cast<bool>(ActiveToggle());
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    for (const auto& toggle : _toggles)
        if (auto live = toggle.Lock(); live && live->IsOn())
            return toggle;
    return {};
}

// Does not consult `allowSwitchOff`, so even a group that must keep one on against clicks can be
// emptied here.
void ToggleGroup::SetAllOff() {
    for (const auto& toggle : std::vector(_toggles))
        if (auto live = toggle.Lock())
            live->SetIsOn(false);
}

} // namespace engine::ui
