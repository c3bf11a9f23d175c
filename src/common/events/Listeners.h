#pragma once

#include "common/events/Callback.h"
#include "common/events/EventAccess.h"
#include "common/events/UiEvent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zuviva {

/// The listeners that an owner has attached to other objects' events, so that it can detach them all at once when
/// it goes, or switch them off and on. Each registration is a slot binding one listener to one event; adding the
/// same listener twice attaches it twice. A one-shot slot detaches itself before its first call and stays
/// registered, so `Enable` attaches it again. The registry holds its slots, and through them the events, strongly.
class Listeners {
public:
    /// One registration.
    class ISlot {
    public:
        virtual ~ISlot() = default;
        virtual void Add() = 0;
        virtual void Remove() = 0;
        /// Whether the slot belongs to `callback`, a `Callback` of type `type`.
        virtual bool Match(const std::type_info& type, const void* callback) const = 0;
        /// The UI event object the slot is on, or null.
        virtual const void* Dispatcher() const { return nullptr; }
    };

    template <typename... A>
    void Add(EventAccessor<A...> event, std::type_identity_t<Callback<A...>> listener) {
        Register(std::make_shared<Slot<A...>>(std::move(event), std::move(listener), nullptr));
    }
    template <typename... A>
    void Add(CallbackList<A...>& list, std::type_identity_t<Callback<A...>> listener) {
        Add(EventAccessor<A...>::Of(list), std::move(listener));
    }
    template <typename... A>
    void Add(const UiEvent<A...>& event, std::type_identity_t<Callback<A...>> listener) {
        Register(std::make_shared<UiSlot<A...>>(event, std::move(listener), nullptr));
    }

    template <typename... A>
    void AddOnce(EventAccessor<A...> event, std::type_identity_t<Callback<A...>> listener) {
        auto slot = std::make_shared<Slot<A...>>(std::move(event), nullptr, listener);
        slot->listener = OneShot(std::weak_ptr<ISlot>(slot), std::move(listener));
        Register(std::move(slot));
    }
    template <typename... A>
    void AddOnce(CallbackList<A...>& list, std::type_identity_t<Callback<A...>> listener) {
        AddOnce(EventAccessor<A...>::Of(list), std::move(listener));
    }
    template <typename... A>
    void AddOnce(const UiEvent<A...>& event, std::type_identity_t<Callback<A...>> listener) {
        auto slot = std::make_shared<UiSlot<A...>>(event, nullptr, listener);
        slot->listener = OneShot(std::weak_ptr<ISlot>(slot), std::move(listener));
        Register(std::move(slot));
    }

    /// Detaches and drops every slot.
    void Remove() { RemoveSlots(_slots); }
    /// The slots of `listener`; an empty one selects every slot.
    template <typename... A>
    void Remove(const Callback<A...>& listener) {
        RemoveSlots(Filter(listener));
    }
    /// The slots on that very UI event object.
    template <typename... A>
    void Remove(const UiEvent<A...>& event) {
        std::vector<std::shared_ptr<ISlot>> selected;
        for (const auto& slot : _slots)
            if (slot->Dispatcher() == event.Identity())
                selected.push_back(slot);
        RemoveSlots(selected);
    }

    /// Attaches again; a slot that is attached already then runs twice per raise.
    void Enable() {
        for (auto slots = _slots; const auto& slot : slots)
            slot->Add();
    }
    template <typename... A>
    void Enable(const Callback<A...>& listener) {
        for (const auto& slot : Filter(listener))
            slot->Add();
    }
    void Disable() {
        for (auto slots = _slots; const auto& slot : slots)
            slot->Remove();
    }
    template <typename... A>
    void Disable(const Callback<A...>& listener) {
        for (const auto& slot : Filter(listener))
            slot->Remove();
    }

    template <typename... A>
    bool Contains(const Callback<A...>& listener) const {
        if (!listener)
            return false;
        for (const auto& slot : _slots)
            if (slot->Match(typeid(Callback<A...>), &listener))
                return true;
        return false;
    }
    int listenerCount() const { return static_cast<int>(_slots.size()); }

private:
    template <typename... A>
    struct Slot final : ISlot {
        Slot(EventAccessor<A...> event, Callback<A...> listener, Callback<A...> id)
            : event(std::move(event)), listener(std::move(listener)), id(std::move(id)) {}
        void Add() override {
            auto list = event.get();
            list += listener;
            event.set(std::move(list));
        }
        void Remove() override {
            auto list = event.get();
            list -= listener;
            event.set(std::move(list));
        }
        bool Match(const std::type_info& type, const void* callback) const override {
            return type == typeid(Callback<A...>) &&
                   (id ? id : listener) == *static_cast<const Callback<A...>*>(callback);
        }

        EventAccessor<A...> event;
        Callback<A...> listener;
        Callback<A...> id;
    };

    template <typename... A>
    struct UiSlot final : ISlot {
        UiSlot(UiEvent<A...> event, Callback<A...> listener, Callback<A...> id)
            : event(std::move(event)), listener(std::move(listener)), id(std::move(id)) {}
        void Add() override { event.AddListener(listener); }
        void Remove() override { event.RemoveListener(listener); }
        bool Match(const std::type_info& type, const void* callback) const override {
            return type == typeid(Callback<A...>) &&
                   (id ? id : listener) == *static_cast<const Callback<A...>*>(callback);
        }
        const void* Dispatcher() const override { return event.Identity(); }

        UiEvent<A...> event;
        Callback<A...> listener;
        Callback<A...> id;
    };

    template <typename... A>
    static Callback<A...> OneShot(std::weak_ptr<ISlot> slot, Callback<A...> listener) {
        return Callback<A...>([slot = std::move(slot), listener = std::move(listener)](A... arguments) {
            if (auto held = slot.lock())
                held->Remove();
            listener(std::forward<A>(arguments)...);
        });
    }

    void Register(std::shared_ptr<ISlot> slot) {
        _slots.push_back(slot);
        slot->Add();
    }

    template <typename... A>
    std::vector<std::shared_ptr<ISlot>> Filter(const Callback<A...>& listener) const {
        if (!listener)
            return _slots;
        std::vector<std::shared_ptr<ISlot>> selected;
        for (const auto& slot : _slots)
            if (slot->Match(typeid(Callback<A...>), &listener))
                selected.push_back(slot);
        return selected;
    }

    void RemoveSlots(std::vector<std::shared_ptr<ISlot>> selected) {
        for (const auto& slot : selected)
            slot->Remove();
        if (selected.size() == _slots.size()) {
            _slots.clear();
            return;
        }
        std::erase_if(_slots, [&](const auto& slot) { return std::ranges::find(selected, slot) != selected.end(); });
    }

    std::vector<std::shared_ptr<ISlot>> _slots;
};

/// Attaches to an event that the dispatcher's class registered by name (see `EventAccess`). A failed lookup throws
/// and registers nothing. Typed listeners name their argument types: `Add<std::string>(...)`.
namespace ListenersExtensions {

template <typename... A, typename D>
void Add(Listeners& self, const std::shared_ptr<D>& dispatcher, const std::string& name,
         std::type_identity_t<Callback<A...>> listener) {
    self.Add(EventAccessor<A...>::Named(dispatcher, name), std::move(listener));
}

template <typename... A, typename D>
void AddOnce(Listeners& self, const std::shared_ptr<D>& dispatcher, const std::string& name,
             std::type_identity_t<Callback<A...>> listener) {
    self.AddOnce(EventAccessor<A...>::Named(dispatcher, name), std::move(listener));
}

} // namespace ListenersExtensions
} // namespace zuviva
