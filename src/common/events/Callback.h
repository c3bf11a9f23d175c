#pragma once

#include "engine/object/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zuviva {

/// A callable with an identity, so that the one attached to an event can be found again to detach it: copies are
/// equal, and so are two `Bind`s of the same method on the same object. An empty callback does nothing.
template <typename... Arguments>
class Callback {
public:
    using Function = std::function<void(Arguments...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <typename F>
        requires(std::is_invocable_v<F&, Arguments...> && !std::is_same_v<std::decay_t<F>, Callback>)
    Callback(F function) // NOLINT: a lambda stands where a callback is expected
        : _function(std::make_shared<const Function>(std::move(function))) {}

    /// `method` on `target`; equal to every other such binding.
    template <typename T, typename Method>
    static Callback Bind(T* target, Method method) {
        Callback callback([target, method](Arguments... arguments) {
            std::invoke(method, target, std::forward<Arguments>(arguments)...);
        });
        callback._target = target;
        callback._method = &typeid(Method);
        static_assert(sizeof(Method) <= sizeof(MethodBytes));
        std::memcpy(callback._methodBytes.data(), &method, sizeof(Method));
        return callback;
    }

    /// Calls nothing once `owner` is destroyed, so that a list that still holds it never reaches into what the
    /// owner was.
    template <typename F>
    static Callback Owned(engine::Object& owner, F function) {
        Callback callback(std::move(function));
        callback._owner = owner.WeakFromThis();
        callback._owned = true;
        return callback;
    }

    void operator()(Arguments... arguments) const {
        if (!_function)
            return;
        if (_owned) {
            auto owner = _owner.lock();
            if (!owner || !owner->IsPresent())
                return;
        }
        (*_function)(std::forward<Arguments>(arguments)...);
    }
    explicit operator bool() const { return _function != nullptr; }

    bool operator==(const Callback& other) const {
        if (_target || other._target)
            return _target == other._target && _method && other._method && *_method == *other._method &&
                   _methodBytes == other._methodBytes;
        return _function == other._function;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    std::shared_ptr<const Function> _function;
    std::weak_ptr<engine::Object> _owner;
    bool _owned = false;
    const void* _target = nullptr;
    const std::type_info* _method = nullptr;
    MethodBytes _methodBytes{};
};

/// An ordered list of callbacks held as one value, the way events store their subscribers: attaching appends,
/// detaching takes out the last equal entry, and raising calls the list held at that moment, in order, so that
/// changes made by a callback show from the next raise.
template <typename... Arguments>
class CallbackList {
public:
    using Entry = Callback<Arguments...>;

    CallbackList() = default;

    void Add(Entry callback) {
        if (callback)
            _entries.push_back(std::move(callback));
    }
    /// Takes out the last entry equal to `callback`; false when there is none.
    bool Remove(const Entry& callback) {
        for (auto at = _entries.rbegin(); at != _entries.rend(); ++at) {
            if (*at == callback) {
                _entries.erase(std::next(at).base());
                return true;
            }
        }
        return false;
    }
    CallbackList& operator+=(Entry callback) {
        Add(std::move(callback));
        return *this;
    }
    CallbackList& operator-=(const Entry& callback) {
        Remove(callback);
        return *this;
    }
    void Clear() { _entries.clear(); }

    bool Empty() const { return _entries.empty(); }
    std::size_t Count() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    /// What a callback throws reaches the caller and stops the rest of this raise.
    void Invoke(Arguments... arguments) const {
        auto entries = _entries;
        for (const auto& entry : entries)
            entry(arguments...);
    }
    void operator()(Arguments... arguments) const { Invoke(std::forward<Arguments>(arguments)...); }

private:
    std::vector<Entry> _entries;
};

} // namespace zuviva
