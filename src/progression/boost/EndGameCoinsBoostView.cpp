/*
 * Runs the coins boost on screen: dressing, countdown, prize selection and closing. `Initialize`
 * comes first, since it fills the prize list and the callbacks that the rest reads.
 * `StartTimerAndPrizeSelection` then sets two loops going side by side, the countdown and either
 * the picker or the cash-back highlight, and these stop by watching `_countdownRunning` and
 * `_selecting`. The selection ends through the stop path, which returns a prize index, or through
 * the time-out path, which darkens the row. The view decides nothing about the reward: it reports
 * presses and the end of time through `_actions`.
 */
#include "progression/boost/EndGameCoinsBoostView.h"

#include "common/format/FormatUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/anim/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "progression/goods/FlyGoodsToPlaceController.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

namespace {

constexpr glm::vec4 White{1, 1, 1, 1};
constexpr glm::vec4 Dark{0.5F, 0.5F, 0.5F, 1};
constexpr glm::vec4 LastChance{1, 0, 0, 1};

// Replaces the red, green and blue of every graphic found under the node and keeps each one's own
// alpha, so a faded part stays faded. The colour is set, not multiplied: going back to `White`
// gives plain white, whatever the graphic had before.
void SetTint(const engine::Ref<engine::Node>& node, glm::vec4 color) {
    if (!node)
        return;
    for (auto& graphic : node->GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->SetColor({color.r, color.g, color.b, graphic->GetColor().a});
}

// The picker and the prizes are compared by this value, so they must be placed in the same parent
// and with the same anchors.
float X(const engine::Ref<engine::Node>& node) {
    auto rect = node->GetComponent<engine::RectTransform>();
    return rect ? rect->AnchoredPosition().x : node->LocalPosition().x;
}

// Without a `RectTransform` the node stays where it is, although `X` can still read it.
void SetX(const engine::Ref<engine::Node>& node, float x) {
    if (auto rect = node->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

} // namespace

// The required parts are used below without null checks, so they must not become optional without
// adding such checks. `_group` is optional because `Initialize` falls back to the `CanvasGroup` on
// the view's own node.
void EndGameCoinsBoostView::Describe(engine::ComponentDescription<EndGameCoinsBoostView>& description) {
    using V = EndGameCoinsBoostView;
    description.Field("_group", &V::_group)
        .Required("_timer", &V::_timer)
        .Required("_timerFill", &V::_timerFill)
        .Required("_secsLeft", &V::_secsLeft)
        .Field("_explode", &V::_explode)
        .Required("_stopButton", &V::_stopButton)
        .Field("_stopBackground", &V::_stopBackground)
        .Required("_noThanksButton", &V::_noThanksButton)
        .Required("_noThanksText", &V::_noThanksText)
        .Required("_prizeRow", &V::_prizeRow)
        .Field("_picker", &V::_picker)
        .Field("_sideImage", &V::_sideImage)
        .Field("_stopParticles", &V::_stopParticles)
        .Field("_multiplierParent", &V::_multiplierParent)
        .Field("_multiplierView", &V::_multiplierView)
        .Field("_stopBackgroundX1", &V::_stopBackgroundX1)
        .Field("_stopPressedX1", &V::_stopPressedX1)
        .Field("_stopBackgroundX2", &V::_stopBackgroundX2)
        .Field("_stopPressedX2", &V::_stopPressedX2)
        .Field("_sideImageX1", &V::_sideImageX1)
        .Field("_sideImageX2", &V::_sideImageX2)
        .Field("_prizeBigX1", &V::_prizeBigX1)
        .Field("_prizeMediumX1", &V::_prizeMediumX1)
        .Field("_prizeSmallX1", &V::_prizeSmallX1)
        .Field("_prizeBigX2", &V::_prizeBigX2)
        .Field("_prizeMediumX2", &V::_prizeMediumX2)
        .Field("_prizeSmallX2", &V::_prizeSmallX2)
        .Field("_coinsEffect", &V::_coinsEffect)
        .Field("_coinsEffectTweenDuration", &V::_coinsEffectTweenDuration)
        .Field("_coinsEffectEaseX", &V::_coinsEffectEaseX)
        .Field("_coinsEffectEaseY", &V::_coinsEffectEaseY)
        .Field("_delayBeforeEffectDestroy", &V::_delayBeforeEffectDestroy)
        .Field("_cashBack", &V::_cashBack)
        .Field("_animationDuration", &V::_animationDuration)
        .Field("_noThanksButtonDelay", &V::_noThanksButtonDelay)
        .Field("_lastChanceTime", &V::_lastChanceTime)
        .Field("_defaultPickerTweenDuration", &V::_defaultPickerTweenDuration)
        .Field("_pickerDecelerationTweenDuration", &V::_pickerDecelerationTweenDuration)
        .Field("_pickerExtraDistanceXAxis", &V::_pickerExtraDistanceXAxis)
        .Field("_defaultOnTimeForEachPrize", &V::_defaultOnTimeForEachPrize);
}

void EndGameCoinsBoostView::Initialize(Data data) {
    _actions = std::move(data.actions);
    if (!_group)
        _group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    // At least one second, so that the countdown makes one step: a time of 0 would end the offer
    // as soon as it began.
    _time = std::max(data.Time, 1);
    _pickerSpeed = data.PickerSpeed;
    _highlightTime = data.HighlightTime;
    UpdateTimerView(_time, _time);
    _noThanksText->SetAlpha(0);
    // The handlers look up `_actions` at the time of the press, so once `DestroyView` has emptied
    // it a late press does nothing.
    _stopButton->clicked.Subscribe(*this, [this] {
        if (_actions.OnStopButtonPressed)
            _actions.OnStopButtonPressed();
    });
    _noThanksButton->clicked.Subscribe(*this, [this] {
        if (_actions.OnCancel)
            _actions.OnCancel();
    });
    if (_explode)
        _explode->SetActive(false);

    // The row's child order becomes the prize index. It must run from left to right, since `Spans`
    // takes the first and last shown prizes as the row's ends.
    _prizes.clear();
    for (auto& node : _prizeRow->Children())
        if (node != _picker)
            _prizes.push_back({node, node->FindChild("Frame"), node->FindChild("Jackpot")});
    // Must exceed neither the goods nor the places, as both lists are indexed below this count
    // without further checks.
    _shownPrizes = ShownPrizeCount(data.Goods.size(), _prizes.size());
    for (int i = 0; i < static_cast<int>(_prizes.size()); ++i) {
        Prize& prize = _prizes[static_cast<std::size_t>(i)];
        // A row with fewer prizes than places hides the spare ones, which can then never be chosen.
        prize.node->SetActive(i < _shownPrizes);
        if (i >= _shownPrizes)
            continue;
        if (auto amount = prize.node->FindChild("Amount"))
            if (auto text = amount->GetComponent<engine::ui::Text>())
                text->SetText(FormatUtils::FormatBalance(data.Goods[static_cast<std::size_t>(i)].CoinsValue()));
        if (prize.frame)
            prize.frame->SetActive(false);
        if (prize.jackpot)
            prize.jackpot->SetActive(false);
    }
    // A cash back lights up the prizes instead, so it never shows the picker.
    if (_picker)
        _picker->SetActive(!_cashBack && _shownPrizes > 0);
    // Comes last, because it dresses the prizes that the lines above collected and counted.
    SetState(data.State);
}

// A state whose sprite has no name keeps the picture already there, so content may leave out any
// of the variants.
void EndGameCoinsBoostView::SetState(CoinsBoostViewState state) {
    _state = state;
    const bool x2 = state == CoinsBoostViewState::X2;
    if (const auto& sprite = x2 ? _stopBackgroundX2 : _stopBackgroundX1; !sprite.name.empty()) {
        // The button swaps its own sprites as it is pressed and darkened, so it is told the new resting one.
        if (auto background = _stopButton->GetNode()->GetComponent<engine::ui::Image>())
            background->SetSprite(sprite.name);
        _stopButton->SetNormalSprite(sprite.name, (x2 ? _stopPressedX2 : _stopPressedX1).name);
    }
    // The X2 button glitters behind its caption.
    if (_stopParticles)
        _stopParticles->SetActive(x2);
    if (const auto& sprite = x2 ? _sideImageX2 : _sideImageX1; _sideImage && !sprite.name.empty())
        if (auto image = _sideImage->GetComponent<engine::ui::Image>())
            image->SetSprite(sprite.name);
    // Only the shown prizes are dressed; the size that goes with the index picks the sprite within
    // the state's set.
    for (int i = 0; i < _shownPrizes; ++i) {
        const auto size = GetSizeForIndex(i);
        const auto& sprite = size == EndGameCoinsBoostPrizeViewSize::Big      ? (x2 ? _prizeBigX2 : _prizeBigX1)
                             : size == EndGameCoinsBoostPrizeViewSize::Medium ? (x2 ? _prizeMediumX2 : _prizeMediumX1)
                                                                              : (x2 ? _prizeSmallX2 : _prizeSmallX1);
        auto background = _prizes[static_cast<std::size_t>(i)].node->GetComponent<engine::ui::Image>();
        if (background && !sprite.name.empty())
            background->SetSprite(sprite.name);
    }
}

// With 10 seconds in all and 6 left, the fill is 0.6 and the text white; at the default limit of 5
// the text is already red, since the limit itself counts as last chance. A total of 0 empties the
// fill rather than dividing by it.
void EndGameCoinsBoostView::UpdateTimerView(int maxSec, int secRemain) {
    const glm::vec4 color = static_cast<float>(secRemain) <= _lastChanceTime ? LastChance : White;
    _timerFill->SetFillAmount(maxSec > 0 ? static_cast<float>(secRemain) / static_cast<float>(maxSec) : 0);
    _secsLeft->SetText(std::to_string(secRemain));
    _secsLeft->SetColor(color);
}

// Finishes only once the no-thanks caption is visible: with the default times that is 1 + 2 + 1 =
// 4 seconds. The caption starts at alpha 0, set in `Initialize`, and so appears well after the
// prizes.
engine::Task<> EndGameCoinsBoostView::PlayInAnimation() {
    if (!_group)
        co_return;
    _group->SetAlpha(0);
    co_await engine::Tweens::Fade(_group, 1, engine::Seconds(_animationDuration));
    co_await engine::Delay(engine::Seconds(_noThanksButtonDelay), DestroyToken());
    co_await engine::Tweens::Fade(_noThanksText, 1, engine::Seconds(_animationDuration));
}

engine::Task<> EndGameCoinsBoostView::PlayCoinsAnimation(engine::Ref<engine::Node> from) {
    if (!_coinsEffect || !_sideImage || !from) {
        engine::LogWarning("[CoinsBoost] the boost has no opening coins effect");
        co_return;
    }
    // Both ends are where the layout puts them, which a view made this frame does not know yet.
    co_await engine::NextFrame(DestroyToken());
    // A fresh copy for each opening, so the template stays unmoved and can be used again.
    auto effect = _coinsEffect->Clone(GetNode(), false);
    effect->SetName("OpeningCoins");
    effect->SetActive(true);
    const glm::vec3 to = _sideImage->WorldPosition();
    // In the boost's own plane, wherever the winnings' node lies in depth.
    const glm::vec3 start(from->WorldPosition().x, from->WorldPosition().y, to.z);
    effect->SetWorldPosition(start);
    // A UI node's rectangle owns its position and would put it back.
    if (auto rect = effect->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
    // One flight, each axis on its own ease.
    // The target is read at every step: the popup around the boost may still be moving or scaling in.
    auto progress = std::make_shared<float>(0.0F);
    // The tween drives a single number from 0 to 1, and the position is worked out from it. From x
    // 100 to x 300 on a linear ease, 0.25 gives 150. The callbacks hold their own copies of
    // everything they use and do not touch the view.
    co_await engine::Tweens::To(
        *effect, [progress] { return *progress; },
        [progress, effect, start, fallback = to, side = _sideImage, easeX = _coinsEffectEaseX,
         easeY = _coinsEffectEaseY](float t) {
            *progress = t;
            // The copy can be destroyed in mid-flight, for instance along with the view above it.
            if (!effect)
                return;
            // If the side image is gone, the flight ends at the place read before it began.
            const glm::vec3 to = side ? side->WorldPosition() : fallback;
            effect->SetWorldPosition({start.x + (to.x - start.x) * engine::Evaluate(easeX, t),
                                      start.y + (to.y - start.y) * engine::Evaluate(easeY, t), to.z});
            if (auto rect = effect->GetComponent<engine::RectTransform>())
                rect->AdoptPosition();
        },
        1.0F, engine::Seconds(_coinsEffectTweenDuration));
    // The landed effect stays a while, 2 seconds by default, before it is removed.
    co_await engine::Delay(engine::Seconds(_delayBeforeEffectDestroy), DestroyToken());
    if (effect)
        effect->Destroy();
}

// Without prizes nothing starts, not even the countdown, so `OnTimeEnd` is not called. The check
// also protects `RunPicker`, which takes the first and last of the spans.
void EndGameCoinsBoostView::StartTimerAndPrizeSelection() {
    if (_shownPrizes == 0)
        return;
    // Set before the loop starts, since both selection loops test it first and would end at once.
    _selecting = true;
    if (_cashBack)
        std::ignore = RunCashBack();
    else
        std::ignore = RunPicker();
    _countdownRunning = true;
    std::ignore = RunCountdown(_time);
}

// A total of 3 shows 3, 2 and 1, a second each, and then reports the end; 0 is not shown.
engine::Task<> EndGameCoinsBoostView::RunCountdown(int total) {
    for (int left = total; left > 0; --left) {
        UpdateTimerView(total, left);
        co_await engine::Delay(engine::Seconds(1), DestroyToken());
        // Checked after each wait, so a stop pressed during the last second keeps `OnTimeEnd` from
        // being called.
        if (!_countdownRunning)
            co_return;
    }
    _countdownRunning = false;
    if (_actions.OnTimeEnd)
        _actions.OnTimeEnd();
}

// The node's x is taken as the prize's centre, which holds only for a centred pivot. A prize
// without a rectangle gets a width of 0.
std::vector<PrizeSpan> EndGameCoinsBoostView::Spans() const {
    std::vector<PrizeSpan> spans;
    for (int i = 0; i < _shownPrizes; ++i) {
        const auto& node = _prizes[static_cast<std::size_t>(i)].node;
        auto rect = node->GetComponent<engine::RectTransform>();
        spans.push_back({X(node), rect ? rect->Size().x : 0});
    }
    return spans;
}

// Sweeps between the outer edges of the first and last prizes, measured once at the start, so the
// row must be laid out by then. Prizes 180 wide at -200, 0 and 200 give a sweep from -290 to 290.
engine::Task<> EndGameCoinsBoostView::RunPicker() {
    const auto spans = Spans();
    const float left = spans.front().centre - spans.front().width / 2;
    const float right = spans.back().centre + spans.back().width / 2;
    const float sweep = _pickerSpeed > 0 ? _pickerSpeed : _defaultPickerTweenDuration;
    engine::LogInfo("[CoinsBoost] timer for each stage: {}", sweep);
    float x = left;
    _tweeningRight = true;
    // Ends only through `_selecting`, which the stop, the time-out and the view's destruction
    // clear.
    while (_selecting) {
        // The sweep time covers one crossing, not the way there and back: 580 units in 3 seconds
        // make 5.8 units in a frame of 0.03 seconds.
        const float step = (right - left) * engine::Time::DeltaTime().count() / sweep;
        x += _tweeningRight ? step : -step;
        // A long frame can overshoot the end. Without the clamp the picker could still be outside
        // on the next frame and turn round again.
        if (x >= right || x <= left) {
            x = std::clamp(x, left, right);
            _tweeningRight = !_tweeningRight;
        }
        SetX(_picker, x);
        co_await engine::NextFrame();
    }
}

engine::Task<> EndGameCoinsBoostView::RunCashBack() {
    const float wait = _highlightTime > 0 ? _highlightTime : _defaultOnTimeForEachPrize;
    engine::LogInfo("[CoinsBoost] timer for each stage: {}", wait);
    CashBackStepper stepper(_shownPrizes);
    int index = 0;
    while (_selecting) {
        Highlight(index);
        index = stepper.GetNextPrizeIndex(index);
        // Real time: the game's time scale does not hurry the highlight.
        const auto until = engine::Time::Realtime() + engine::Seconds(wait);
        // Watching `_selecting` here as well ends the wait on the frame after a stop, and the
        // outer loop then ends without lighting another prize.
        while (_selecting && engine::Time::Realtime() < until)
            co_await engine::NextFrame();
    }
}

// Also records the lit prize, which is what a stopped cash back returns as its choice.
void EndGameCoinsBoostView::Highlight(int index) {
    _highlighted = index;
    for (int i = 0; i < _shownPrizes; ++i) {
        SetPrizeDark(i, i != index);
        if (auto& frame = _prizes[static_cast<std::size_t>(i)].frame)
            frame->SetActive(i == index);
    }
}

void EndGameCoinsBoostView::SetPrizeDark(int index, bool dark) {
    SetTint(_prizes[static_cast<std::size_t>(index)].node, dark ? Dark : White);
}

// Rebuilds the whole track on each call; an empty list removes the old pips and hides the parent.
void EndGameCoinsBoostView::SetStopButtonMultipliers(
    const std::vector<EndGameCoinsBoostMultiplierView::Data>& multipliers) {
    if (!_multiplierParent)
        return;
    // Every child goes, so the pip template must not itself lie under this parent.
    for (auto& pip : _multiplierParent->Children())
        pip->Destroy();
    _multiplierParent->SetActive(!multipliers.empty());
    if (!_multiplierView)
        return;
    // The pips stand side by side, centred on the parent.
    const auto rect = _multiplierView->GetComponent<engine::RectTransform>();
    // The template's width plus a gap of 4, or 30 when it has no rectangle.
    const float width = rect ? rect->SizeDelta().x + 4 : 30;
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        auto pip = _multiplierView->Clone(_multiplierParent, false);
        pip->SetName("Multiplier" + std::to_string(i));
        pip->SetActive(true);
        auto view = pip->GetComponent<EndGameCoinsBoostMultiplierView>();
        if (!view) {
            engine::LogError(
                "[CoinsBoost] the stop button's multiplier template has no EndGameCoinsBoostMultiplierView");
            pip->Destroy();
            return;
        }
        // Three pips 30 apart stand at -30, 0 and 30; two stand at -15 and 15.
        if (auto pipRect = pip->GetComponent<engine::RectTransform>())
            pipRect->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(multipliers.size() - 1) / 2) * width, 0});
        view->Initialize(multipliers[i]);
    }
}

void EndGameCoinsBoostView::SetStopButtonDark() {
    _stopButton->SetInteractable(false);
    SetTint(_stopButton->GetNode(), Dark);
    if (_stopParticles)
        _stopParticles->SetActive(false);
}

// Ends the offer on the player's stop and returns the chosen prize. After a win, the choice is
// made where the picker comes to rest, not where it was at the press. At least one prize must be
// shown, since the row's ends come from the first and last.
engine::Task<std::optional<int>> EndGameCoinsBoostView::DisableViewAndGetSelectedPrizeView() {
    std::ignore = engine::Tweens::Fade(_noThanksText, 0, engine::Seconds(_animationDuration));
    SetStopButtonDark();
    // Both flags are cleared before the wait below: a running countdown could still report its
    // end, and the sweep would go on moving the picker against the slowdown.
    _countdownRunning = false;
    _timer->SetActive(false);
    _selecting = false;
    // Empty if no prize has been lit yet.
    if (_cashBack || !_picker)
        co_return _highlighted;
    // The picker slows down a little further on, but never past the row's ends.
    const auto spans = Spans();
    const float left = spans.front().centre - spans.front().width / 2;
    const float right = spans.back().centre + spans.back().width / 2;
    // With the row's right end at 290, a picker at 200 heading right stops at 260, while one at
    // 270 would reach 330 and is held at 290.
    const float stop = ClampPickerStop(
        X(_picker) + (_tweeningRight ? _pickerExtraDistanceXAxis : -_pickerExtraDistanceXAxis), left, right);
    if (auto rect = _picker->GetComponent<engine::RectTransform>())
        co_await engine::Tweens::MoveAnchoredAxis(rect, engine::Axis::X, stop,
                                                  engine::Seconds(_pickerDecelerationTweenDuration))
            .SetEase(engine::Ease::OutQuad);
    // The position is read again, now that the picker has come to rest.
    co_return GetSelectedPrize(spans, X(_picker));
}

// The time-out's counterpart of the stop: no prize stays lit and none is returned.
// `_countdownRunning` is not touched here, as the countdown clears it before calling `OnTimeEnd`.
engine::Task<> EndGameCoinsBoostView::DisableViewAndExplodeTimer() {
    SetStopButtonDark();
    _selecting = false;
    for (int i = 0; i < _shownPrizes; ++i) {
        SetPrizeDark(i, true);
        if (auto& frame = _prizes[static_cast<std::size_t>(i)].frame)
            frame->SetActive(false);
    }
    if (_explode) {
        _explode->SetActive(true);
        co_await engine::Tweens::Scale(_explode, 1.6F, engine::Seconds(0.4));
        _explode->SetActive(false);
    }
    // The timer shrinks after the burst is over, so with an explosion the whole takes about 0.4 +
    // 0.2 = 0.6 seconds.
    co_await engine::Tweens::Scale(_timer, 0.0F, engine::Seconds(0.2));
}

// Lights one prize and darkens the others. An index outside the shown row darkens them all and
// hides every frame and jackpot.
void EndGameCoinsBoostView::SetViewAccordingToSelectedPrize(int prizeIndex) {
    for (int i = 0; i < _shownPrizes; ++i) {
        const bool selected = i == prizeIndex;
        SetPrizeDark(i, !selected);
        auto& prize = _prizes[static_cast<std::size_t>(i)];
        if (prize.frame)
            prize.frame->SetActive(selected);
        // The jackpot sign is only for a chosen prize of the Small size; for the other sizes it is
        // switched off.
        if (prize.jackpot)
            prize.jackpot->SetActive(selected && GetSizeForIndex(i) == EndGameCoinsBoostPrizeViewSize::Small);
    }
}

// Returns without a flight when the index is out of range, no target was set or the flight
// controller is not there. Both ends of the flight are read once, as it starts.
engine::Task<> EndGameCoinsBoostView::FlyPrizeCoins(int prizeIndex, std::int64_t coins) {
    if (prizeIndex < 0 || prizeIndex >= _shownPrizes || !_flyTarget || !Bg::HasC() || !Bg::C().FlyGoodsToPlace)
        co_return;
    // The bonus is in the balance already: the counters catch up as the coins land.
    co_await Bg::C().FlyGoodsToPlace->FlyCurrencyToPlace(
        coins, GetNode(), {_prizes[static_cast<std::size_t>(prizeIndex)].node->WorldPosition(), _flyTarget()},
        GoodType::Coins);
}

// Only fades the view out: the node remains until `DestroyView`.
engine::Task<> EndGameCoinsBoostView::PlayCloseAnimation() {
    if (!_group)
        co_return;
    co_await engine::Tweens::Fade(_group, 0, engine::Seconds(_animationDuration));
}

// `_actions` must be emptied before the node is destroyed, or `OnDestroyed` would call `OnGone`
// for a removal that the flow itself asked for.
void EndGameCoinsBoostView::DestroyView() {
    _selecting = false;
    _countdownRunning = false;
    // The flow destroys the view itself once the boost has closed: nothing is left to tell it.
    _actions = {};
    GetNode()->Destroy();
}

void EndGameCoinsBoostView::OnDestroyed() {
    _selecting = false;
    _countdownRunning = false;
    // Reached with a callback only when something other than `DestroyView` removed the view, such
    // as the popup around it closing. The callback is taken out before it is called, so it runs at
    // most once.
    if (auto gone = std::exchange(_actions.OnGone, nullptr))
        gone();
}

} // namespace zuviva
