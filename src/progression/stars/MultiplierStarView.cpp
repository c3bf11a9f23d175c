/*
 * Draws one multiplier star by switching its sprite, glow, dimming and label, either at once or
 * through clips. `ChangeStarState` is the main entry: it records side and state, then sets the
 * parts directly or starts a clip. The clips call back into the star through the two registered
 * actions, which read the stored multiplier and side, so those fields have to be current before a
 * clip plays.
 */
#include "progression/stars/MultiplierStarView.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "progression/stars/MultiplierStarSettings.h"

#include <limits>

namespace zuviva {

// The action names are what clips call, so renaming one here means changing the clips too.
void MultiplierStarView::Describe(engine::ComponentDescription<MultiplierStarView>& description) {
    using V = MultiplierStarView;
    description.Required("_multiplierText", &V::_multiplierText)
        .Required("_starImage", &V::_starImage)
        .Required("_animation", &V::_animation)
        .Field("_gradient", &V::_gradient)
        .Field("_darkEffect", &V::_darkEffect)
        .Required("_settings", &V::_settings)
        .Action("SetMultiplierText", &V::SetMultiplierText)
        .Action("SetToFullNormalSprite", &V::SetToFullNormalSprite);
}

void MultiplierStarView::UpdateMultiplier(int newMultiplier, bool shouldSetText) {
    // Without `shouldSetText` the label keeps its old number until `SetMultiplierText` runs, which
    // lets the change clip pick the moment.
    _multiplier = newMultiplier;
    if (shouldSetText)
        SetMultiplierText();
}

void MultiplierStarView::SetMultiplierText() {
    // A multiplier of 3 shows as "3x".
    _multiplierText->SetText(std::to_string(_multiplier) + std::string(X_STR));
}

void MultiplierStarView::SetWinOrLooseState(bool isWinning) {
    _isWinningStar = isWinning;
    _starImage->SetSprite(isWinning ? _settings->YellowStar.name : _settings->GreyStar.name);
    if (_gradient) {
        const auto& color = isWinning ? _settings->BlueGradient : _settings->RedGradient;
        _gradient->SetColor({color.r, color.g, color.b, color.a});
    }
}

void MultiplierStarView::PlayMultiplierChangeAnimation() {
    _animation->Play(_settings->OnMultiplierChange);
}

void MultiplierStarView::SetStarToOnBarSize() {
    const float size = _settings->SizeOnBar;
    GetNode()->SetLocalScale(glm::vec3(size, size, 1));
}

void MultiplierStarView::ChangeStarState(StarState newState, bool isWinning, bool shouldAnimate) {
    // Stored before any clip starts, because `SetToFullNormalSprite` picks the sprite from this
    // field.
    _isWinningStar = isWinning;
    _state = newState;
    const auto show = [](const auto& part, bool shown) {
        if (part)
            part->GetNode()->SetActive(shown);
    };
    switch (newState) {
    case StarState::NotAchieved:
        show(_gradient, false);
        show(_darkEffect, false);
        _starImage->SetSprite(_settings->EmptyStar.name);
        return;
    case StarState::Current:
        show(_gradient, true);
        if (shouldAnimate) {
            // The clip turns the star to its side's sprite and leaves the dimming as it is.
            _animation->Play(_settings->MultiplierIn);
            return;
        }
        // Clears the dimming in case the star was `Achieved` before.
        show(_darkEffect, false);
        SetWinOrLooseState(isWinning);
        return;
    case StarState::Achieved:
        show(_gradient, false);
        show(_darkEffect, true);
        if (shouldAnimate) {
            // From where the star stands once lit, it steps back as it is passed.
            _animation->Sample(_settings->MultiplierIn.name, std::numeric_limits<double>::max());
            _animation->Play(_settings->MultiplierOut);
            return;
        }
        SetWinOrLooseState(isWinning);
        return;
    }
}

} // namespace zuviva
