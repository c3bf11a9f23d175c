/*
 * Shows one bonus number and plays its two clips, each as a task that ends with HudClips::Play, so
 * that a caller can await one step before the next.
 */
#include "zuviva/screen/hud/players/ZuvivaBonusScoreView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "zuviva/screen/hud/HudEffects.h"

namespace zuviva {

void ZuvivaBonusScoreView::Describe(engine::ComponentDescription<ZuvivaBonusScoreView>& description) {
    description.Required("_bonusNumberText", &ZuvivaBonusScoreView::_bonusNumberText)
        .Field("_inAniamtion", &ZuvivaBonusScoreView::_inAniamtion)
        .Field("_onBonusGivenAniamtion", &ZuvivaBonusScoreView::_onBonusGivenAniamtion);
}

void ZuvivaBonusScoreView::OnCreated() {
    // Looked up on this view's own node, so the player of both clips has to sit beside this
    // component.
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

// Writes the plain decimal number, with no plus sign: 15 reads "15".
void ZuvivaBonusScoreView::SetBonusText(int bonusScore) {
    _bonusNumberText->SetText(std::to_string(bonusScore));
}

engine::Task<> ZuvivaBonusScoreView::PlayInAnimation() {
    co_await HudClips::Play(_animation, _inAniamtion);
}

engine::Task<> ZuvivaBonusScoreView::PlayOnBonusGivenAnimation() {
    co_await HudClips::Play(_animation, _onBonusGivenAniamtion);
}

} // namespace zuviva
