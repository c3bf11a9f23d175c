#pragma once

#include "common/events/Callback.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace zuviva {

std::string FullTypeName(const std::type_info& type);
/// The type's name without the namespaces in front of it.
std::string ShortTypeName(const std::type_info& type);

/// Finds, by name, the event, callback field or callback property of an object, for code that names an event by a
/// string ("onConnected"). Without reflection, each class that can be named registers its members once.
class EventAccess {
public:
    enum class Kind { Event, Field, Property };

    /// Reads and writes the stored callback list of one member, on whichever object it is given.
    struct EventIO {
        const std::type_info* eventType = nullptr;
        std::function<std::any(const void*)> get;
        std::function<void(void*, std::any)> set;
    };

    /// Makes `member` of D findable as `name`.
    template <typename D, typename List>
    static void Register(std::string name, List D::* member, Kind kind = Kind::Event) {
        Add(typeid(D), std::move(name), kind,
            EventIO{&typeid(List),
                    [member](const void* object) { return std::any(static_cast<const D*>(object)->*member); },
                    [member](void* object, std::any value) {
                        static_cast<D*>(object)->*member = std::any_cast<List>(std::move(value));
                    }});
    }
    /// A property: its reader and writer.
    template <typename D, typename List>
    static void RegisterProperty(std::string name, std::function<List(const D&)> get,
                                 std::function<void(D&, List)> set) {
        Add(typeid(D), std::move(name), Kind::Property,
            EventIO{&typeid(List), [get](const void* object) { return std::any(get(*static_cast<const D*>(object))); },
                    [set](void* object, std::any value) {
                        set(*static_cast<D*>(object), std::any_cast<List>(std::move(value)));
                    }});
    }

    /// The member `name` of `dispatcher`'s type whose callback list type is exactly `listener`; looked up in the
    /// order event, field, property and cached. Throws `std::invalid_argument` with the reason.
    static const EventIO& Resolve(const std::type_info& dispatcher, const std::string& name,
                                  const std::type_info& listener);
    /// The same lookup without the cache.
    static EventIO __Resolve(const std::type_info& dispatcher, const std::string& name, const std::type_info& listener);

private:
    struct Member {
        std::string name;
        Kind kind;
        EventIO io;
    };
    static void Add(const std::type_info& type, std::string name, Kind kind, EventIO io);
    static std::map<std::type_index, std::vector<Member>>& Members();
    static std::map<std::string, EventIO>& _typeCache();
};

/// Reads and writes one event's callback list, for the listener registry.
template <typename... Arguments>
struct EventAccessor {
    std::function<CallbackList<Arguments...>()> get;
    std::function<void(CallbackList<Arguments...>)> set;

    /// A list that outlives the slots made on it, such as one of the registry's own owner.
    static EventAccessor Of(CallbackList<Arguments...>& list) {
        return {[&list] { return list; }, [&list](CallbackList<Arguments...> value) { list = std::move(value); }};
    }
    /// A member of an object that the accessor keeps alive.
    template <typename D>
    static EventAccessor Of(std::shared_ptr<D> object, CallbackList<Arguments...> D::* member) {
        return {[object, member] { return (*object).*member; },
                [object, member](CallbackList<Arguments...> value) { (*object).*member = std::move(value); }};
    }
    /// The member that `dispatcher` registered as `name`; throws as `EventAccess::Resolve` does.
    template <typename D>
    static EventAccessor Named(std::shared_ptr<D> dispatcher, const std::string& name) {
        if (!dispatcher)
            throw std::invalid_argument("dispatcher");
        const auto& io = EventAccess::Resolve(typeid(*dispatcher), name, typeid(CallbackList<Arguments...>));
        auto get = io.get;
        auto set = io.set;
        return {[dispatcher, get] {
                    auto value = get(dispatcher.get());
                    return value.has_value() ? std::any_cast<CallbackList<Arguments...>>(value)
                                             : CallbackList<Arguments...>();
                },
                [dispatcher, set](CallbackList<Arguments...> value) { set(dispatcher.get(), std::move(value)); }};
    }
};

} // namespace zuviva
