/*
 * Passes distance questions to the match's current screen on each call, so a gameplay scene must
 * be loaded or View() throws.
 */
#include "zuviva/match/input/BoardController.h"

#include "zuviva/match/controller/IZuvivaGameScreen.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

DistanceToMatch BoardController::DistanceFromTile(const ZuvivaTile& tile) const {
    return _game->View()->DistanceFromTile(tile);
}

float BoardController::DistanceFromBoardMatch(const ZuvivaMatch& match, const ZuvivaTile& tile) const {
    return DistanceFromTile(tile)(match);
}

} // namespace zuviva
