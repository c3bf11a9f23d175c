#pragma once

// The inside of `Sandbox`, shared by the files that implement it. Sockets and the HTTP server stay opaque here so
// that only their own file pays for their headers.

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sandbox/Sandbox.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/cheats/CheatService.h"
#include "sandbox/economy/EconomyService.h"
#include "sandbox/ims/ImsService.h"

namespace sandbox {

struct HttpRequest {
    std::string method;
    std::string path;
    /// "?" and the query's pairs as they came, or empty; for the trace only.
    std::string query;
    std::multimap<std::string, std::string> headers;
    std::string body;
    /// The fields of a form-encoded body, decoded.
    std::multimap<std::string, std::string> form;

    /// Empty when missing; names are compared without regard to case.
    std::string Header(std::string_view name) const;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::multimap<std::string, std::string> headers;
};

class SocketServer;
class HttpServer;

/// Moves out, in order, the items whose time has come.
template <typename T, typename IsDue>
std::vector<T> TakeDue(std::vector<T>& items, IsDue isDue) {
    std::vector<T> due;
    std::vector<T> kept;
    for (auto& item : items)
        (isDue(item) ? due : kept).push_back(std::move(item));
    items = std::move(kept);
    return due;
}

struct Sandbox::State : MatchHost {
    struct Connection {
        int id = 0;
        std::int64_t accountId = 0;
        std::string received;
        bool closing = false;
    };
    struct Delayed {
        Millis due;
        int connection;
        std::string bytes;
    };
    /// An HTTP request waiting for the sandbox's step, and the server thread waiting for its reply.
    struct PendingHttp {
        HttpRequest request;
        /// The client's end of the connection that the request came on.
        int remotePort = 0;
        /// The port of the server's end of it.
        int localPort = 0;
        /// The server's end of that connection while a slot request is held back, or -1 when not looked for; the
        /// server thread keeps it open while it waits for the reply.
        int socket = -1;
        std::promise<HttpReply> reply;
        std::optional<Millis> due;
    };

    explicit State(Settings settings);
    ~State() override;

    // MatchHost
    std::int64_t Now() const override { return now.count(); }
    std::mt19937_64& Random() override { return random; }
    bool Send(std::int64_t accountId, const Message& message) override;
    bool IsConnected(std::int64_t accountId) const override;
    Account* FindAccount(std::int64_t accountId) override { return accounts.Find(accountId); }
    Account* FindAccountByToken(const std::string& token) override { return accounts.FindByToken(token); }
    void SaveAccounts() override;
    const Table* FindTable(int tableId) const override { return lobby.Find(tableId); }
    bool CheatsOn() const override { return settings.cheats; }
    Item Block(BlockPlace place, const BlockFor& whose) override { return hooks.Block(place, whose); }
    void GrantKept(std::int64_t accountId, const std::string& kind, std::int64_t value) override;
    void MatchStarting(std::int64_t accountId, std::int64_t gameId) override {
        for (MatchWatcher* watcher : hooks.Watchers())
            watcher->MatchStarting(accountId, gameId);
    }
    void HandDealt(std::int64_t accountId, const std::vector<std::string>& hand) override {
        for (MatchWatcher* watcher : hooks.Watchers())
            watcher->HandDealt(accountId, hand);
    }
    void TilePlayed(std::int64_t accountId, const std::string& tile) override {
        for (MatchWatcher* watcher : hooks.Watchers())
            watcher->TilePlayed(accountId, tile);
    }
    void ResultsSent(std::int64_t accountId) override {
        for (MatchWatcher* watcher : hooks.Watchers())
            watcher->ResultsSent(accountId);
    }
    void NoteGoods(std::int64_t accountId, const std::string& purse, std::int64_t quantity) override {
        ledger[accountId][purse] += quantity;
    }

    // Sockets, in Sandbox.cpp.
    void OnBytes(int connection, std::string_view bytes);
    void OnClosed(int connection);
    /// Applies the faults of the message's code.
    void SendTo(int connection, const Message& message);
    void SendBytes(int connection, std::string bytes);
    void Close(int connection, bool afterWrites = false);
    Connection* ConnectionOf(std::int64_t accountId);
    const Connection* ConnectionOf(std::int64_t accountId) const;
    /// The fault to apply now to this code, used up by one. HTTP keys pass over the wildcard, which silences sockets.
    std::optional<Fault> TakeFault(const std::string& code, bool wildcard = true);

    // Socket commands, in SandboxCommands.cpp.
    void Handle(Connection& connection, const Message& message);
    void Login(Connection& connection, const Message& message);
    Message LoginReply(const Account& account) const;
    Message Rooms(const Account& account, const Message& request) const;

    // HTTP, in SandboxHttp.cpp.
    void StartHttp();
    void StopHttp();
    void PollHttp();
    /// Whether a request that came on the connection with this client port is held back here on purpose.
    bool HoldsHttpFrom(int clientPort) const;
    HttpReply HandleHttp(const HttpRequest& request);
    HttpReply HandleRest(const std::string& command, const HttpRequest& request);
    /// Keeps a log that a tester sent, in memory and in the data folder.
    HttpReply ReceiveUserLog(const HttpRequest& request);
    std::string ConfigXml() const;

    Settings settings;
    Millis now{1};
    std::mt19937_64 random;
    AccountStore accounts;
    Lobby lobby;
    std::unique_ptr<MatchModule> match;
    std::set<std::string> matchCodes;
    std::map<std::string, Fault> faults;
    /// Accounts whose line was dropped and who have not logged in since: their device is off the network, so its
    /// REST calls, held ones included, go unanswered.
    std::set<std::int64_t> offline;
    /// Until when a dropped device stays off the network, and the logins that came meanwhile.
    Millis offlineUntil{0};
    std::vector<std::pair<int, Message>> heldLogins;
    std::map<std::string, RestHandler> restHandlers;
    /// The logs that testers sent, oldest first.
    std::vector<std::string> userLogs;
    /// What the features paid and took, by account and purse.
    std::map<std::int64_t, std::map<std::string, std::int64_t>> ledger;
    /// What the services of the list fill, and the services themselves.
    ServiceHooks hooks{*this, settings, lobby};
    ImsService ims{*this, settings, hooks};
    CheatService cheats{*this, settings, hooks};
    EconomyService economy{*this, settings, ims, hooks};

    // Shared so that each server is destroyed by code that knows its type.
    std::shared_ptr<SocketServer> sockets;
    int boundSocketPort = 0;
    std::map<int, Connection> connections;
    std::vector<Delayed> delayed;

    std::shared_ptr<HttpServer> http;
    std::mutex httpMutex;
    bool httpStopping = false;
    std::deque<std::shared_ptr<PendingHttp>> httpIncoming;
    std::vector<std::shared_ptr<PendingHttp>> httpHeld;
    /// Where each poll takes the requests that came, its room kept from poll to poll.
    std::vector<std::shared_ptr<PendingHttp>> httpArrived;
};

} // namespace sandbox
