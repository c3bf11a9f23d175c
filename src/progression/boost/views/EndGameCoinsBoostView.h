#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "progression/boost/EndGameRVScaleSettings.h"
#include "progression/boost/RewardedVideoController.h"
#include "progression/boost/selection/BoostPrizeSelection.h"
#include "progression/boost/views/EndGameCoinsBoostMultiplierView.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeViewsHolder.h"
#include "progression/boost/views/EndGameCoinsBoostSideImageView.h"
#include "progression/boost/views/EndGameCoinsBoostStopButtonView.h"
#include "progression/boost/views/EndGameCoinsBoostTimerView.h"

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

/// The boost inside the end-game popup: a frame that fades in and out around its parts, the countdown, the stop
/// button, the side image, the row of prizes with its selector, and a no-thanks button. It hands each part its data
/// and passes the player's input on to the flow as the actions it was given.
class EndGameCoinsBoostView final : public engine::Component, public IEndGameCoinsBoostView {
public:
    static void Describe(engine::ComponentDescription<EndGameCoinsBoostView>& description);

    void Initialize(EndGameCoinsBoostViewData data) override;
    engine::Task<> PlayInAnimation() override;
    engine::Task<> PlayCoinsAnimation(engine::Ref<engine::Node> from,
                                      engine::Ref<EndGameRVScaleCoinsTweenSettings> tween) override;
    void StartTimerAndPrizeSelection() override;
    void StartPicker();
    void StartTimer();
    engine::Task<std::optional<int>> DisableViewAndGetSelectedPrizeView() override;
    engine::Task<> DisableViewAndExplodeTimer() override;
    void SetViewAccordingToSelectedPrize(int prizeIndex) override;
    engine::Task<> FlyPrizeCoins(int prizeIndex, std::int64_t coins) override;
    engine::Task<> PlayCloseAnimation() override;
    void DestroyView() override;
    engine::Task<> NoThanksButtonFadeIn();
    engine::Task<> NoThanksButtonFadeOut();

    /// Where the prize's coins fly: the end-game popup's balance.
    void SetFlyTarget(std::function<glm::vec3()> target) { _flyTarget = std::move(target); }
    /// The stop button's multiplier track, one pip per entry; none shows the plain button. The boost's own flow gives
    /// none.
    void SetStopButtonMultipliers(const std::vector<EndGameCoinsBoostMultiplierView::Data>& multipliers);
    /// Shows the countdown at `secRemain` of `maxSec`, while it stands.
    void UpdateTimerView(int maxSec, int secRemain);
    /// The side image, where the opening coins land.
    engine::Ref<engine::Node> CoinsTweenEndPosition() const;
    int Shown() const;
    CoinsBoostViewState State() const { return _state; }
    /// The prize that wears its frame, if one does.
    std::optional<int> Highlighted() const;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::CanvasGroup> _group;
    engine::Ref<EndGameCoinsBoostTimerView> _timer;
    engine::Ref<EndGameCoinsBoostStopButtonView> _stopButton;
    engine::Ref<EndGameCoinsBoostPrizeViewsHolder> _prizes;
    engine::Ref<EndGameCoinsBoostSideImageView> _sideImage;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Text> _noThanksText;
    float _animationDuration = 1;
    float _noThanksButtonDelay = 2;

    EndGameCoinsBoostViewActions _actions;
    std::function<glm::vec3()> _flyTarget;
    CoinsBoostViewState _state = CoinsBoostViewState::X1;
    bool _subscribed = false;
};

} // namespace zuviva
