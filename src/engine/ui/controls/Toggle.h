#pragma once

#include "engine/ui/controls/Selectable.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

/// A control that is on or off; tapping flips it. Its `graphic` (a check mark) shows only while it is on. In a
/// group, turning one on turns the others off.
class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Describe(ComponentDescription<Toggle>& description);

    bool IsOn() const { return _isOn; }
    /// Raises `valueChanged` when the value changes and `notify` holds.
    void SetIsOn(bool on, bool notify = true);
    Ref<ToggleGroup> Group() const { return _group; }
    void SetGroup(const Ref<ToggleGroup>& group);

    Event<bool> valueChanged;

    void OnPointerClick(PointerData& data) override;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    Action _onChange;
};

/// Keeps at most one of its toggles on, and unless `allowSwitchOff` holds, exactly one once any is on.
class ToggleGroup : public Component {
public:
    static void Describe(ComponentDescription<ToggleGroup>& description);

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    bool AnyOn() const;
    Ref<Toggle> ActiveToggle() const;
    void SetAllOff();

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    void TurnedOn(const Toggle& toggle);

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine::ui
