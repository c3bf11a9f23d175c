#include "sandbox/match/Opponent.h"

namespace sandbox {
namespace {

/// The pips a joker may take on a placement: the facing half is the end's pip, the other is free.
std::vector<Tile> JokerFaces(const Board& board, const Tile& joker, const Placement& placement) {
    std::vector<Tile> faces;
    if (board.Empty()) {
        for (int a = 0; a <= 6; ++a)
            for (int b = a; b <= 6; ++b)
                faces.push_back(Tile::FromPips(a, b, joker.jokerId));
        return faces;
    }
    const BoardNode* node = board.Find(placement.target);
    const int pip = placement.side == HeadSide ? node->BoardHead() : node->BoardTail();
    for (int other = 0; other <= 6; ++other)
        faces.push_back(Tile::FromPips(pip, other, joker.jokerId));
    return faces;
}

} // namespace

std::optional<OpponentMove> ChooseMove(const Board& board, const std::vector<Tile>& hand, const BoardRules& rules,
                                       Variant variant) {
    std::optional<OpponentMove> best;
    int bestValue = 0;
    for (std::size_t index = 0; index < hand.size(); ++index) {
        const Tile& held = hand[index];
        for (const Placement& placement : board.Placements(held)) {
            const std::vector<Tile> faces = held.IsJoker() ? JokerFaces(board, held, placement) : std::vector{held};
            for (const Tile& face : faces) {
                Board trial = board;
                if (!trial.Lay(face, placement.target, placement.side, rules).empty())
                    continue;
                const int score = variant == Variant::AllFives ? AllFivesScore(trial.EdgeSum()) : 0;
                // Shedding weight matters once nothing scores; a joker is worth keeping for a harder hand.
                const int weight = held.IsJoker() ? -20 + face.low + face.high : face.low + face.high;
                const int value = score * 100 + weight;
                if (!best || value > bestValue) {
                    best = OpponentMove{index, face, placement};
                    bestValue = value;
                }
            }
        }
    }
    return best;
}

} // namespace sandbox
