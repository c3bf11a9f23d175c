#pragma once

#include "zuviva/match/model/board/ZuvivaTree.h"

#include <initializer_list>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// Lays tiles one after another on one end of the board, starting from `from`, and gives the last one. Each pip is
/// the new open end.
ZuvivaNodePtr Line(ZuvivaTree& board, ZuvivaNodePtr from, TileSide side, std::initializer_list<int> pips);

/// The first tile of a round, a double, alone in the middle of the table.
void BoardOpening(engine::Application& app);
/// A long line through a spinner whose four arms are all taken, with the handled tile's ends lit.
void BoardCrowded(engine::Application& app);
/// The whole set on the table, one arm wound right round it and turning before the tiles it would run into: the
/// camera takes in all of it.
void BoardVeryLong(engine::Application& app);
/// Two jokers laid as doubles beside the doubles they copy, one in a straight line, one where the line turns.
void BoardJokerDoubles(engine::Application& app);

/// A joker laid on an end while the player picks the value of its open half.
void BoardJokerChoice(engine::Application& app);

} // namespace zuviva::gallery
