#pragma once

#include "sandbox/match/MatchFeatures.h"
#include "sandbox/wire/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

enum class Variant { Block = 0, Draw = 1, AllFives = 2 };

/// What a table plays: the rules, the stake and the clock.
struct TableRules {
    int id = 0;
    Variant variant = Variant::Block;
    /// 0 plain; 1 to 8 add two jokers to the set.
    int variantCode = 0;
    int bet = 0;
    int target = 100;
    /// The winner's stake grows with the lead in points.
    bool stars = false;
    int turnSeconds = 20;
    /// Each player's reserve, drawn on once a turn's own time is up.
    int reserveSeconds = 60;
};

/// A player as the opponent and the results show them.
struct PlayerProfile {
    std::int64_t id = 0;
    std::string nickname;
    std::string country = "XX";
    std::string socialId;
    std::int64_t balance = 0;
    int level = 1;
    int xp = 0;
    int levelStartXp = 0;
    int nextLevelXp = 100;
    /// The name of one of the app's avatars, "01" to "14".
    std::string avatarId = "01";
    /// Has not finished a match yet.
    bool newcomer = false;
};

/// What the referee needs of the server around it: the connections, the tables and the accounts.
/// `MatchService` lends it the sandbox's.
class RefereeHost {
public:
    virtual ~RefereeHost() = default;
    /// Sends a message to a logged-in player; one who is gone loses it.
    virtual void Send(std::int64_t userId, const Message& message) = 0;
    virtual std::optional<TableRules> Table(int tableId) = 0;
    virtual PlayerProfile Profile(std::int64_t userId) = 0;
    /// Books a match's coins and experience and gives the account as it stands after them.
    virtual PlayerProfile Settle(std::int64_t userId, std::int64_t coins, int xp) = 0;
    /// The match a player is in from its start to its end, 0 after it, so that a new login can resume it.
    virtual void Playing(std::int64_t userId, std::int64_t gameId) {}
    /// What other services write at a place of the player's match messages (see `BlockPlace`).
    virtual Item Block(BlockPlace place, const BlockFor& whose) { return EmptyBlock(place); }
    /// The moments of the player's match that other services follow (see `MatchWatcher`).
    virtual void MatchStarting(std::int64_t userId, std::int64_t gameId) {}
    virtual void HandDealt(std::int64_t userId, const std::vector<std::string>& hand) {}
    virtual void TilePlayed(std::int64_t userId, const std::string& tile) {}
    virtual void ResultsSent(std::int64_t userId) {}
};

} // namespace sandbox
