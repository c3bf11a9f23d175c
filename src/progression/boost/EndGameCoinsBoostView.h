#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "progression/boost/BoostPrizeSelection.h"
#include "progression/boost/EndGameCoinsBoostMultiplierView.h"
#include "progression/boost/RewardedVideoController.h"

#include <functional>
#include <optional>

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The boost inside the end-game popup: a frame that fades in and out, a countdown that turns red near its end and
/// explodes when it runs out, a stop button, a no-thanks button and the row of prizes. After a win a picker sweeps
/// over the row; after a loss (`_cashBack`) a highlight steps from prize to prize.
class EndGameCoinsBoostView final : public engine::Component, public IEndGameCoinsBoostView {
public:
    static void Describe(engine::ComponentDescription<EndGameCoinsBoostView>& description);

    void Initialize(Data data) override;
    engine::Task<> PlayInAnimation() override;
    engine::Task<> PlayCoinsAnimation(engine::Ref<engine::Node> from) override;
    void StartTimerAndPrizeSelection() override;
    engine::Task<std::optional<int>> DisableViewAndGetSelectedPrizeView() override;
    engine::Task<> DisableViewAndExplodeTimer() override;
    void SetViewAccordingToSelectedPrize(int prizeIndex) override;
    engine::Task<> FlyPrizeCoins(int prizeIndex, std::int64_t coins) override;
    engine::Task<> PlayCloseAnimation() override;
    void DestroyView() override;

    /// Where the prize's coins fly: the end-game popup's balance.
    void SetFlyTarget(std::function<glm::vec3()> target) { _flyTarget = std::move(target); }
    /// The stop button's multiplier track, one pip per entry; none shows the plain button. The boost's own flow gives
    /// none.
    void SetStopButtonMultipliers(const std::vector<EndGameCoinsBoostMultiplierView::Data>& multipliers);
    /// Shows the countdown at `secRemain` of `maxSec`.
    void UpdateTimerView(int maxSec, int secRemain);
    int Shown() const { return _shownPrizes; }
    CoinsBoostViewState State() const { return _state; }
    std::optional<int> Highlighted() const { return _highlighted; }

protected:
    void OnDestroyed() override;

private:
    struct Prize {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Node> frame;
        engine::Ref<engine::Node> jackpot;
    };

    engine::Task<> RunCountdown(int total);
    engine::Task<> RunPicker();
    engine::Task<> RunCashBack();
    void SetPrizeDark(int index, bool dark);
    void Highlight(int index);
    std::vector<PrizeSpan> Spans() const;
    /// Dresses the stop button, the side image and the prizes for the state.
    void SetState(CoinsBoostViewState state);
    /// The stop button's dark look: it no longer responds.
    void SetStopButtonDark();

    engine::Ref<engine::ui::CanvasGroup> _group;
    engine::Ref<engine::Node> _timer;
    engine::Ref<engine::ui::Image> _timerFill;
    engine::Ref<engine::ui::Text> _secsLeft;
    engine::Ref<engine::Node> _explode;
    engine::Ref<engine::ui::Button> _stopButton;
    engine::Ref<engine::ui::Image> _stopBackground;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Text> _noThanksText;
    engine::Ref<engine::Node> _prizeRow;
    engine::Ref<engine::Node> _picker;
    engine::Ref<engine::Node> _sideImage;
    engine::Ref<engine::Node> _stopParticles;
    /// Where the multiplier pips go, and the pip that each is copied from.
    engine::Ref<engine::Node> _multiplierParent;
    engine::Ref<engine::Node> _multiplierView;
    /// The stop button's resting and pressed sprites, and the side image's, by state.
    engine::ui::SpriteKey _stopBackgroundX1;
    engine::ui::SpriteKey _stopPressedX1;
    engine::ui::SpriteKey _stopBackgroundX2;
    engine::ui::SpriteKey _stopPressedX2;
    engine::ui::SpriteKey _sideImageX1;
    engine::ui::SpriteKey _sideImageX2;
    /// The prizes' backgrounds by state, each the Big, Medium and Small sprite.
    engine::ui::SpriteKey _prizeBigX1;
    engine::ui::SpriteKey _prizeMediumX1;
    engine::ui::SpriteKey _prizeSmallX1;
    engine::ui::SpriteKey _prizeBigX2;
    engine::ui::SpriteKey _prizeMediumX2;
    engine::ui::SpriteKey _prizeSmallX2;
    /// The coins that fly into the side image as the boost opens, copied for each opening; none skips them.
    engine::Ref<engine::Node> _coinsEffect;
    float _coinsEffectTweenDuration = 0.5F;
    engine::Ease _coinsEffectEaseX = engine::Ease::Linear;
    engine::Ease _coinsEffectEaseY = engine::Ease::Linear;
    float _delayBeforeEffectDestroy = 2;
    bool _cashBack = false;
    float _animationDuration = 1;
    float _noThanksButtonDelay = 2;
    float _lastChanceTime = 5;
    float _defaultPickerTweenDuration = 3;
    float _pickerDecelerationTweenDuration = 1;
    float _pickerExtraDistanceXAxis = 60;
    float _defaultOnTimeForEachPrize = 1;
    float _pickerSpeed = 0;
    float _highlightTime = 0;

    Actions _actions;
    std::function<glm::vec3()> _flyTarget;
    std::vector<Prize> _prizes;
    int _shownPrizes = 0;
    CoinsBoostViewState _state = CoinsBoostViewState::X1;
    int _time = 0;
    bool _selecting = false;
    bool _countdownRunning = false;
    bool _tweeningRight = true;
    std::optional<int> _highlighted;
};

} // namespace zuviva
