/*
 * Links the names that content uses to the component types of the end-of-match screens: coins and
 * their flights, experience, stars, results, level-up and the coins boost. It is a flat run of
 * calls, one per type, with no state of its own, and it has to run before content that uses these
 * names is loaded. Each name is spelled like its class.
 */
#include "progression/RegisterProgressionViews.h"

#include "engine/scene/Component.h"
#include "progression/boost/EndGameRVScaleSettings.h"
#include "progression/boost/selection/EndGameCashBackPrizeSelector.h"
#include "progression/boost/selection/EndGameCoinsBoostPickerView.h"
#include "progression/boost/views/EndGameCoinsBoostMultiplierView.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/endgame/EndGameCoinsView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "progression/goods/UICoinsView.h"
#include "progression/levels/LevelUpPopup.h"
#include "progression/levels/MainPlayerXpView.h"
#include "progression/stars/MultiplierStarSettings.h"
#include "progression/stars/PointGapView.h"
#include "progression/stars/StarsBarTooltipPopup.h"
#include "progression/stars/StarsBarView.h"
#include "progression/stars/StarsPointGapPopup.h"
#include "ui/geometry/NarrowScreenPlacement.h"

namespace zuviva {

// A new progression view needs its own line here as well as its include; including the header
// registers nothing in this list.
void RegisterProgressionViews() {
    // The string is the key and the template argument is the type behind it. After a class is
    // renamed, the old string must stay, or the content that holds it must change too.
    engine::RegisterComponent<UICoinsView>("UICoinsView");
    // The three flight settings are types of their own, so each needs its own entry.
    engine::RegisterComponent<FlyGoodsToPlaceSettings>("FlyGoodsToPlaceSettings");
    engine::RegisterComponent<FlyCurrencyToPlaceSettings>("FlyCurrencyToPlaceSettings");
    engine::RegisterComponent<FlyXPToPlaceSettings>("FlyXPToPlaceSettings");
    engine::RegisterComponent<MainPlayerXpView>("MainPlayerXpView");
    engine::RegisterComponent<MultiplierStarSettings>("MultiplierStarSettings");
    engine::RegisterComponent<MultiplierStarView>("MultiplierStarView");
    engine::RegisterComponent<PointGapView>("PointGapView");
    engine::RegisterComponent<StarsBarView>("StarsBarView");
    engine::RegisterComponent<StarsBarTooltipPopup>("StarsBarTooltipPopup");
    engine::RegisterComponent<StarsPointGapPopup>("StarsPointGapPopup");
    engine::RegisterComponent<EndGamePopup>("EndGamePopup");
    // The results make room for a feature's banner beside them on a narrow screen.
    engine::RegisterComponent<NarrowScreenPlacement>("NarrowScreenPlacement");
    engine::RegisterComponent<EndGameCoinsView>("EndGameCoinsView");
    engine::RegisterComponent<LevelUpPopup>("LevelUpPopup");
    engine::RegisterComponent<EndGameCoinsBoostView>("EndGameCoinsBoostView");
    engine::RegisterComponent<EndGameRVScaleSettings>("EndGameRVScaleSettings");
    engine::RegisterComponent<EndGameRVScaleCoinsTweenSettings>("EndGameRVScaleCoinsTweenSettings");
    // The boost view looks for this component on each pip it copies for the stop button; if the
    // pip template lacks it, the view logs an error and adds no more pips.
    engine::RegisterComponent<EndGameCoinsBoostMultiplierView>("EndGameCoinsBoostMultiplierView");
    engine::RegisterComponent<EndGameCoinsBoostTimerView>("EndGameCoinsBoostTimerView");
    engine::RegisterComponent<EndGameCoinsBoostStopButtonView>("EndGameCoinsBoostStopButtonView");
    engine::RegisterComponent<EndGameCoinsBoostSideImageView>("EndGameCoinsBoostSideImageView");
    engine::RegisterComponent<EndGameCoinsBoostPrizeViewsHolder>("EndGameCoinsBoostPrizeViewsHolder");
    engine::RegisterComponent<EndGameCoinsBoostPrizeView>("EndGameCoinsBoostPrizeView");
    engine::RegisterComponent<EndGameCoinsBoostPrizeViewsFactory>("EndGameCoinsBoostPrizeViewsFactory");
    engine::RegisterComponent<EndGameCoinsBoostPickerView>("EndGameCoinsBoostPickerView");
    engine::RegisterComponent<EndGameCashBackPrizeSelector>("EndGameCashBackPrizeSelector");
}

} // namespace zuviva
