#include "progression/stars/MultiplierStarView.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace zuviva {

void MultiplierStarView::Describe(engine::ComponentDescription<MultiplierStarView>& description) {
    using V = MultiplierStarView;
    description.Required("_multiplierText", &V::_multiplierText)
        .Required("_starImage", &V::_starImage)
        .Required("YellowStar", &V::_yellowStar)
        .Required("GreyStar", &V::_greyStar)
        .Required("EmptyStar", &V::_emptyStar)
        .Field("_gradient", &V::_gradient)
        .Field("_darkEffect", &V::_darkEffect)
        .Action("SetMultiplierText", &V::SetMultiplierText);
}

void MultiplierStarView::UpdateMultiplier(int newMultiplier, bool shouldSetText) {
    _multiplier = newMultiplier;
    if (shouldSetText)
        SetMultiplierText();
}

void MultiplierStarView::SetMultiplierText() {
    _multiplierText->SetText(std::to_string(_multiplier) + std::string(X_STR));
}

void MultiplierStarView::SetWinOrLooseState(bool isWinning) {
    _isWinningStar = isWinning;
    _starImage->SetSprite(isWinning ? _yellowStar.name : _greyStar.name);
}

void MultiplierStarView::PlayMultiplierChangeAnimation() {
    SetMultiplierText();
    _pop.Kill(true);
    auto node = GetNode();
    node->SetLocalScale(glm::vec3(1.35f, 1.35f, 1));
    _pop = engine::Tweens::Scale(node, 1, engine::Seconds(0.3)).SetEase(engine::Ease::OutBack);
}

void MultiplierStarView::ChangeStarState(StarState newState, bool isWinning, bool shouldAnimate) {
    _isWinningStar = isWinning;
    _state = newState;
    if (_gradient)
        _gradient->SetActive(newState == StarState::Current);
    if (_darkEffect)
        _darkEffect->SetActive(newState == StarState::Achieved);
    if (newState == StarState::NotAchieved) {
        _starImage->SetSprite(_emptyStar.name);
        return;
    }
    SetWinOrLooseState(isWinning);
    if (shouldAnimate && newState == StarState::Current) {
        _pop.Kill(true);
        auto node = GetNode();
        node->SetLocalScale(glm::vec3(1.35f, 1.35f, 1));
        _pop = engine::Tweens::Scale(node, 1, engine::Seconds(0.3)).SetEase(engine::Ease::OutBack);
    }
}

} // namespace zuviva
