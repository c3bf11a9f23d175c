#pragma once

#include "engine/scene/Component.h"
#include "progression/boost/selection/IEndGameRVPrizeSelector.h"

#include <optional>

namespace zuviva {

/// The cash back's selector: a highlight steps from prize to prize and back, each held for a stage in real time;
/// the stop takes the highlighted one at once.
class EndGameCashBackPrizeSelector final : public engine::Component, public IEndGameRVPrizeSelector {
public:
    static void Describe(engine::ComponentDescription<EndGameCashBackPrizeSelector>& description);

    void SetPrizeViews(std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> prizeViews, float stageTime) override;
    void StartPrizeSelection() override;
    engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> StopPrizeSelectionAndGetPrize() override;
    /// Frames and brightens the prize at `index`, darkens the others.
    void EnablePrizeByIndex(int index);
    std::optional<int> Highlighted() const { return _highlighted; }

protected:
    void OnDestroyed() override { _rotatePrizes = false; }

private:
    engine::Task<> Rotate();

    float defaultOnTimeForEachPrize = 1;

    std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> _prizeViews;
    float _waitBetweenStages = 1;
    bool _rotatePrizes = false;
    int _routine = 0;
    std::optional<int> _highlighted;
};

} // namespace zuviva
