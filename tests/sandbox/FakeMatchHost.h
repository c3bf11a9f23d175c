#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sandbox/Account.h"
#include "sandbox/Lobby.h"
#include "sandbox/match/MatchHost.h"

namespace sandbox {

/// One account, the lobby's tables and a clock, and every message a service sends, in order.
class FakeMatchHost final : public MatchHost {
public:
    std::int64_t Now() const override { return now; }
    std::mt19937_64& Random() override { return random; }
    bool Send(std::int64_t, const Message& message) override {
        sent.push_back(message);
        return true;
    }
    bool IsConnected(std::int64_t) const override { return true; }
    Account* FindAccount(std::int64_t accountId) override { return accountId == account.id ? &account : nullptr; }
    void SaveAccounts() override {}
    const Table* FindTable(int tableId) const override { return lobby.Find(tableId); }
    void NoteGoods(std::int64_t, const std::string& purse, std::int64_t quantity) override {
        ledger[purse] += quantity;
    }
    void GrantKept(std::int64_t, const std::string& kind, std::int64_t value) override {
        if (kind == "pack")
            albumPacks.push_back(static_cast<int>(value));
    }

    std::int64_t now = 1'767'225'600'000;
    std::mt19937_64 random;
    Account account{.id = 42, .balance = 1000, .level = 5};
    Lobby lobby;
    std::vector<Message> sent;
    /// What the services said they paid and took, by purse.
    std::map<std::string, std::int64_t> ledger;
    /// The rarities of the packs put into the album, in order.
    std::vector<int> albumPacks;
};

} // namespace sandbox
