/*
 * Joins the game's current matches to the rules in BoardHighlights and gives the resulting list to
 * the game's view. It keeps no copy of the matches, so each call shows them as the game holds them
 * at that moment.
 */
#include "zuviva/match/input/TileHighlightController.h"

#include "comms/models/game/GameModel.h"
#include "zuviva/match/controller/IZuvivaGameScreen.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/input/BoardController.h"

namespace zuviva {

// The view is called even when there are no matches; it then gets an empty list.
void TileHighlightController::EnableHighlightsForCurrentTile(HighlightType type, bool isPrimary) {
    auto game = _game.Get();
    game->View()->ShowHighlights(BoardHighlights::ForCurrentTile(
        game->MatchesForCurrentTile(), type, isPrimary, game->Game().Variant, game->Game().VariantScoreDivider));
}

void TileHighlightController::EnableHighlightsForTileByDistanceFromMatches(const ZuvivaTile& tile) {
    auto game = _game.Get();
    // With no matches the view isn't called at all, unlike in EnableHighlightsForCurrentTile, and
    // the board is not asked for a distance function.
    if (game->MatchesForCurrentTile().IsEmpty())
        return;
    game->View()->ShowHighlights(BoardHighlights::ByDistance(game->MatchesForCurrentTile(),
                                                             _board->DistanceFromTile(tile), game->Game().Variant,
                                                             game->Game().VariantScoreDivider));
}

void TileHighlightController::ShowScoreIndicatorsForMatches() {
    auto game = _game.Get();
    if (!game->MatchesForCurrentTile().IsEmpty())
        game->View()->ShowScoreIndicators(game->MatchesForCurrentTile());
}

void TileHighlightController::DisableHighlightsAndScoreIndicators() {
    _game->View()->DisableHighlightsAndScoreIndicators();
}

} // namespace zuviva
