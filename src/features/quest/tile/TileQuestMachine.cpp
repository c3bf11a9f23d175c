/*
 * Drives the machine of the tile quest and what is shown around it: the bar, the dots, the collect
 * button and the screen with the last prize. `TileQuestMachineUIView::SetView` takes a stage and
 * its completion as a fraction and passes them on to the bar, the dots and the button. The machine
 * itself runs apart from that: it writes one integer into its animator and waits out the state
 * that follows, so a caller can chain clips by awaiting them. A stage's entry has to come before
 * its action and exit, which build on the number the entry stored.
 */
#include "features/quest/tile/TileQuestMachine.h"

#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/tile/TileQuestRail.h"

#include <fmt/format.h>

#include <ranges>

namespace zuviva {

// The machine.

void TileQuestMachineView::Describe(engine::ComponentDescription<TileQuestMachineView>& description) {
    description.Required("_animator", &TileQuestMachineView::_animator);
}

engine::Task<> TileQuestMachineView::PlayInAnimationForState(int stateNum) {
    // Stored before the wait, so `CurrentState` gives the stage even while the popup is hidden or
    // when the machine cannot play. Stage 3 then sets the animator to 3 * 10 + 1 = 31.
    _currentStage = stateNum;
    if (!co_await AnimatorReady())
        co_return;
    _animator->SetInteger(ANIMATOR_MACHINE_STATE_INT_NAME, stateNum * 10 + ANIMATOR_MACHINE_IN_ANIMATION_CONST);
    co_await WaitForAnimatorCurrentClip();
}

engine::Task<> TileQuestMachineView::PlayActionAndOutAnimationForState() {
    // Replaces the stored stage with the animator's number: after the entry of stage 3 it becomes
    // 3 * 10 + 2 = 32, and `CurrentState` returns 32 until the next entry. A second call without
    // an entry between would build on 32 and give 322.
    _currentStage = _currentStage * 10 + ANIMATOR_MACHINE_ACTION_AND_OUT_ANIMATION_CONST;
    if (!co_await AnimatorReady())
        co_return;
    _animator->SetInteger(ANIMATOR_MACHINE_STATE_INT_NAME, _currentStage);
    co_await WaitForAnimatorCurrentClip();
}

engine::Task<bool> TileQuestMachineView::AnimatorReady() {
    // The popup is filled before the queue shows it: the machine plays once it is on screen.
    while (!IsActiveAndEnabled())
        co_await engine::NextFrame(DestroyToken());
    _animator->LoadController();
    if (_animator->Controller() && _animator->IsActiveAndEnabled())
        co_return true;
    // A machine that cannot play skips its clips, so that the popup's buttons and input come back.
    engine::LogError("TileQuestMachineView: the machine's animator on {} has no controller to play",
                     _animator->GetNode()->Name());
    co_return false;
}

engine::Task<> TileQuestMachineView::WaitForAnimatorCurrentClip() {
    // The frame gives the animator time to act on the integer just set. Read at once, the length
    // could still be that of the state being left.
    co_await engine::NextFrame(DestroyToken());
    co_await engine::Delay(engine::Seconds(_animator->StateLength()), DestroyToken());
}

// The bar and the dots.

void TileQuestProgressBar::Describe(engine::ComponentDescription<TileQuestProgressBar>& description) {
    using V = TileQuestProgressBar;
    description.Required("_barFillImage", &V::_barFillImage)
        .Required("_precentageText", &V::_precentageText)
        .Field("_duration", &V::_duration)
        .Field("_ease", &V::_ease);
}

void TileQuestProgressBar::SetView(float percent, bool shouldAnimate) {
    shouldAnimate ? SetBarFillWithAnimation(percent) : SetBarFillWithoutAnimation(percent);
}

void TileQuestProgressBar::SetBarFillWithAnimation(float percent) {
    // Ends a fill still running on this image, as two at once would both write its amount.
    engine::Tweens::Kill(*_barFillImage.Lock());
    std::ignore = engine::Tweens::Fill(_barFillImage, percent, engine::Seconds(_duration))
                      .SetEase(_ease)
                      .OnUpdate([image = _barFillImage, text = _precentageText] {
                          // The label reads the image's own fill, so bar and text agree at each
                          // step. Both are checked because either may be gone before the tween
                          // ends.
                          if (image && text)
                              text->SetText(GetPercentText(image->FillAmount()));
                      });
}

void TileQuestProgressBar::SetBarFillWithoutAnimation(float percent) {
    engine::Tweens::Kill(*_barFillImage.Lock());
    _barFillImage->SetFillAmount(percent);
    _precentageText->SetText(GetPercentText(percent));
}

// Takes a fraction of 1: 0.625 gives 62.5, which is cut to "62%".
std::string TileQuestProgressBar::GetPercentText(float percent) {
    return std::to_string(static_cast<int>(percent * 100.0f)) + std::string(PERCENT);
}

void TileQuestProgressDotsView::Describe(engine::ComponentDescription<TileQuestProgressDotsView>& description) {
    using V = TileQuestProgressDotsView;
    description.Required("_dots", &V::_dots)
        .Required("_emptyDotSprite", &V::_emptyDotSprite)
        .Required("_greenDotSprite", &V::_greenDotSprite)
        .Required("_yellowDotSprite", &V::_yellowDotSprite);
}

void TileQuestProgressDotsView::SetView(int stage) {
    int index = 0;
    // Only children with an image are counted, so other nodes among the dots don't shift the
    // colours. With stage 2 and four dots, 0 and 1 turn green, 2 yellow and 3 empty.
    for (const auto& child : _dots->Children())
        if (const auto dot = child->GetComponent<engine::ui::Image>())
            dot->SetSprite(GetSprite(index++, stage));
}

const std::string& TileQuestProgressDotsView::GetSprite(int index, int stage) const {
    if (index < stage)
        return _greenDotSprite;
    return index == stage ? _yellowDotSprite : _emptyDotSprite;
}

// The machine's display.

void TileQuestMachineUIView::Describe(engine::ComponentDescription<TileQuestMachineUIView>& description) {
    using V = TileQuestMachineUIView;
    description.Required("_progressDotsView", &V::_progressDotsView)
        .Required("_progressBar", &V::_progressBar)
        .Required("_button", &V::_button)
        .Field("_buttonTextList", &V::_buttonTextList)
        .Field("_buttonDefaultText", &V::_buttonDefaultText)
        .Field("stagesHasTextNumber", &V::stagesHasTextNumber);
}

// The stage arrives counted from 1 and is passed on counted from 0: stage 3 makes dot 2 yellow and
// takes the third caption. Completion is kept in a flag, so that the button can go back to it
// after being switched by hand.
void TileQuestMachineUIView::SetView(int stage, float percent, bool shouldAnimateBarFill) {
    _progressBar->SetView(percent, shouldAnimateBarFill);
    _progressDotsView->SetView(stage - 1);
    _button->SetButtonText(GetButtonText(stage - 1));
    _isCollectButtonInteractable = percent == 1.0f;
    SetCollectButtonStateByStageStage();
}

// With "A|B|C", stage 1 gives "B", while stage 3 runs past the end and gets the default text, as a
// negative stage or an empty list does. An empty part, as in "A||C", is returned as an empty
// caption.
std::string TileQuestMachineUIView::GetButtonText(int stage) const {
    if (stage >= 0 && !_buttonTextList.empty()) {
        int index = 0;
        for (const auto part : std::views::split(_buttonTextList, '|'))
            if (index++ == stage)
                return std::string(part.begin(), part.end());
    }
    return _buttonDefaultText;
}

void TileQuestMachineUIView::SetCollectButtonStateByStageStage() {
    _button->SetInteractable(_isCollectButtonInteractable);
}

// Leaves the remembered flag alone, so that `SetCollectButtonStateByStageStage` can undo the
// change.
void TileQuestMachineUIView::SetCollectButtonStateManually(bool shouldEnable) {
    _button->SetInteractable(shouldEnable);
}

std::string TileQuestMachineUIView::termButtonOfStage(int stageNum) {
    return fmt::format("Quest/TilesFactory/Button/Stage{}Text", stageNum);
}

// The final prize.

void TileQuestFinalPrizeView::Describe(engine::ComponentDescription<TileQuestFinalPrizeView>& description) {
    using V = TileQuestFinalPrizeView;
    description.Required("_screenImage", &V::_screenImage)
        .Required("_greyScreenSprite", &V::_greyScreenSprite)
        .Required("_goldScreenSprite", &V::_goldScreenSprite)
        .Field("_turnGoldAnimation", &V::_turnGoldAnimation)
        .Field("_goodsContainer", &V::_goodsContainer)
        .Action("ChengeSpriteToGoldAnimationEvent", &V::ChengeSpriteToGoldAnimationEvent);
}

void TileQuestFinalPrizeView::InitializeFinalStage(const IMSGoodsList* goods) {
    if (goods && _goodsContainer)
        _goodsContainer->Initialize(*goods);
}

void TileQuestFinalPrizeView::SetScreenColor(bool shouldSetToGold) {
    if (!shouldSetToGold) {
        _screenImage->SetSprite(_greyScreenSprite);
        return;
    }
    // The clip's event turns the picture gold; without a clip it turns at once.
    if (_turnGoldAnimation.empty() || !GetNode()->GetComponent<engine::ClipPlayer>())
        ChengeSpriteToGoldAnimationEvent();
    else
        std::ignore = PlayClipOn(GetNode(), _turnGoldAnimation);
}

// Registered as an action in `Describe` for the clip's event to call by name, so the spelling
// there has to match the one in the clip.
void TileQuestFinalPrizeView::ChengeSpriteToGoldAnimationEvent() {
    _screenImage->SetSprite(_goldScreenSprite);
}

} // namespace zuviva
