#pragma once

#include "sandbox/match/Dealer.h"
#include "sandbox/match/Match.h"
#include "sandbox/match/RefereeHost.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sandbox {

/// Seats players at tables, runs their matches and answers every match message; the built-in opponent
/// sits down for whoever finds nobody. Driven by the caller's clock: nothing here waits or starts a thread.
class Referee {
public:
    Referee(RefereeHost& host, std::uint64_t seed) : _host(host), _dealer(seed) {}

    /// Handles a match message ("L2", "L5", "F1", "F2", "GA", "G6", "G1", "L6", and the cheat "X3"); false for any
    /// other code.
    bool Receive(std::int64_t userId, const Message& message, std::int64_t now);
    /// Runs what is due by `now`: the built-in opponent, passes, time-ups, rematches.
    void Advance(std::int64_t now);
    /// The player's connection is gone: they stop waiting for a table and stop being offered rematches.
    void Disconnected(std::int64_t userId);
    /// The match the player is still playing, for the login reply.
    std::optional<std::int64_t> RunningGame(std::int64_t userId) const;
    /// Tests fix the deal here.
    Dealer& TheDealer() { return _dealer; }
    const Match* FindMatch(std::int64_t gameId) const;

    static constexpr std::int64_t WaitForOpponentMs = 3'000;

private:
    struct Waiting {
        std::int64_t userId;
        TableRules table;
        std::int64_t since;
    };

    void FindGame(std::int64_t userId, const Message& message, std::int64_t now);
    void CancelFinding(std::int64_t userId);
    Match& Open(const TableRules& table, std::vector<Match::Seat> seats, std::int64_t firstGameId, std::int64_t now);
    Match::Seat BuiltInOpponent();
    Match* Running(std::int64_t userId) const;

    RefereeHost& _host;
    Dealer _dealer;
    std::vector<std::unique_ptr<Match>> _matches;
    std::vector<Waiting> _waiting;
    std::int64_t _nextGameId = 700'001;
    std::int64_t _nextBotId = 1'900'000'001;
};

} // namespace sandbox
