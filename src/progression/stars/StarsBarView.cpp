/*
 * Builds a bar from the multiplier steps and fills it up to the point gap. `Initialize` must come
 * first: it stores the data and creates the markers, the stars and one range per star, with
 * `_stars` and `_bounds` sharing their indices. `FillBar` then either sets the end state directly
 * or runs a tween whose updates light the stars as the fill enters their ranges. Both ways end in
 * the same closing step, which sets the stars from the current multiplier.
 */
#include "progression/stars/StarsBarView.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

namespace zuviva {

void StarsBarView::Describe(engine::ComponentDescription<StarsBarView>& description) {
    using V = StarsBarView;
    description.Required("_barFill", &V::_barFill)
        .Required("_blueFill", &V::_blueFill)
        .Required("_redFill", &V::_redFill)
        .Required("_pointGapObject", &V::_pointGapObject)
        .Required("_pointGapText", &V::_pointGapText)
        .Field("_showPointGap", &V::_showPointGap)
        .Required("_thresholdsParent", &V::_thresholdsParent)
        .Required("_starsParent", &V::_starsParent)
        .Required("_starTemplate", &V::_starTemplate)
        .Required("_markerTemplate", &V::_markerTemplate)
        .Required("_endGameMarkerTemplate", &V::_endGameMarkerTemplate)
        .Field("_duration", &V::_duration)
        .Field("_ease", &V::_ease);
}

// Both anchors get the same point, so the copy stays at that fraction of the parent's width
// whatever the width is: 0.25 is a quarter of the way along.
engine::Ref<engine::Node> StarsBarView::Place(const engine::Ref<engine::Node>& prototype,
                                              const engine::Ref<engine::Node>& parent, float ratio) {
    auto node = prototype->Clone(parent, false);
    node->SetActive(true);
    auto rect = node->GetComponent<engine::RectTransform>();
    rect->SetAnchors({ratio, 0.5f}, {ratio, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    return node;
}

void StarsBarView::Initialize(const StarsBarData& barData, bool isEndGameBar) {
    _data = barData;
    _isWinning = barData.IsLeadingInPoints;
    _fullBarPoints = barData.FullBarPoints();
    if (!_fullBarPoints) {
        // Steps that make no bar: an empty bar with the star of the multiplier there is.
        auto star = Place(_starTemplate, _starsParent, 0.5f)->GetComponent<MultiplierStarView>();
        star->UpdateMultiplier(barData.CurrentMultiplier, true);
        star->SetStarToOnBarSize();
        _stars.push_back(star);
        // Keeps `_bounds` as long as `_stars`. The range is empty and already marked as reached,
        // so it can never light the star.
        _bounds.push_back({0, 0, true});
        SetBarState(_isWinning);
        return;
    }
    const auto& steps = *barData.MultiplierThresholdCouples;
    const float full = *_fullBarPoints;
    auto ratio = [full](float points) { return std::clamp(points / full, 0.0f, 1.0f); };
    const auto& marker = isEndGameBar ? _endGameMarkerTemplate : _markerTemplate;
    std::vector<float> thresholds;
    // The last step gets no marker, since its range ends at the bar's end. Comparing `i + 1`
    // avoids `size() - 1`, which would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const float t = static_cast<float>(steps[i].Threshold);
        thresholds.push_back(t);
        auto view = Place(marker, _thresholdsParent, ratio(t));
        if (auto label = view->GetComponentInChildren<engine::ui::Text>())
            label->SetText(std::to_string(steps[i].Threshold));
    }
    // A star sits halfway between the markers that bound its range; the last range runs to the bar's end.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // With a full bar of 200 and markers at 50 and 100, the ranges are 0 to 50, 50 to 100 and
        // 100 to 200, and the stars stand at 0.125, 0.375 and 0.75.
        const float low = i == 0 ? 0 : thresholds[i - 1];
        const float high = i < thresholds.size() ? thresholds[i] : full;
        auto star =
            Place(_starTemplate, _starsParent, (ratio(low) + ratio(high)) / 2)->GetComponent<MultiplierStarView>();
        star->UpdateMultiplier(steps[i].Multiplier, true);
        star->SetStarToOnBarSize();
        _stars.push_back(star);
        _bounds.push_back({low, high, false});
    }
    SetBarState(_isWinning);
}

void StarsBarView::SetBarState(bool isWinning) {
    _barFill->SetSprite(isWinning ? _blueFill.name : _redFill.name);
    // Resets every star, so a caller that wants the multiplier shown has to run
    // `SetStarsStateByMultiplier` afterwards.
    for (auto& star : _stars)
        star->ChangeStarState(MultiplierStarView::StarState::NotAchieved, _isWinning, false);
}

void StarsBarView::SetStarsStateByMultiplier(int multiplier) {
    using State = MultiplierStarView::StarState;
    for (auto& star : _stars) {
        // Compares multipliers, not positions: for stars 1, 2 and 3 and a multiplier of 2, the
        // first is `Achieved`, the second `Current` and the third `NotAchieved`.
        const auto state = star->Multiplier() < multiplier    ? State::Achieved
                           : star->Multiplier() == multiplier ? State::Current
                                                              : State::NotAchieved;
        star->ChangeStarState(state, _isWinning, false);
    }
}

float StarsBarView::FillRatio() const {
    // The amount drawn right now, which during an animated fill differs from the target that
    // `_data.FillRatio` gives.
    return _barFill->FillAmount();
}

void StarsBarView::FillBar(bool shouldAnimate, float fillBarExtraDurationPercentage) {
    // Stops a fill still under way, so that two tweens never write the same image.
    _fill.Kill();
    const float p = _data.FillRatio(static_cast<float>(_data.PointGap));
    // Takes `p` by value because the tween calls this after `FillBar` has returned; the multiplier
    // and the gap are read from `_data` at that later time.
    auto finish = [this, p] {
        _barFill->SetFillAmount(p);
        SetStarsStateByMultiplier(_data.CurrentMultiplier);
        _pointGapObject->SetActive(_showPointGap);
        _pointGapText->SetText(std::to_string(_data.PointGap));
    };
    if (!shouldAnimate || !_fullBarPoints) {
        finish();
        return;
    }
    if (!_stars.empty())
        SetStarsStateByMultiplier(_stars.front()->Multiplier());
    // Lets each range light its star again in this run.
    for (auto& bounds : _bounds)
        bounds.WasReached = false;
    // The time grows with the distance: with `_duration` 1, a target of 0.5 and an extra of 0.25,
    // the fill takes 0.75 seconds.
    _fill = engine::Tweens::Fill(_barFill, p, engine::Seconds(_duration * (p + fillBarExtraDurationPercentage)))
                .SetEase(_ease)
                .OnUpdate([this] { OnBarFillUpdate(); })
                .OnComplete(finish);
}

void StarsBarView::OnBarFillUpdate() {
    using State = MultiplierStarView::StarState;
    const float points = _barFill->FillAmount() * _fullBarPoints.value_or(0);
    for (std::size_t i = 0; i < _bounds.size(); ++i) {
        auto& bounds = _bounds[i];
        // A range includes its low end but not its high end, so at exactly 50 points the star
        // after the marker lights, not the one before. `WasReached` keeps later updates from
        // restarting the clip. A range that a large step jumps over stays unlit until the closing
        // step sets all stars.
        if (bounds.WasReached || points < bounds.low || points >= bounds.high)
            continue;
        bounds.WasReached = true;
        _stars[i]->ChangeStarState(State::Current, true, true);
        if (i > 0)
            _stars[i - 1]->ChangeStarState(State::Achieved, true, true);
    }
}

void StarsBarView::UpdateBarView(const StarsBarData& newBarData) {
    _fill.Kill();
    // The steps are not taken over from the new data, so markers, stars and the full length stay
    // as `Initialize` built them.
    _data.PointGap = newBarData.PointGap;
    _data.CurrentMultiplier = newBarData.CurrentMultiplier;
    _data.IsLeadingInPoints = newBarData.IsLeadingInPoints;
    _isWinning = newBarData.IsLeadingInPoints;
    FillBar(false, 0);
    SetBarState(newBarData.IsLeadingInPoints);
    // Has to come last, because `SetBarState` has just put every star back to `NotAchieved`.
    SetStarsStateByMultiplier(newBarData.CurrentMultiplier);
}

} // namespace zuviva
