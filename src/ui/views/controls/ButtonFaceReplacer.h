/*
 * Declares a component that keeps two sprite sets, one recorded from the button and one filled
 * from described fields, and a flag for which of them is on show.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"

#include <string>

namespace zuviva {

/// Beside a button that swaps sprites: every click swaps its face between its own and an alternative one.
class ButtonFaceReplacer : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ButtonFaceReplacer>& description);

    void SwitchArt();
    bool IsOriginal() const { return _originalState; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Filled by position in OnCreated, so the order of these members must stay highlighted,
    // pressed, disabled.
    struct SpriteState {
        std::string highlighted;
        std::string pressed;
        std::string disabled;
    };
    void Show(const std::string& normal, const SpriteState& states);

    std::string _altNormalState;
    std::string _altHoverState;
    std::string _altPressedState;
    std::string _altDisabledState;
    std::string _originalNormalState;
    SpriteState _originalSpriteState;
    SpriteState _altSpriteState;
    engine::Ref<engine::ui::Button> _button;
    bool _originalState = true;
    bool _debugSetup = false;
    // Zero while no click subscription is held.
    engine::SubscriptionId _click = 0;
};

} // namespace zuviva
