#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "progression/boost/selection/BoostPrizeSelection.h"
#include "progression/boost/selection/IEndGameRVPrizeSelector.h"

namespace zuviva {

/// The coins boost's selector: a picker sweeps left and right over the row; the stop slows it down a little further
/// on, never past the row's ends, and the prize under it, or the nearest, is chosen.
class EndGameCoinsBoostPickerView final : public engine::Component, public IEndGameRVPrizeSelector {
public:
    static void Describe(engine::ComponentDescription<EndGameCoinsBoostPickerView>& description);

    void SetPrizeViews(std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> prizeViews, float stageTime) override;
    void StartPrizeSelection() override;
    engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> StopPrizeSelectionAndGetPrize() override;
    bool TweeningRight() const { return _tweeningRight; }

protected:
    void OnDestroyed() override { _sweeping = false; }

private:
    engine::Task<> Sweep();
    std::vector<PrizeSpan> Spans() const;
    float PickerX() const;

    engine::Ref<engine::Node> picker;
    float defaultPickerTweenDuration = 3;
    /// The slow-down after the stop: its length in seconds and its curve.
    float pickerDecelerationTweenDuration = 3;
    engine::Ease pickerDecelerationTweenEase = engine::Ease::Linear;
    float pickerExtraDistanceXAxis = 60;

    std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> _prizeViews;
    float _stageTime = 0;
    bool _sweeping = false;
    bool _tweeningRight = true;
};

} // namespace zuviva
