/*
 * Turns taps and drags of a hand tile into turns of the game. A tap has the game score the tile's
 * matches, then either plays at once or lights them and waits for a board tile. A drag scores at
 * its start, relights as the tile moves, and on release returns the tile to the hand or plays it.
 * Scoring comes before lighting because the highlights are built from the matches that the game
 * holds.
 */
#include "zuviva/match/input/PlayTileController.h"

namespace zuviva {

void PlayTileController::OnTileClicked(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    game->SetScoreByMatches(view->Tile());
    if (game->ShouldPlayAutomaticMove()) {
        // Neither task is awaited here, so the click handler doesn't wait for the turn to end.
        static_cast<void>(game->GetMatchAndPlayMainPlayerTurn(view->Tile(), true));
        return;
    }
    static_cast<void>(PlayTileSelectedFlow(std::move(view)));
}

engine::Task<> PlayTileController::PlayTileSelectedFlow(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    view->SetColliderEnabled(false);
    view->PlayRaiseTileTween();
    Highlights().EnablePrimaryHighlightsForCurrentTile(HighlightType::ByScore);
    Highlights().ShowScoreIndicatorsForMatches();
    const auto boardTile = co_await game->OnTileSelectedFromPlayerHand(view->Tile());
    // An empty result ends the flow without a turn.
    if (boardTile)
        co_await game->PlayTurnWithSelectedTileFromBoard(*boardTile);
}

void PlayTileController::OnTileDragBegin(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    game->SetScoreByMatches(view->Tile());
    Highlights().EnableNonPrimaryHighlightsForCurrentTile(HighlightType::Yellow);
    Highlights().ShowScoreIndicatorsForMatches();
}

void PlayTileController::OnTileDrag(std::shared_ptr<IHandTileView> view) {
    Highlights().EnableHighlightsForTileByDistanceFromMatches(view->Tile());
}

engine::Task<> PlayTileController::OnTileDragEnd(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    Highlights().DisableHighlightsAndScoreIndicators();
    const bool returned = co_await game->View()->TryReturnTileToHand(view->WorldPosition());
    if (!returned)
        co_await game->GetMatchAndPlayMainPlayerTurn(view->Tile(), false);
    game->View()->CheckTilesOnEffectsLayerAndSetEffectsCameraState();
}

} // namespace zuviva
