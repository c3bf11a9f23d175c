#pragma once

// What the sandbox offers the services that make it up. Each service's install fills these hooks, and the sandbox
// answers through them, so that only the service list (ServiceList.inc) names a service.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "sandbox/Account.h"
#include "sandbox/Settings.h"
#include "sandbox/match/MatchFeatures.h"
#include "sandbox/match/MatchHost.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

struct ConsoleLine;
struct RestCall;

/// A switch of the stand-alone server, `--NAME` on its command line, that a service reads with `Settings::On`.
struct Switch {
    std::string name;
    std::string help;
};

/// The zones of the login's in-app messages (event "1"), to which each service adds its own.
struct LoginZones {
    const Account& account;
    /// Each zone by its id.
    engine::Json& zones;
    /// The ids of the zones that the login shows as banners (decision 2), in order.
    engine::Json& banners;
};

/// A command of the stand-alone server's console: its name, its lines of help, and what it does.
struct ConsoleCommand {
    using Run = std::function<std::string(ConsoleLine& line)>;
    std::string name;
    /// Whole lines, each ending in a newline, laid out as the console's own help is.
    std::string help;
    Run run;
};

class ServiceHooks {
public:
    using Handles = std::function<bool(const std::string& code)>;
    using MessageHandler = std::function<void(Account& account, const Message& message)>;
    using LoginStep = std::function<void(Account& account)>;
    /// A tester's "X2" cheat, its number and the numbers of its arguments: whether it changed anything.
    using CheatHandler = std::function<bool(Account& account, int number, const std::vector<std::int64_t>& arguments)>;
    /// Pays the prize of a goods claim ("B4") once, and gives the goods block of its answer; none when nothing is
    /// due, which refuses the claim.
    using ClaimHandler = std::function<std::optional<Item>(Account& account, const Item& ids)>;
    using ZoneWriter = std::function<void(LoginZones& login)>;
    /// The events of an "ims" request, by id, for the request's body; an empty object for none.
    using EventWriter = std::function<engine::Json(const Account& account, int eventId, const engine::Json& body)>;
    using BlockWriter = std::function<Item(const BlockFor& whose)>;
    using RestHandler = std::function<engine::Json(const RestCall& call)>;
    using GoodsKeeper = std::function<void(std::int64_t accountId, std::int64_t value)>;
    /// The JSON reply to a POST under a service's own path: given the rest of the path, the request's login token
    /// and its body.
    using PostHandler =
        std::function<engine::Json(const std::string& rest, const std::string& token, const std::string& body)>;

    ServiceHooks(MatchHost& host, const Settings& settings, const Lobby& lobby);
    ServiceHooks(const ServiceHooks&) = delete;
    ServiceHooks& operator=(const ServiceHooks&) = delete;

    MatchHost& Host() const { return _host; }
    const Settings& GetSettings() const { return _settings; }
    const Lobby& GetLobby() const { return _lobby; }

    /// Makes a service that lives as long as the sandbox; `Get` and `Sandbox::Get` find it by its type.
    template <typename T, typename... Args>
    T& Make(Args&&... args) {
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        T& service = *made;
        Keep(typeid(T), &service, std::move(made));
        return service;
    }
    /// A service made before by its type; throws `std::out_of_range` when none is.
    template <typename T>
    T& Get() const {
        return *static_cast<T*>(Find(typeid(T)));
    }
    template <typename T>
    T* TryGet() const {
        return static_cast<T*>(TryFind(typeid(T)));
    }

    // What the services fill.
    /// The messages of the codes that `handles` accepts, from a logged-in account.
    void Answer(Handles handles, MessageHandler handler);
    /// A tester's cheat code whose service keeps its own gate: it reaches the service whatever the sandbox's cheats
    /// setting, and the service gives its own refusal.
    void AnswerGatedCheat(std::string code, MessageHandler handler);
    /// A step after each login reply, in the order of the service list.
    void AfterLogin(LoginStep step);
    void AddCommand(ConsoleCommand command);
    /// The "X2" cheats of these numbers.
    void AddCheat(std::vector<int> numbers, CheatHandler handler);
    /// The goods claims of this kind (the claim's item 0).
    void PayClaims(int kind, ClaimHandler handler);
    void AddZones(ZoneWriter writer);
    /// The "ims" requests of these event ids.
    void AnswerEvents(std::vector<int> eventIds, EventWriter writer);
    /// What the service writes at a place of a player's match messages; one service writes each place.
    void WriteBlock(BlockPlace place, BlockWriter writer);
    /// The moments of a match that the watcher follows; it lives as long as the sandbox.
    void Watch(MatchWatcher& watcher);
    void AddRestHandler(std::string command, RestHandler handler);
    /// Goods of a kind that the service keeps for the player, in place of the account's purses: what another
    /// service pays of that kind (`MatchHost::GrantKept`), and what an in-app message zone's bonus claim names as
    /// "KIND:N", answered in the claim's goods as `typeCode`; no zone pays a kind without one.
    void KeepGoods(std::string kind, std::string typeCode, GoodsKeeper keeper);
    /// The POST requests under a path of the service's own, beside the REST commands (such as "/slots/"). Its
    /// client waits on the connection: one held back by a delaying fault keeps it open.
    void ServePosts(std::string prefix, PostHandler handler);

    // What the sandbox reads.
    /// The handler of a message's code, or none.
    const MessageHandler* HandlerOf(const std::string& code) const;
    bool GatesOwnCheat(const std::string& code) const { return _gatedCheats.contains(code); }
    void RunLoginSteps(Account& account) const;
    const std::vector<ConsoleCommand>& Commands() const { return _commands; }
    const CheatHandler* CheatOf(int number) const;
    const ClaimHandler* ClaimOf(int kind) const;
    void WriteZones(LoginZones& login) const;
    const EventWriter* EventsOf(int eventId) const;
    Item Block(BlockPlace place, const BlockFor& whose) const;
    const std::vector<MatchWatcher*>& Watchers() const { return _watchers; }
    const std::map<std::string, RestHandler>& RestHandlers() const { return _rest; }
    struct Keeper {
        std::string typeCode;
        GoodsKeeper keep;
    };
    const Keeper* KeeperOf(const std::string& kind) const;
    /// The prefix and handler of the service path that `path` lies under, or none.
    const std::pair<const std::string, PostHandler>* ServedAt(const std::string& path) const;
    /// The service made with that type; `Find` throws `std::out_of_range` where `TryFind` gives none.
    void* Find(std::type_index type) const;
    void* TryFind(std::type_index type) const;

private:
    void Keep(std::type_index type, void* service, std::shared_ptr<void> owner);

    MatchHost& _host;
    const Settings& _settings;
    const Lobby& _lobby;
    std::vector<std::shared_ptr<void>> _owned;
    std::map<std::type_index, void*> _byType;
    std::vector<std::pair<Handles, MessageHandler>> _answers;
    std::map<std::string, MessageHandler> _gatedCheats;
    std::vector<LoginStep> _loginSteps;
    std::vector<ConsoleCommand> _commands;
    std::map<int, CheatHandler> _cheats;
    std::map<int, ClaimHandler> _claims;
    std::vector<ZoneWriter> _zones;
    std::map<int, EventWriter> _events;
    std::map<BlockPlace, BlockWriter> _blocks;
    std::vector<MatchWatcher*> _watchers;
    std::map<std::string, RestHandler> _rest;
    std::map<std::string, Keeper> _keepers;
    std::map<std::string, PostHandler> _posts;
};

} // namespace sandbox
