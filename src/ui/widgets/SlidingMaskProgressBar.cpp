/*
 * Sizes a fill by its width and animates it along a list of points between empty and full. Setup
 * stores the full width, the points and the slow-down point that StartProgress reads, so it has to
 * come first. StartProgress turns them into one sequence of width tweens, ties the points' actions
 * to it and keeps it in FillSequence. While that sequence updates it writes currentFill, which the
 * next StartProgress uses to pass over points already filled.
 */
#include "ui/widgets/SlidingMaskProgressBar.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/scene/RectTransform.h"

namespace zuviva {

namespace {
/// Keeps a fill of value 0 a hair wide, so that its mask never collapses.
constexpr float SETUP_MARGIN = 0.00001F;
} // namespace

void SlidingMaskProgressBar::Describe(engine::ComponentDescription<SlidingMaskProgressBar>& description) {
    description.Required("progressFill", &SlidingMaskProgressBar::progressFill)
        .Field("emptyWidth", &SlidingMaskProgressBar::emptyWidth)
        .Field("defaultSegmentFillTime", &SlidingMaskProgressBar::defaultSegmentFillTime)
        .Field("slowFillTime", &SlidingMaskProgressBar::slowFillTime)
        .Field("minimumFill", &SlidingMaskProgressBar::minimumFill);
}

// The value scales only the span above the empty width: with emptyWidth 20 and fullWidth 220, a
// value of 0.5 gives 20 + 200 * 0.5 = 120.
float SlidingMaskProgressBar::GetAnchoredPositionInProgress(float value) const {
    return emptyWidth + (fullWidth - emptyWidth) * value;
}

// Segments count as equal, each 1 / the number of points. The minus one discounts a point at 0,
// which StartProgress counts as walked: with points 0, 0.2, 0.4, 0.6 and 0.8, a target of 0.5 and
// three walked, (0.5 - 0.2 * 2) / 0.2 gives half a segment. An empty list returns early, before
// the division by its size.
float SlidingMaskProgressBar::GetLastSegmentLength(float target, int filledSegments) const {
    if (actionAtProgressPointList.empty())
        return 0;
    const float segment = 1.0F / static_cast<float>(actionAtProgressPointList.size());
    return (target - segment * static_cast<float>(filledSegments - 1)) / segment;
}

void SlidingMaskProgressBar::SetWidth(float width) {
    if (auto fill = progressFill.Lock())
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void SlidingMaskProgressBar::Setup(float full, float initialValue,
                                   std::optional<std::vector<PointAction>> actionsAtProgressPoints, float slowAt) {
    fullWidth = full;
    SetWidth(GetAnchoredPositionInProgress(initialValue) + SETUP_MARGIN);
    // No list keeps the stored points, while an empty list clears them.
    if (actionsAtProgressPoints)
        actionAtProgressPointList = std::move(*actionsAtProgressPoints);
    slowAtPoint = slowAt;
}

void SlidingMaskProgressBar::Reset() {
    actionAtProgressPointList.clear();
    SetWidth(GetAnchoredPositionInProgress(0));
}

engine::Tween SlidingMaskProgressBar::WidthTo(float value, float seconds) {
    return engine::Tweens::ResizeAxis(progressFill, engine::Axis::X, GetAnchoredPositionInProgress(value),
                                      engine::Seconds(seconds));
}

void SlidingMaskProgressBar::StartProgress(float targetValue, std::function<void(float)> onUpdate, float delay,
                                           float segmentFillTime, std::function<void()> onDone) {
    targetValue = std::max(targetValue, minimumFill);
    if (segmentFillTime == 0)
        segmentFillTime = defaultSegmentFillTime;

    engine::Sequence sequence = engine::Tweens::NewSequence(*this);
    if (delay > 0)
        sequence.SetDelay(engine::Seconds(delay));
    // A target at or below the minimum gets no update handler, so onUpdate stays silent and
    // currentFill keeps its value.
    if (targetValue > minimumFill)
        sequence.OnUpdate([this, onUpdate = std::move(onUpdate)] {
            auto fill = progressFill.Lock();
            if (!fill || fullWidth == 0)
                return;
            const float value = fill->Size().x / fullWidth;
            // The callback runs before currentFill is written, so a callback that reads that field
            // sees the previous update's value.
            if (onUpdate)
                onUpdate(value);
            currentFill = value;
            SetWidth(GetAnchoredPositionInProgress(value));
        });

    int walked = 0;
    float previous = 0;
    // The points must be in ascending order, since the first one beyond the target ends the walk.
    for (const auto& [point, action] : actionAtProgressPointList) {
        if (point > targetValue)
            break;
        // A point at 0 has no stretch to fill, so its action goes in as a callback instead of at
        // the end of a tween.
        if (point == 0) {
            if (action)
                sequence.InsertCallback(engine::Seconds(delay), action);
            previous = 0;
            ++walked;
            continue;
        }
        // Splits the segment that crosses the slow-down point: up to it at the usual pace, with
        // the time cut to the part covered, then on to the point in slowFillTime. The default of
        // -1 never matches, as previous starts at 0.
        if (previous < slowAtPoint && point >= slowAtPoint) {
            sequence.Append(WidthTo(slowAtPoint, segmentFillTime * GetLastSegmentLength(slowAtPoint, walked))
                                .SetEase(engine::Ease::Linear));
            engine::Tween slow = WidthTo(point, slowFillTime).SetEase(engine::Ease::Linear);
            if (action)
                slow.OnComplete(action);
            // Points at or below currentFill get no tween and their actions do not run, yet they
            // still count as walked below.
            sequence.Append(slow);
        } else if (point > currentFill) {
            engine::Tween segment = WidthTo(point, segmentFillTime).SetEase(engine::Ease::Linear);
            if (action)
                segment.OnComplete(action);
            sequence.Append(segment);
        }
        previous = point;
        ++walked;
    }
    // Covers what is left after the last point passed: with points 0.25, 0.5 and 0.75 and a target
    // of 0.7, it runs from 0.5 to 0.7, in a full segmentFillTime however short the stretch.
    sequence.Append(WidthTo(targetValue, segmentFillTime));
    sequence.SetEase(engine::Ease::Linear);
    if (onDone)
        sequence.OnComplete(std::move(onDone));
    FillSequence = sequence;
}

} // namespace zuviva
