/*
 * Collects the handlers, writers and watchers that services register, and finds the right one when
 * the sandbox has a message, claim, path or block to answer. Registration comes first and lookup
 * later: `Sandbox::State` owns the hooks and passes its match calls on to them. Where a key picks
 * one handler, a second claim on it throws `std::logic_error`; steps, zones and watchers pile up
 * in order of registration. Lookups give a pointer into the hooks' own containers, null when
 * nothing is registered.
 */
#include "sandbox/ServiceHooks.h"

#include <stdexcept>

#include <fmt/format.h>

namespace sandbox {
namespace {

/// Adds under a key that must be new: two services that claim one thing are a mistake of the list.
template <typename Map, typename Key, typename Value>
void AddOnce(Map& map, const Key& key, Value value, std::string_view what) {
    // `emplace` leaves the existing entry in place when the key is taken, so the first service
    // keeps it even if the throw is caught.
    if (!map.emplace(key, std::move(value)).second)
        throw std::logic_error(fmt::format("Two services of the sandbox take {}", what));
}

// The pointer stays good while other keys are added, since a map's nodes don't move.
template <typename Map, typename Key>
const typename Map::mapped_type* Lookup(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

// Only references are kept, so all three must outlive the hooks. `State` passes itself while its
// later members are still unbuilt, so nothing may be called on the host here.
ServiceHooks::ServiceHooks(MatchHost& host, const Settings& settings, const Lobby& lobby)
    : _host(host), _settings(settings), _lobby(lobby) {}

void ServiceHooks::Keep(std::type_index type, void* service, std::shared_ptr<void> owner) {
    // Registering the type goes first: a duplicate throws before `_owned` takes the new service,
    // which then dies with `owner`.
    AddOnce(_byType, type, service, fmt::format("the type {}", type.name()));
    _owned.push_back(std::move(owner));
}

void* ServiceHooks::TryFind(std::type_index type) const {
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

void* ServiceHooks::Find(std::type_index type) const {
    void* service = TryFind(type);
    if (!service)
        throw std::out_of_range(fmt::format("The sandbox has no service of type {}", type.name()));
    return service;
}

void ServiceHooks::Answer(Handles handles, MessageHandler handler) {
    // Predicates can't be checked for overlap as keys can, so the order of these calls decides
    // which handler wins.
    _answers.emplace_back(std::move(handles), std::move(handler));
}

void ServiceHooks::AnswerGatedCheat(std::string code, MessageHandler handler) {
    AddOnce(_gatedCheats, code, std::move(handler), fmt::format("the cheat {}", code));
}

void ServiceHooks::AfterLogin(LoginStep step) {
    _loginSteps.push_back(std::move(step));
}

void ServiceHooks::AddCommand(ConsoleCommand command) {
    for (const auto& known : _commands)
        if (known.name == command.name)
            throw std::logic_error(fmt::format("Two services of the sandbox take the command {}", command.name));
    _commands.push_back(std::move(command));
}

void ServiceHooks::AddCheat(std::vector<int> numbers, CheatHandler handler) {
    // Each number gets its own copy of the handler: {3, 4} makes two entries, and state captured
    // by value is not shared between them.
    for (int number : numbers)
        AddOnce(_cheats, number, handler, fmt::format("the cheat number {}", number));
}

void ServiceHooks::PayClaims(int kind, ClaimHandler handler) {
    AddOnce(_claims, kind, std::move(handler), fmt::format("the claim kind {}", kind));
}

void ServiceHooks::AddZones(ZoneWriter writer) {
    _zones.push_back(std::move(writer));
}

void ServiceHooks::AnswerEvents(std::vector<int> eventIds, EventWriter writer) {
    for (int id : eventIds)
        AddOnce(_events, id, writer, fmt::format("the in-app message event {}", id));
}

void ServiceHooks::WriteBlock(BlockPlace place, BlockWriter writer) {
    AddOnce(_blocks, place, std::move(writer), fmt::format("the match's place {}", static_cast<int>(place)));
}

void ServiceHooks::Watch(MatchWatcher& watcher) {
    _watchers.push_back(&watcher);
}

void ServiceHooks::AddRestHandler(std::string command, RestHandler handler) {
    AddOnce(_rest, command, std::move(handler), fmt::format("the REST command {}", command));
}

void ServiceHooks::KeepGoods(std::string kind, std::string typeCode, GoodsKeeper keeper) {
    AddOnce(_keepers, kind, Keeper{std::move(typeCode), std::move(keeper)}, fmt::format("the goods {}", kind));
}

const ServiceHooks::Keeper* ServiceHooks::KeeperOf(const std::string& kind) const {
    return Lookup(_keepers, kind);
}

void ServiceHooks::ServePosts(std::string prefix, PostHandler handler) {
    AddOnce(_posts, prefix, std::move(handler), fmt::format("the path {}", prefix));
}

const std::pair<const std::string, ServiceHooks::PostHandler>* ServiceHooks::ServedAt(const std::string& path) const {
    // Prefixes come in ascending order and the first match wins: with "/a/" and "/a/b/"
    // registered, "/a/b/c" goes to "/a/".
    for (const auto& served : _posts)
        if (path.starts_with(served.first))
            return &served;
    return nullptr;
}

const ServiceHooks::MessageHandler* ServiceHooks::HandlerOf(const std::string& code) const {
    // An exact gated code goes ahead of the predicates, even one that accepts the same code.
    if (const MessageHandler* gated = Lookup(_gatedCheats, code))
        return gated;
    for (const auto& [handles, handler] : _answers)
        if (handles(code))
            return &handler;
    return nullptr;
}

void ServiceHooks::RunLoginSteps(Account& account) const {
    for (const auto& step : _loginSteps)
        step(account);
}

const ServiceHooks::CheatHandler* ServiceHooks::CheatOf(int number) const {
    return Lookup(_cheats, number);
}

const ServiceHooks::ClaimHandler* ServiceHooks::ClaimOf(int kind) const {
    return Lookup(_claims, kind);
}

void ServiceHooks::WriteZones(LoginZones& login) const {
    for (const auto& writer : _zones)
        writer(login);
}

const ServiceHooks::EventWriter* ServiceHooks::EventsOf(int eventId) const {
    return Lookup(_events, eventId);
}

Item ServiceHooks::Block(BlockPlace place, const BlockFor& whose) const {
    const BlockWriter* writer = Lookup(_blocks, place);
    return writer ? (*writer)(whose) : EmptyBlock(place);
}

} // namespace sandbox
