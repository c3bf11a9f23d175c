#pragma once

#include "common/events/Callback.h"

#include <memory>

namespace zuviva {

/// The event object of a UI control, such as a button's click: it keeps its own listeners. Copies are the same
/// event, so a control can hand it out and a registry can hold it.
template <typename... Arguments>
class UiEvent {
public:
    UiEvent() : _listeners(std::make_shared<CallbackList<Arguments...>>()) {}

    void AddListener(Callback<Arguments...> listener) const { *_listeners += std::move(listener); }
    void RemoveListener(const Callback<Arguments...>& listener) const { *_listeners -= listener; }
    void RemoveAllListeners() const { _listeners->Clear(); }
    std::size_t ListenerCount() const { return _listeners->Count(); }
    void Invoke(Arguments... arguments) const { _listeners->Invoke(std::forward<Arguments>(arguments)...); }

    /// The same event object, not merely an equal one.
    bool operator==(const UiEvent& other) const { return _listeners == other._listeners; }
    const void* Identity() const { return _listeners.get(); }

private:
    std::shared_ptr<CallbackList<Arguments...>> _listeners;
};

/// The feature screens' name for an event without arguments.
using QuorvaleEvent = UiEvent<>;

} // namespace zuviva
