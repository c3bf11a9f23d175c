#pragma once

#include "zuviva/match/model/board/BoardHighlights.h"

#include <memory>

#include "engine/object/Object.h"

namespace zuviva {

class BoardController;
class ZuvivaGameController;
class ZuvivaTile;

/// Lights the board ends that the tile in the player's hands can take, and the scores those places would give.
/// It holds nothing of its own: the candidates are the match controller's.
class TileHighlightController final : public engine::Object {
public:
    TileHighlightController(engine::Ref<ZuvivaGameController> game, std::shared_ptr<const BoardController> board)
        : _game(std::move(game)), _board(std::move(board)) {}

    void EnablePrimaryHighlightsForCurrentTile(HighlightType type) { EnableHighlightsForCurrentTile(type, true); }
    void EnableNonPrimaryHighlightsForCurrentTile(HighlightType type) { EnableHighlightsForCurrentTile(type, false); }
    /// While a tile is dragged: every candidate by its score, the nearest as the primary one.
    void EnableHighlightsForTileByDistanceFromMatches(const ZuvivaTile& tile);
    void ShowScoreIndicatorsForMatches();
    void DisableHighlightsAndScoreIndicators();

private:
    void EnableHighlightsForCurrentTile(HighlightType type, bool isPrimary);

    engine::Ref<ZuvivaGameController> _game;
    std::shared_ptr<const BoardController> _board;
};

} // namespace zuviva
