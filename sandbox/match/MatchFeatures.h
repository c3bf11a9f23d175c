#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sandbox/wire/Message.h"

namespace sandbox {

/// The places of a player's match messages that the wire keeps for what other services write. Each is filled in
/// the recipient's own player block only; the other player's block, a built-in opponent's and a place that no
/// service writes hold `EmptyBlock(place)`.
enum class BlockPlace {
    /// "G2", the last item of the recipient's player block: a number.
    OpeningLast,
    /// "G1", the player block's last two items on a return into the match: a running total, then the number that
    /// the opening carries last.
    ReturnTotal,
    ReturnLast,
    /// "R2", items 5 and 7 of a player block of the round's result.
    RoundItem5,
    RoundItem7,
    /// "G5", items 10, 11 and 13 of a player block of the match's result.
    ResultItem10,
    ResultItem11,
    ResultItem13,
};

/// What a place holds when nothing is written there: 0 at the places of numbers, an empty block at the others.
Item EmptyBlock(BlockPlace place);

/// Whose block a writer fills: the player, the table, and whether the round or the match was the player's.
struct BlockFor {
    std::int64_t userId = 0;
    int tableId = 0;
    bool won = false;
};

/// The moments of a player's match that other services follow, as the referee names them: the opening is about
/// to go out, a round's hand has been dealt, the player has laid a tile, and the match's results have gone out.
class MatchWatcher {
public:
    virtual ~MatchWatcher() = default;
    virtual void MatchStarting(std::int64_t userId, std::int64_t gameId) {}
    virtual void HandDealt(std::int64_t userId, const std::vector<std::string>& hand) {}
    virtual void TilePlayed(std::int64_t userId, const std::string& tile) {}
    virtual void ResultsSent(std::int64_t userId) {}
};

} // namespace sandbox
