/*
 * Ties the string names that content uses for the board game's components to their C++ classes,
 * and chooses how a tile of the match gets its mark. Each registration pairs one name with one
 * type, and here the two are spelled alike. The board's own registrations come last, so a single
 * call covers the lounge, the match screen, the lobby table's badge and the board.
 */
#include "features/tollmere/views/RegisterTollmereViews.h"

#include "engine/scene/Node.h"
#include "features/tollmere/lounge/board/RegisterTollmereBoard.h"
#include "features/tollmere/lounge/cheats/TollmereCheatsView.h"
#include "features/tollmere/lounge/gacha/TollmereGachaViews.h"
#include "features/tollmere/lounge/prison/TollmerePrisonView.h"
#include "features/tollmere/lounge/prizes/TollmerePrizeViews.h"
#include "features/tollmere/models/TollmereContentContainer.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"

namespace zuviva {

void RegisterTollmereViews() {
    // The string is the key and not the class name: a class may be renamed freely, but a changed
    // string breaks content that refers to it.
    engine::RegisterComponent<TollmerePopup>("TollmerePopup");
    engine::RegisterComponent<QuorvaleTollmerePopup>("QuorvaleTollmerePopup");
    engine::RegisterComponent<TollmereContentContainer>("TollmereContentContainer");
    engine::RegisterComponent<TollmereLounge>("TollmereLounge");
    engine::RegisterComponent<TollmereExternalViews>("TollmereExternalViews");
    engine::RegisterComponent<TollmereExternalBackgroundView>("TollmereExternalBackgroundView");
    engine::RegisterComponent<TollmereExitButtonView>("TollmereExitButtonView");
    engine::RegisterComponent<TollmereInfoButton>("TollmereInfoButton");
    engine::RegisterComponent<TollmereWorldCanvasTarget>("TollmereWorldCanvasTarget");
    engine::RegisterComponent<TollmereSoundCalls>("TollmereSoundCalls");
    engine::RegisterComponent<TollmerePrisonView>("TollmerePrisonView");
    engine::RegisterComponent<TollmerePrisonFtueView>("TollmerePrisonFtueView");
    engine::RegisterComponent<TollmereTierView>("TollmereTierView");
    engine::RegisterComponent<TollmereTierGroupView>("TollmereTierGroupView");
    engine::RegisterComponent<TollmereTierCollectionView>("TollmereTierCollectionView");
    engine::RegisterComponent<TollmerePlanCollectionView>("TollmerePlanCollectionView");
    engine::RegisterComponent<TollmerePlanPrizeView>("TollmerePlanPrizeView");
    engine::RegisterComponent<GachaView>("GachaView");
    engine::RegisterComponent<TollmereGumballView>("TollmereGumballView");
    engine::RegisterComponent<TollmereGumballBall>("TollmereGumballBall");
    engine::RegisterComponent<TollmereGumballLegendView>("TollmereGumballLegendView");
    engine::RegisterComponent<TollmereGumballLegendRow>("TollmereGumballLegendRow");
    engine::RegisterComponent<TollmereGumball_InfoView>("TollmereGumball_InfoView");
    engine::RegisterComponent<TollmereCheatsView>("TollmereCheatsView");
    engine::RegisterComponent<TollmereCheatsButtonView>("TollmereCheatsButtonView");
    // This bar is a component of its own. TollmereInGameProgressBarView only holds a reference to
    // one, so both have to be registered.
    engine::RegisterComponent<InGameMetaFeatureProgressBar>("InGameMetaFeatureProgressBar");
    engine::RegisterComponent<TollmereInGameProgressBarView>("TollmereInGameProgressBarView");
    engine::RegisterComponent<TollmereInGameUIView>("TollmereInGameUIView");
    engine::RegisterComponent<TileMarkView>("TileMarkView");
    // The board game's mark is the one that tiles of the match wear.
    TileMark::MakerForTiles() = [](engine::Node& tile) -> engine::Ref<TileMark> {
        // Each call adds a new TileMarkView to the given tile and returns it as the base TileMark,
        // so the caller needs no knowledge of this feature's class.
        return tile.AddComponent<TileMarkView>();
    };
    engine::RegisterComponent<TollmereIconTableView>("TollmereIconTableView");
    // The board's components have their own function, which has to be called here because nothing
    // above covers them.
    RegisterTollmereBoard();
}

} // namespace zuviva
