#pragma once

#include "sandbox/match/Board.h"
#include "sandbox/match/Dealer.h"
#include "sandbox/match/RefereeHost.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sandbox {

/// How a match ended, as its end message says it.
enum class GameEndType { Normal = 0, TargetReachedOutBeforeEndRound = 1, GlobalTimerReachedOut = 2, Forfeit = 3 };

/// One match between two seats, from the deal to the rematch offers: the referee of every move and draw.
/// Time is Unix milliseconds, handed in by the caller.
class Match {
public:
    struct Seat {
        PlayerProfile profile;
        bool bot = false;
        std::vector<Tile> hand;
        int score = 0;
        int roundsWon = 0;
        std::int64_t reserveMs = 0;
        bool present = true;
    };

    Match(RefereeHost& host, Dealer& dealer, const TableRules& table, std::int64_t gameId, std::int64_t firstGameId,
          std::vector<Seat> seats);

    /// Sends the opening and deals the first round.
    void Start(std::int64_t now);
    /// A player's gameplay, quit, reconnection or rematch message.
    void Receive(std::int64_t userId, const Message& message, std::int64_t now);
    /// Runs what is due: the opponent's moves, passes, time-up and rematch answers.
    void Advance(std::int64_t now);
    /// The player's connection is gone; the match runs on and their clock with it.
    void Leave(std::int64_t userId);
    /// A tester's gameplay cheat "X3" {game id, type, arguments...} from a seated player, applied at once.
    /// Gives the reply's status: 0 applied, 1 not possible in the match as it stands.
    int Cheat(std::int64_t userId, const Message& message, std::int64_t now);

    std::int64_t GameId() const { return _gameId; }
    std::int64_t FirstGameId() const { return _firstGameId; }
    const TableRules& Table() const { return _table; }
    bool Has(std::int64_t userId) const;
    /// Play has ended; the match stays for rematch offers until `Finished`.
    bool Over() const { return _phase == Phase::Over; }
    bool Finished() const { return _finished; }
    /// Both players agreed on a rematch: the referee starts the next match of the series with these seats.
    bool RematchAgreed() const { return _rematchAgreed; }
    std::vector<Seat> RematchSeats() const;
    const std::vector<Seat>& Seats() const { return _seats; }
    const Board& CurrentBoard() const { return _board; }

    /// How long after the end either player may offer or take a rematch: the results with a level-up and a cash
    /// back whose video is watched take some 45 s when each is read briefly.
    static constexpr std::int64_t RematchWindowMs = 90'000;
    /// A newcomer's first match gives time to read the tips on top of the turn's own.
    static constexpr int NewcomerTurnSeconds = 40;
    static constexpr int NewcomerReserveSeconds = 120;

private:
    enum class Phase { Move, Pick, Pass, Over };

    void StartRound(std::int64_t now, std::size_t starter, std::int64_t allowanceMs);
    void BeginTurn(std::size_t seat, std::int64_t now, std::int64_t allowanceMs);
    void OpenBoneyard();
    void Play(std::int64_t userId, const Message& message, std::int64_t now);
    void Pick(std::int64_t userId, const Message& message, std::int64_t now);
    /// Lays a checked move, tells both players and moves play on.
    void ApplyMove(std::size_t seat, std::size_t handIndex, const Tile& tile, const Placement& placement,
                   std::int64_t now);
    void TakeFromBoneyard(std::size_t seat, std::size_t slot, std::int64_t now);
    void EndTurn(std::size_t seat, std::int64_t now);
    void EndRound(std::size_t winner, int endRoundType, std::int64_t now);
    void EndMatch(std::size_t winner, GameEndType type, std::int64_t now);
    void BotAct(std::int64_t now);
    void Rematch(std::int64_t userId, const Message& message, std::int64_t now);
    void SendReconnect(std::int64_t userId, std::int64_t now);
    /// Turns the first plain tile of `tiles` into a joker that nobody holds yet; with `firstOnly`, only the very
    /// first tile, as the boneyard's next. False when there is no such tile or no free joker id.
    bool MakeJoker(std::vector<Tile>& tiles, bool firstOnly) const;
    void Refuse(std::int64_t userId, const Message& message, const std::string& why);

    void SendTo(std::size_t seat, const Message& message);
    void SendAll(const Message& message);
    std::optional<std::size_t> SeatOf(std::int64_t userId) const;
    std::size_t Other(std::size_t seat) const { return 1 - seat; }
    BoardRules Rules() const;
    bool HasBoneyard() const { return _table.variant != Variant::Block; }
    std::vector<Item> PlayerBlock(std::size_t seat) const;
    Item StarsPairs() const;
    Item StarsData() const;
    int Multiplier() const;
    Item SlotFlags() const;
    /// What the services write at the place for the seat's own block; a built-in opponent's stays empty.
    Item Written(BlockPlace place, std::size_t seat, bool won);
    /// The same, for every seat in order.
    std::vector<Item> WrittenForEach(BlockPlace place, std::size_t winner);

    RefereeHost& _host;
    Dealer& _dealer;
    TableRules _table;
    std::int64_t _gameId;
    std::int64_t _firstGameId;
    std::vector<Seat> _seats;
    /// The table's clock, or the longer one of a newcomer's first match.
    int _turnSeconds;
    int _reserveSeconds;
    /// A newcomer, dealt the hand that leads the first round unless a test fixed the deal: the first tip asks for a
    /// tile on the empty board.
    std::optional<std::size_t> _opener;

    Board _board;
    std::vector<Tile> _boneyard;
    std::vector<bool> _slots;
    int _round = 0;
    Phase _phase = Phase::Move;
    std::size_t _active = 0;
    int _turnType = 0;
    std::int64_t _turnStart = 0;
    std::int64_t _turnEnd = 0;
    /// When the opponent acts or a pass resolves; 0 for nothing due.
    std::int64_t _dueAt = 0;
    int _passesInRow = 0;

    std::optional<std::size_t> _rematchOfferedBy;
    std::int64_t _overAt = 0;
    bool _rematchAgreed = false;
    bool _finished = false;
};

} // namespace sandbox
