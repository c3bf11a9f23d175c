#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "progression/boost/RewardedVideoController.h"

#include <vector>

namespace zuviva {

class EndGameCoinsBoostPrizeView;
class EndGameCoinsBoostPrizeViewsFactory;
class IEndGameRVPrizeSelector;

/// The boost's row of prizes: its prize views in row order, the selector and the backgrounds' factory beside it on
/// its node. A row with fewer prizes than places hides the spare ones, which can then never be chosen; prizes
/// beyond its places are not shown.
class EndGameCoinsBoostPrizeViewsHolder final : public engine::Component {
public:
    struct Data {
        CoinsBoostViewState State = CoinsBoostViewState::X1;
        std::vector<IMSGoodsList> GoodsList;
        /// Seconds of one stage of the selector; 0 keeps its own.
        float StageTime = 0;
    };

    void Initialize(const Data& viewData) { InitializePrizeViews(viewData); }
    void InitializePrizeViews(const Data& viewData);
    void StartPicker();
    engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> StopPickerAndGetPrize();
    void SetPrizeViewsAccordingToSelectedPrize(const engine::Ref<EndGameCoinsBoostPrizeView>& selectedPrizeView);
    void SetAllPrizeViewsToDisabledState();

    /// The filled prize views, in row order.
    const std::vector<engine::Ref<EndGameCoinsBoostPrizeView>>& PrizeViews() const { return _shown; }
    engine::Ref<EndGameCoinsBoostPrizeView> PrizeAt(int index) const;

protected:
    void OnCreated() override;

private:
    IEndGameRVPrizeSelector* Selector() const;

    std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> _prizeViews;
    std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> _shown;
    engine::Ref<engine::Component> _prizeSelector;
    engine::Ref<EndGameCoinsBoostPrizeViewsFactory> _viewFactory;
};

} // namespace zuviva
