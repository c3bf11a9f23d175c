/*
 * Swaps a button's sprites between two sets on every click. OnCreated must run first: it finds the
 * button, records its present sprites and gathers the alternative ones. OnEnabled and OnDisabled
 * then hold the click subscription, and SwitchArt picks the set for Show to apply.
 */
#include "ui/views/controls/ButtonFaceReplacer.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

void ButtonFaceReplacer::Describe(engine::ComponentDescription<ButtonFaceReplacer>& description) {
    description.Field("altNormalState", &ButtonFaceReplacer::_altNormalState)
        .Field("altHoverState", &ButtonFaceReplacer::_altHoverState)
        .Field("altPressedState", &ButtonFaceReplacer::_altPressedState)
        .Field("altDisabledState", &ButtonFaceReplacer::_altDisabledState)
        .Field("debugSetup", &ButtonFaceReplacer::_debugSetup);
}

void ButtonFaceReplacer::OnCreated() {
    using State = engine::ui::Selectable::State;
    _button = GetNode()->GetComponent<engine::ui::Button>();
    auto button = _button.Lock();
    if (!button) {
        engine::LogError("no button found to use alt art on it");
        return;
    }
    // The hover, pressed and disabled sprites belong to the sprite swap transition, so it is
    // forced on; the debug flag only decides whether that is reported.
    if (button->GetTransition() != engine::ui::Transition::SpriteSwap) {
        if (_debugSetup)
            engine::LogWarning("button was not set to sprite swap. weird behaviour may happen");
        button->SetTransition(engine::ui::Transition::SpriteSwap);
    }
    if (!_altNormalState.empty()) {
        if (auto image = GetNode()->GetComponent<engine::ui::Image>())
            _originalNormalState = image->SpriteName();
    } else if (_debugSetup) {
        engine::LogError("no alternative normal state provided");
    }
    _altSpriteState = {_altHoverState, _altPressedState, _altDisabledState};
    if (_debugSetup) {
        if (_altHoverState.empty())
            engine::LogWarning("no alternative hover state provided");
        if (_altPressedState.empty())
            engine::LogWarning("no alternative pressed state provided");
        if (_altDisabledState.empty())
            engine::LogWarning("no alternative disabled state provided");
    }
    // Read before the first swap, because Show overwrites the button's own state sprites and they
    // could not be recovered from it later.
    _originalSpriteState = {button->StateSpriteName(State::Highlighted), button->StateSpriteName(State::Pressed),
                            button->StateSpriteName(State::Disabled)};
}

void ButtonFaceReplacer::OnEnabled() {
    // A zero id means not subscribed, which keeps a repeated enable from adding a second handler;
    // two would swap the face and swap it straight back.
    if (auto button = _button.Lock(); button && _click == 0)
        _click = button->clicked.Subscribe(*this, [this] { SwitchArt(); });
}

void ButtonFaceReplacer::OnDisabled() {
    if (auto button = _button.Lock())
        button->clicked.Unsubscribe(_click);
    // Cleared so that the next enable subscribes again. The face on show is left as it is.
    _click = 0;
}

void ButtonFaceReplacer::Show(const std::string& normal, const SpriteState& states) {
    if (auto image = GetNode()->GetComponent<engine::ui::Image>())
        image->SetSprite(normal);
    // The button gets the normal sprite as well as the image, so the two agree on the face.
    if (auto button = _button.Lock()) {
        button->SetNormalSprite(normal);
        button->SetSpriteStates(states.highlighted, states.pressed, states.disabled);
    }
}

void ButtonFaceReplacer::SwitchArt() {
    if (!_button)
        return;
    // The flag tells what is on show before the swap: the first click finds it true and shows the
    // alternative set, the second finds it false and restores the original.
    if (_originalState)
        Show(_altNormalState, _altSpriteState);
    else
        Show(_originalNormalState, _originalSpriteState);
    _originalState = !_originalState;
}

} // namespace zuviva
