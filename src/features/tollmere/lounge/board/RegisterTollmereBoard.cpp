/*
 * Ties the component names used by content to the C++ types behind them, in one function that
 * keeps no state of its own.
 */
#include "features/tollmere/lounge/board/RegisterTollmereBoard.h"

#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereCameraViews.h"
#include "features/tollmere/lounge/board/TollmereFtueViews.h"
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"
#include "features/tollmere/lounge/board/TollmereSideViews.h"

namespace zuviva {

void RegisterTollmereBoard() {
    // The string is the key and the template argument the type: renaming a class does not change
    // the key.
    engine::RegisterComponent<TollmereBoardView>("TollmereBoardView");
    engine::RegisterComponent<TollmerePlayerCharacterView>("TollmerePlayerCharacterView");
    engine::RegisterComponent<TollmereDiceRollerView>("TollmereDiceRollerView");
    // An optional partner of the dice roller, which asks the node it would turn for this component
    // and, finding none, rotates that node itself.
    engine::RegisterComponent<TollmereDieFaces>("TollmereDieFaces");
    engine::RegisterComponent<TollmereCameraView>("TollmereCameraView");
    engine::RegisterComponent<TollmerePanCameraView>("TollmerePanCameraView");
    engine::RegisterComponent<TollmereRollDiceButtonView>("TollmereRollDiceButtonView");
    engine::RegisterComponent<TollmereBossView>("TollmereBossView");
    engine::RegisterComponent<TollmereGoBarView>("TollmereGoBarView");
    engine::RegisterComponent<TollmereDoublePrizeView>("TollmereDoublePrizeView");
    engine::RegisterComponent<TollmereInsufficientDiceView>("TollmereInsufficientDiceView");
    engine::RegisterComponent<TollmereFtueInitializer>("TollmereFtueInitializer");
    engine::RegisterComponent<TollmereFtueView>("TollmereFtueView");
}

} // namespace zuviva
