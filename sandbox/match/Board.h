#pragma once

#include "sandbox/match/Tile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

/// An end of a tile or of a board tile; the values combine, 3 being both ends.
enum Side : int { NoSide = 0, HeadSide = 1, TailSide = 2, BothSides = 3 };

/// What a table allows on its board.
struct BoardRules {
    bool spinners = false;
    /// The most spinners on one board, the first double of an All Fives round included.
    int maxSpinners = 0;
    /// Only in All Fives does a first double become a spinner.
    bool firstDoubleSpins = false;
};

/// One legal way to lay a tile: the board tile it goes on and that tile's end.
struct Placement {
    std::string target;
    int side = NoSide;
};

/// A laid tile, with up to four tiles laid on it.
struct BoardNode {
    Tile tile;
    bool reversed = false;
    bool root = false;
    bool spinner = false;
    /// The end of this tile that faces its parent.
    int matchType = NoSide;
    std::unique_ptr<BoardNode> head, tail, up, down;

    int BoardHead() const { return reversed ? tile.high : tile.low; }
    int BoardTail() const { return reversed ? tile.low : tile.high; }
    int FreeSides() const;
    int ChildCount() const;
    /// Present children in walking order: tail, head, up, down.
    std::vector<const BoardNode*> Children() const;
};

/// The referee's own board: the tree of laid tiles with the same shape, text form and open ends as the players'.
class Board {
public:
    Board() = default;
    Board(const Board& other);
    Board& operator=(const Board& other);
    Board(Board&&) noexcept = default;
    Board& operator=(Board&&) noexcept = default;

    /// Reads the text form; on failure gives an empty board and says why in `error`.
    static Board Parse(std::string_view text, std::string& error);
    std::string Text() const;

    bool Empty() const { return _root == nullptr; }
    const BoardNode* Root() const { return _root.get(); }
    int SpinnerCount() const { return _spinners; }
    /// The first board tile, walking tail, head, up, down, with that tile id.
    const BoardNode* Find(std::string_view tileId) const;
    /// Board tiles with an open end, in the players' order.
    std::vector<const BoardNode*> OpenEnds() const;
    /// Where a tile from the hand may go; a joker goes on any free end. One empty-target entry on an empty board.
    std::vector<Placement> Placements(const Tile& tile) const;
    bool CanPlay(const Tile& tile) const { return !Placements(tile).empty(); }

    /// Lays a tile with real pips on a board tile's end, or as the first tile when the target is "-1".
    /// Gives an empty text on success, else what was wrong; the board is unchanged then.
    std::string Lay(const Tile& tile, std::string_view target, int side, const BoardRules& rules);
    /// The sum of the open ends, which All Fives scores.
    int EdgeSum() const;

private:
    std::unique_ptr<BoardNode> _root;
    int _spinners = 0;
};

/// All Fives scores an open-end sum that is a non-zero multiple of five.
inline int AllFivesScore(int edgeSum) {
    return edgeSum > 0 && edgeSum % 5 == 0 ? edgeSum : 0;
}
/// Rounds a round's points to the nearest five, halves up.
inline int RoundToFive(int points) {
    return (points + 2) / 5 * 5;
}

} // namespace sandbox
