/*
 * Shows one prize and moves it between plain, chosen and dark. Initialize fills it and resets it
 * to bright and unframed; the row's holder later makes it the selected view or darkens it. The
 * frame and the jackpot particles are cloned on first use and afterwards only switched on and off.
 * The factory at the end is a lookup that gives the holder the background and particles to pass
 * in.
 */
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"

#include "common/format/FormatUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

#include <stdexcept>
#include <string>

namespace zuviva {

void EndGameCoinsBoostPrizeView::Describe(engine::ComponentDescription<EndGameCoinsBoostPrizeView>& description) {
    using V = EndGameCoinsBoostPrizeView;
    // The coins text is used without a null check and so is required; the other references are
    // tested before use and may be left out.
    description.Required("goods", &V::goods)
        .Field("background", &V::background)
        .Field("jackpotParticlesParent", &V::jackpotParticlesParent)
        .Field("disabledColor", &V::disabledColor)
        .Field("frameTemplate", &V::frameTemplate)
        .Field("frameParent", &V::frameParent);
}

void EndGameCoinsBoostPrizeView::Initialize(const Data& viewData) {
    if (!background)
        background = GetNode()->GetComponent<engine::ui::Image>();
    goods->SetText(FormatUtils::FormatBalance(viewData.GoodsList.CoinsValue()));
    // An empty sprite name leaves the background as it was, which is also what happens when the
    // holder has no factory.
    if (background && !viewData.Background.name.empty())
        background->SetSprite(viewData.Background.name);
    _size = viewData.PrizeViewSize;
    _state = viewData.PrizeViewState;
    _prizeIndex = viewData.PrizeIndex;
    // Clears what an earlier selection left behind, so a view can be filled again for a new row.
    DisableFrameAndParticleEffects();
    SetGraphicsToState(false);
}

void EndGameCoinsBoostPrizeView::SetGraphicsToState(bool setToDark) {
    _dark = setToDark;
    const engine::Color color = setToDark ? disabledColor : engine::Color{};
    // Replaces red, green and blue but keeps each graphic's own alpha, so translucent parts stay
    // translucent. Any tint a child had of its own is overwritten and is not restored by going
    // back to bright.
    for (auto& graphic : GetNode()->GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->SetColor({color.r, color.g, color.b, graphic->GetColor().a});
}

void EndGameCoinsBoostPrizeView::EnableFrame() {
    // Without both a template and a parent no frame is made, and IsFramed then stays false after
    // this call.
    if (!_frame && frameTemplate && frameParent) {
        _frame = frameTemplate->Clone(frameParent, false);
        _frame->SetName("Frame");
    }
    if (_frame)
        _frame->SetActive(true);
}

void EndGameCoinsBoostPrizeView::EnableJackpotParticleEffects(const engine::Ref<engine::Node>& jackpotParticles) {
    if (!_jackpotParticleEffect && jackpotParticles && jackpotParticlesParent) {
        _jackpotParticleEffect = jackpotParticles->Clone(jackpotParticlesParent, false);
        _jackpotParticleEffect->SetName("JackpotParticles");
    }
    if (_jackpotParticleEffect)
        _jackpotParticleEffect->SetActive(true);
}

void EndGameCoinsBoostPrizeView::SetSelectedPrizeView(engine::Ref<engine::Node> jackpotParticles) {
    // The frame comes before the recolouring so that a freshly cloned one is brightened with the
    // rest. Particles cloned below come after it and keep their own colours.
    EnableFrame();
    SetGraphicsToState(false);
    if (jackpotParticles)
        EnableJackpotParticleEffects(jackpotParticles);
}

void EndGameCoinsBoostPrizeView::DisableFrameAndParticleEffects() {
    if (_frame)
        _frame->SetActive(false);
    if (_jackpotParticleEffect)
        _jackpotParticleEffect->SetActive(false);
}

void EndGameCoinsBoostPrizeView::SetToDarkState() {
    SetGraphicsToState(true);
    DisableFrameAndParticleEffects();
}

bool EndGameCoinsBoostPrizeView::IsFramed() const {
    // Reads the frame's own active flag, so a view that never had a frame and one whose frame is
    // hidden both give false.
    return _frame && _frame->ActiveSelf();
}

void EndGameCoinsBoostPrizeViewsFactory::Describe(
    engine::ComponentDescription<EndGameCoinsBoostPrizeViewsFactory>& description) {
    using V = EndGameCoinsBoostPrizeViewsFactory;
    description.Field("backgroundBigX1", &V::backgroundBigX1)
        .Field("backgroundMediumX1", &V::backgroundMediumX1)
        .Field("backgroundSmallX1", &V::backgroundSmallX1)
        .Field("backgroundBigX2", &V::backgroundBigX2)
        .Field("backgroundMediumX2", &V::backgroundMediumX2)
        .Field("backgroundSmallX2", &V::backgroundSmallX2)
        .Field("jackpotParticlesX1", &V::jackpotParticlesX1)
        .Field("jackpotParticlesX2", &V::jackpotParticlesX2);
}

engine::ui::SpriteKey
EndGameCoinsBoostPrizeViewsFactory::GetBackgroundImage(CoinsBoostViewState state,
                                                       EndGameCoinsBoostPrizeViewSize size) const {
    // Any state other than X2 gets the X1 set, here and for the particles.
    const bool x2 = state == CoinsBoostViewState::X2;
    switch (size) {
    case EndGameCoinsBoostPrizeViewSize::Big:
        return x2 ? backgroundBigX2 : backgroundBigX1;
    case EndGameCoinsBoostPrizeViewSize::Medium:
        return x2 ? backgroundMediumX2 : backgroundMediumX1;
    case EndGameCoinsBoostPrizeViewSize::Small:
        return x2 ? backgroundSmallX2 : backgroundSmallX1;
    }
    // Reached only by a value outside the three sizes, since each case returns.
    throw std::logic_error("no prize background for size " + std::to_string(static_cast<int>(size)));
}

engine::Ref<engine::Node>
EndGameCoinsBoostPrizeViewsFactory::GetJackpotParticleEffect(CoinsBoostViewState state) const {
    // May be an empty reference when the field is not set; the chosen prize then gets its frame
    // without particles.
    return state == CoinsBoostViewState::X2 ? jackpotParticlesX2 : jackpotParticlesX1;
}

} // namespace zuviva
