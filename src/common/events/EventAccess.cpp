/*
 * Keeps one table of named members per dispatcher type and turns a name into the functions that
 * read and write that member. Add fills the table; Resolve asks the cache first and has __Resolve
 * search the table on a miss. Register members before their name is first resolved, because a
 * cached entry is a copy that a later Add does not touch.
 */
#include "common/events/EventAccess.h"

namespace zuviva {

std::string ShortTypeName(const std::type_info& type) {
    auto name = FullTypeName(type);
    // The search for "::" starts at the first "<", so scopes inside template arguments are
    // ignored: "a::B<c::D>" gives "B<c::D>".
    auto end = name.find('<');
    auto scope = name.rfind("::", end);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::map<std::type_index, std::vector<EventAccess::Member>>& EventAccess::Members() {
    static std::map<std::type_index, std::vector<Member>> members;
    return members;
}

std::map<std::string, EventAccess::EventIO>& EventAccess::_typeCache() {
    static std::map<std::string, EventIO> cache;
    return cache;
}

void EventAccess::Add(const std::type_info& type, std::string name, Kind kind, EventIO io) {
    auto& members = Members()[type];
    // Registering the same name and kind again replaces the earlier entry.
    std::erase_if(members, [&](const Member& member) { return member.name == name && member.kind == kind; });
    members.push_back({std::move(name), kind, std::move(io)});
}

const EventAccess::EventIO& EventAccess::Resolve(const std::type_info& dispatcher, const std::string& name,
                                                 const std::type_info& listener) {
    auto key = FullTypeName(dispatcher) + name;
    auto& cache = _typeCache();
    if (auto found = cache.find(key); found != cache.end()) {
        // The key leaves out the listener type, so each hit has to check it again.
        if (*found->second.eventType == listener)
            return found->second;
        throw std::invalid_argument("listener is not of type " + FullTypeName(*found->second.eventType) +
                                    " but:" + ShortTypeName(listener));
    }
    // A failed lookup throws before anything is cached. References to map elements survive later
    // insertions, so returning one is valid.
    return cache.emplace(std::move(key), __Resolve(dispatcher, name, listener)).first->second;
}

EventAccess::EventIO EventAccess::__Resolve(const std::type_info& dispatcher, const std::string& name,
                                            const std::type_info& listener) {
    const auto& members = Members()[dispatcher];
    // Kind is the outer loop, so an event wins over a field of the same name whatever the
    // registration order. The first match decides: a wrong type throws instead of trying the next
    // kind.
    for (auto kind : {Kind::Event, Kind::Field, Kind::Property}) {
        for (const auto& member : members) {
            if (member.name != name || member.kind != kind)
                continue;
            if (*member.io.eventType != listener)
                throw std::invalid_argument(std::string(kind == Kind::Property ? "property " : "field ") + name +
                                            " is not of type " + ShortTypeName(listener) +
                                            " but:" + ShortTypeName(*member.io.eventType));
            return member.io;
        }
    }
    throw std::invalid_argument("no field or property named:" + name + " exists on type:" + ShortTypeName(dispatcher));
}

} // namespace zuviva
