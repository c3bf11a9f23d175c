#pragma once

// The sandbox's match module: the referee on the sandbox's sockets, accounts, tables and clock.

#include "sandbox/match/MatchHost.h"
#include "sandbox/match/Referee.h"

namespace sandbox {

/// Plugs the referee into the sandbox: it answers the match's codes and keeps each account's running match.
class MatchService : public MatchModule, private RefereeHost {
public:
    explicit MatchService(MatchHost& host);

    std::vector<std::string> Codes() const override;
    void OnMessage(std::int64_t accountId, const Message& message) override;
    void OnDisconnected(std::int64_t accountId) override;
    void Poll(std::int64_t now) override;
    /// An array of tile-id arrays, one a round, or one array for every round.
    void SetFixedDeal(const engine::Json& deal) override;

private:
    void Send(std::int64_t userId, const Message& message) override;
    std::optional<TableRules> Table(int tableId) override;
    PlayerProfile Profile(std::int64_t userId) override;
    PlayerProfile Settle(std::int64_t userId, std::int64_t coins, int xp) override;
    void Playing(std::int64_t userId, std::int64_t gameId) override;
    Item Block(BlockPlace place, const BlockFor& whose) override { return _host.Block(place, whose); }
    void MatchStarting(std::int64_t userId, std::int64_t gameId) override { _host.MatchStarting(userId, gameId); }
    void HandDealt(std::int64_t userId, const std::vector<std::string>& hand) override {
        _host.HandDealt(userId, hand);
    }
    void TilePlayed(std::int64_t userId, const std::string& tile) override { _host.TilePlayed(userId, tile); }
    void ResultsSent(std::int64_t userId) override { _host.ResultsSent(userId); }

    MatchHost& _host;
    Referee _referee;
};

} // namespace sandbox
