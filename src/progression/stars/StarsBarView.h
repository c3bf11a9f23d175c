#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "progression/stars/StarsModel.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// One star of the stars multiplier with its "x" label, on a bar or alone.
class MultiplierStarView : public engine::Component {
public:
    enum class StarState { Achieved = 0, Current = 1, NotAchieved = 2 };
    static constexpr std::string_view X_STR = "x";

    static void Describe(engine::ComponentDescription<MultiplierStarView>& description);

    void UpdateMultiplier(int newMultiplier, bool shouldSetText);
    void SetMultiplierText();
    void ChangeStarState(StarState newState, bool isWinning, bool shouldAnimate);
    void SetWinOrLooseState(bool isWinning);
    int Multiplier() const { return _multiplier; }
    StarState State() const { return _state; }
    bool IsWinningStar() const { return _isWinningStar; }

private:
    engine::Ref<engine::ui::Text> _multiplierText;
    engine::Ref<engine::ui::Image> _starImage;
    engine::ui::SpriteKey _yellowStar;
    engine::ui::SpriteKey _greyStar;
    engine::ui::SpriteKey _emptyStar;
    int _multiplier = 0;
    bool _isWinningStar = true;
    StarState _state = StarState::NotAchieved;
    engine::Tween _pop;
};

/// A number of points in the winner's or the loser's look, such as the point gap.
class PointGapView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PointGapView>& description);

    void Initialize(int numberToShow, bool shouldShowWinnerColors, bool shouldShowTitle);
    void SetWinOrLooseState(bool isWinner, int score);

private:
    engine::Ref<engine::Node> _title;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::ui::SpriteKey _winnerSprite;
    engine::ui::SpriteKey _looserSprite;
    engine::Ref<engine::ui::Text> _winnerText;
    engine::Ref<engine::ui::Text> _looserText;
};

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
    engine::Ref<engine::Node> _thresholdsParent;
    engine::Ref<engine::Node> _starsParent;
    engine::Ref<engine::Node> _starTemplate;
    engine::Ref<engine::Node> _markerTemplate;
    engine::Ref<engine::Node> _endGameMarkerTemplate;
    float _duration = 1;

    StarsBarData _data;
    std::optional<float> _fullBarPoints;
    std::vector<engine::Ref<MultiplierStarView>> _stars;
    std::vector<ThresholdMultiplierBounds> _bounds;
    bool _isWinning = false;
    engine::Tween _fill;
};

} // namespace zuviva
