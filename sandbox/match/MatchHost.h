#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "sandbox/Account.h"
#include "sandbox/Lobby.h"
#include "sandbox/match/MatchFeatures.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

/// What the sandbox lends its match module: the clock, a seeded random source, the accounts, the tables, and a way
/// to reach a connected player.
class MatchHost {
public:
    virtual ~MatchHost() = default;

    /// Milliseconds on the clock that drives the sandbox; never 0.
    virtual std::int64_t Now() const = 0;
    /// Seeded from the sandbox's seed, so that every deal replays.
    virtual std::mt19937_64& Random() = 0;
    /// Goes out through the faults that tests set by code. False when the account has no connection.
    virtual bool Send(std::int64_t accountId, const Message& message) = 0;
    virtual bool IsConnected(std::int64_t accountId) const = 0;
    /// None for an unknown id. Call `SaveAccounts` after changing one.
    virtual Account* FindAccount(std::int64_t accountId) = 0;
    /// The account that a login token names; none for a token that names nobody.
    virtual Account* FindAccountByToken(const std::string& token) { return nullptr; }
    virtual void SaveAccounts() = 0;
    virtual const Table* FindTable(int tableId) const = 0;
    /// Whether testers' cheats are obeyed; without them the cheat codes are unknown codes.
    virtual bool CheatsOn() const { return false; }
    /// What the services write at a place of a player's match messages (see `BlockPlace`).
    virtual Item Block(BlockPlace place, const BlockFor& whose) { return EmptyBlock(place); }
    /// Hands goods that another service keeps for the player (see `ServiceHooks::KeepGoods`) to it: a pack of a
    /// rarity ("pack"), won outside a match, for instance. Goods that no service keeps are lost.
    virtual void GrantKept(std::int64_t accountId, const std::string& kind, std::int64_t value) {}
    /// The moments of a player's match that the services follow (see `MatchWatcher`).
    virtual void MatchStarting(std::int64_t accountId, std::int64_t gameId) {}
    virtual void HandDealt(std::int64_t accountId, const std::vector<std::string>& hand) {}
    virtual void TilePlayed(std::int64_t accountId, const std::string& tile) {}
    virtual void ResultsSent(std::int64_t accountId) {}
    /// What a feature paid the player (a positive quantity) or took for a play (a negative one), by the purse it
    /// went to: see `Sandbox::GoodsLedger`.
    virtual void NoteGoods(std::int64_t accountId, const std::string& purse, std::int64_t quantity) {}
};

/// The match module's side. It owns the codes it lists: their messages reach it instead of the sandbox's handlers.
class MatchModule {
public:
    virtual ~MatchModule() = default;

    virtual std::vector<std::string> Codes() const = 0;
    /// A message of one of its codes from a logged-in account.
    virtual void OnMessage(std::int64_t accountId, const Message& message) = 0;
    /// After the login reply has gone out on a new connection.
    virtual void OnLoggedIn(std::int64_t accountId) {}
    virtual void OnDisconnected(std::int64_t accountId) {}
    /// Runs at every step of the sandbox after the sockets, for turn timers and the opponent's moves.
    virtual void Poll(std::int64_t now) {}
    /// A deal that a test fixes for the next match; its form is the module's own.
    virtual void SetFixedDeal(const engine::Json& deal) {}
};

} // namespace sandbox
