#pragma once

#include "zuviva/match/model/board/CandidateMatches.h"

#include "engine/object/Object.h"

namespace zuviva {

class ZuvivaGameController;

/// Measures on the board of the match on screen: how far a handled tile is from the places it could take.
class BoardController final : public engine::Object {
public:
    explicit BoardController(engine::Ref<ZuvivaGameController> game) : _game(std::move(game)) {}

    /// How far the tile, where it is shown now, is from each candidate's place on the board.
    DistanceToMatch DistanceFromTile(const ZuvivaTile& tile) const;
    float DistanceFromBoardMatch(const ZuvivaMatch& match, const ZuvivaTile& tile) const;

private:
    engine::Ref<ZuvivaGameController> _game;
};

} // namespace zuviva
