/*
 * Sweeps a picker back and forth over the prize row and, on the stop, lets it glide a little
 * further before reading which prize it landed on. SetPrizeViews supplies the row,
 * StartPrizeSelection launches the Sweep loop, and StopPrizeSelectionAndGetPrize ends it through
 * _sweeping. The stop also uses _tweeningRight, which Sweep leaves behind, to continue in the
 * direction of travel.
 */
#include "progression/boost/selection/EndGameCoinsBoostPickerView.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"

#include <algorithm>

namespace zuviva {

namespace {

// Picker and prizes are both measured through this helper; a node without a RectTransform gives
// its local position instead.
float X(const engine::Node& node) {
    auto rect = node.GetComponent<engine::RectTransform>();
    return rect ? rect->AnchoredPosition().x : node.LocalPosition().x;
}

} // namespace

void EndGameCoinsBoostPickerView::Describe(engine::ComponentDescription<EndGameCoinsBoostPickerView>& description) {
    using V = EndGameCoinsBoostPickerView;
    description.Required("picker", &V::picker)
        .Field("defaultPickerTweenDuration", &V::defaultPickerTweenDuration)
        .Field("pickerDecelerationTweenDuration", &V::pickerDecelerationTweenDuration)
        .Field("pickerDecelerationTweenEase", &V::pickerDecelerationTweenEase)
        .Field("pickerExtraDistanceXAxis", &V::pickerExtraDistanceXAxis);
}

void EndGameCoinsBoostPickerView::SetPrizeViews(std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> prizeViews,
                                                float stageTime) {
    _prizeViews = std::move(prizeViews);
    _stageTime = stageTime;
    // An empty row hides the picker, as there is nothing to point at.
    picker->SetActive(!_prizeViews.empty());
}

std::vector<PrizeSpan> EndGameCoinsBoostPickerView::Spans() const {
    std::vector<PrizeSpan> spans;
    for (const auto& view : _prizeViews) {
        if (!view)
            continue;
        auto rect = view->GetNode()->GetComponent<engine::RectTransform>();
        // A view without a RectTransform gets width 0. No picker position lies strictly inside
        // such a span, so it can be chosen only as the nearest one.
        spans.push_back({X(*view->GetNode().Lock()), rect ? rect->Size().x : 0});
    }
    return spans;
}

float EndGameCoinsBoostPickerView::PickerX() const {
    return X(*picker.Lock());
}

void EndGameCoinsBoostPickerView::StartPrizeSelection() {
    if (_prizeViews.empty() || _sweeping)
        return;
    _sweeping = true;
    std::ignore = Sweep();
}

engine::Task<> EndGameCoinsBoostPickerView::Sweep() {
    // The bounds are measured once, before the loop, so a prize that moves during the sweep does
    // not shift them.
    const auto spans = Spans();
    if (spans.empty())
        co_return;
    const float left = spans.front().centre - spans.front().width / 2;
    const float right = spans.back().centre + spans.back().width / 2;
    const float sweep = _stageTime > 0 ? _stageTime : defaultPickerTweenDuration;
    engine::LogInfo("[CoinsBoost] timer for each stage: {}", sweep);
    float x = left;
    _tweeningRight = true;
    auto rect = picker->GetComponent<engine::RectTransform>();
    while (_sweeping && rect) {
        // One crossing of the whole row takes sweep seconds, whatever its width. Over a row from 0
        // to 500 with a sweep of 2, a frame of 0.02 seconds moves the picker by 5.
        const float step = (right - left) * static_cast<float>(engine::Time::DeltaTime().count()) / sweep;
        x += _tweeningRight ? step : -step;
        // Overshoot is cut off at the edge before the turn: from 498, a step of 5 gives 503, which
        // becomes 500, and the next step goes left.
        if (x >= right || x <= left) {
            x = std::clamp(x, left, right);
            _tweeningRight = !_tweeningRight;
        }
        // Only x changes; y is read back each frame and kept.
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        co_await engine::NextFrame(DestroyToken());
    }
}

engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> EndGameCoinsBoostPickerView::StopPrizeSelectionAndGetPrize() {
    // The Sweep loop checks this flag when it next wakes and writes no further position, so it
    // does not fight the tween below.
    _sweeping = false;
    const auto spans = Spans();
    if (spans.empty())
        co_return engine::Ref<EndGameCoinsBoostPrizeView>{};
    const float left = spans.front().centre - spans.front().width / 2;
    const float right = spans.back().centre + spans.back().width / 2;
    // The extra distance follows the direction of travel and ends at the row's edge. At 480 moving
    // right, an extra distance of 40 would give 520, which is held to 500 in a row that ends
    // there.
    const float stop = ClampPickerStop(
        PickerX() + (_tweeningRight ? pickerExtraDistanceXAxis : -pickerExtraDistanceXAxis), left, right);
    if (auto rect = picker->GetComponent<engine::RectTransform>())
        co_await engine::Tweens::MoveAnchoredAxis(rect, engine::Axis::X, stop,
                                                  engine::Seconds(pickerDecelerationTweenDuration))
            .SetEase(pickerDecelerationTweenEase);
    // Row and picker are measured after the glide, so the prize is the one under the resting
    // picker, not the one it was over when the button was pressed.
    const auto index = GetSelectedPrize(Spans(), PickerX());
    co_return index ? _prizeViews[static_cast<std::size_t>(*index)] : engine::Ref<EndGameCoinsBoostPrizeView>{};
}

} // namespace zuviva
