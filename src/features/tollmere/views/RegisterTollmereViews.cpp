#include "features/tollmere/views/RegisterTollmereViews.h"

#include "features/tollmere/lounge/board/RegisterTollmereBoard.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"

namespace zuviva {

void RegisterTollmereViews() {
    engine::RegisterComponent<TollmerePopup>("TollmerePopup");
    engine::RegisterComponent<TollmereLounge>("TollmereLounge");
    engine::RegisterComponent<TollmereExternalViews>("TollmereExternalViews");
    engine::RegisterComponent<TollmereExternalBackgroundView>("TollmereExternalBackgroundView");
    engine::RegisterComponent<TollmereExitButtonView>("TollmereExitButtonView");
    engine::RegisterComponent<TollmereInfoButton>("TollmereInfoButton");
    engine::RegisterComponent<TollmereWorldCanvasTarget>("TollmereWorldCanvasTarget");
    engine::RegisterComponent<TollmereSoundCalls>("TollmereSoundCalls");
    engine::RegisterComponent<InGameMetaFeatureProgressBar>("InGameMetaFeatureProgressBar");
    engine::RegisterComponent<TollmereInGameProgressBarView>("TollmereInGameProgressBarView");
    engine::RegisterComponent<TollmereInGameUIView>("TollmereInGameUIView");
    engine::RegisterComponent<TileMarkView>("TileMarkView");
    engine::RegisterComponent<TollmereIconTableView>("TollmereIconTableView");
    RegisterTollmereBoard();
}

} // namespace zuviva
