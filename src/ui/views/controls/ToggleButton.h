#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"

#include <string>

namespace zuviva {

/// The on/off switch of the settings screens: a click flips it, shows its on or off picture and colours its fill.
class ToggleButton : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ToggleButton>& description);

    bool IsOn() const { return _isOn; }
    /// A different value shows the new state; the same value changes nothing.
    void SetIsOn(bool value);
    void SetInteractable(bool value);

    /// Raised after each click with the new state.
    engine::Event<bool> onToggleClicked;

protected:
    void OnCreated() override;

private:
    void Show();

    engine::Ref<engine::ui::Image> _image;
    std::string _onImage;
    std::string _offImage;
    bool _isOn = false;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Color _fillImageColorWhenToggled{0, 0, 0, 1};
    engine::Color _fillImageColorWhenNotToggled{1, 1, 1, 1};
};

/// A toggle that shows one object while on and another while off.
class ToggleV2 : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ToggleV2>& description);

    engine::Ref<engine::Node> StateOnObject;
    engine::Ref<engine::Node> StateOffObject;

protected:
    void OnCreated() override;

private:
    void Show(bool on);
};

} // namespace zuviva
