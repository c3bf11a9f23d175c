#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "progression/stars/MultiplierStarView.h"
#include "progression/stars/StarsModel.h"

#include <optional>
#include <vector>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The stars bar: the table's steps as markers, a star per multiplier between them, and a fill up to the point gap
/// in the leader's or the trailer's colour.
class StarsBarView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<StarsBarView>& description);

    /// Builds the bar once. Steps that cannot make a bar draw an empty one with the current multiplier's star.
    void Initialize(const StarsBarData& barData, bool isEndGameBar);
    /// Starts the fill; without animation it is complete on return.
    void FillBar(bool shouldAnimate, float fillBarExtraDurationPercentage);
    /// Redraws a built bar for new data at once.
    void UpdateBarView(const StarsBarData& newBarData);

    const std::vector<engine::Ref<MultiplierStarView>>& Stars() const { return _stars; }
    float FillRatio() const;

private:
    struct ThresholdMultiplierBounds {
        float low = 0;
        float high = 0;
        bool WasReached = false;
    };

    engine::Ref<engine::Node> Place(const engine::Ref<engine::Node>& prototype, const engine::Ref<engine::Node>& parent,
                                    float ratio);
    void SetBarState(bool isWinning);
    void SetStarsStateByMultiplier(int multiplier);
    void OnBarFillUpdate();

    engine::Ref<engine::ui::Image> _barFill;
    engine::ui::SpriteKey _blueFill;
    engine::ui::SpriteKey _redFill;
    engine::Ref<engine::Node> _pointGapObject;
    engine::Ref<engine::ui::Text> _pointGapText;
    /// A bar that stands beside a gap view of its own leaves the gap off its end.
    bool _showPointGap = true;
    engine::Ref<engine::Node> _thresholdsParent;
    engine::Ref<engine::Node> _starsParent;
    engine::Ref<engine::Node> _starTemplate;
    engine::Ref<engine::Node> _markerTemplate;
    engine::Ref<engine::Node> _endGameMarkerTemplate;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;

    StarsBarData _data;
    std::optional<float> _fullBarPoints;
    std::vector<engine::Ref<MultiplierStarView>> _stars;
    std::vector<ThresholdMultiplierBounds> _bounds;
    bool _isWinning = false;
    engine::Tween _fill;
};

} // namespace zuviva
