#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
}

namespace zuviva {

/// A fill that grows from an empty width to a full width in segments, running an action as it reaches each of its
/// progress points. The segment that crosses the slow-down point fills its last stretch more slowly, to let a
/// screen dwell on a moment such as a prize about to be won.
class SlidingMaskProgressBar : public engine::Component {
public:
    using PointAction = std::pair<float, std::function<void()>>;

    static void Describe(engine::ComponentDescription<SlidingMaskProgressBar>& description);

    /// Sets the full width and shows `initialValue` at once; a list of points, when given, replaces the stored one.
    void Setup(float fullWidth, float initialValue,
               std::optional<std::vector<PointAction>> actionsAtProgressPoints = {}, float slowAtPoint = -1);
    /// Fills to `targetValue` segment by segment, after `delay` seconds; `segmentFillTime` 0 takes the default.
    /// A running fill goes on: stop `FillSequence` first to replace it.
    void StartProgress(float targetValue, std::function<void(float)> onUpdate = {}, float delay = 0,
                       float segmentFillTime = 0, std::function<void()> onDone = {});
    /// The fill's width for a value; values beyond 0 to 1 are not clamped.
    float GetAnchoredPositionInProgress(float value) const;
    /// How much of a segment lies between the last filled one and `target`, in segments.
    float GetLastSegmentLength(float target, int filledSegments) const;
    /// Forgets the points and empties the fill.
    virtual void Reset();

    float emptyWidth = 0;
    float defaultSegmentFillTime = 1.1F;
    float slowFillTime = 0.75F;
    float minimumFill = 0.05F;
    float fullWidth = 0;
    std::vector<PointAction> actionAtProgressPointList;
    float slowAtPoint = -1;
    float currentFill = 0;
    engine::Sequence FillSequence;

protected:
    engine::Ref<engine::RectTransform> progressFill;

private:
    void SetWidth(float width);
    engine::Tween WidthTo(float value, float seconds);
};

} // namespace zuviva
