#pragma once

#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Names one subscription, for `Unsubscribe`. Zero names none.
using SubscriptionId = std::uint64_t;

/// A list of handlers that each name an owner and end with it.
///
/// Raising walks a snapshot: a handler may unsubscribe others, subscribe more (they hear the next raise) or destroy
/// its own owner. Handlers whose owner is gone are skipped and forgotten; one that throws is logged and the rest run.
template <typename... Arguments>
class Event {
public:
    using Handler = std::function<void(const Arguments&...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Ends once `owner` is destroyed.
    SubscriptionId Subscribe(Object& owner, Handler handler) {
        return Add(owner.WeakFromThis(), true, std::move(handler));
    }
    /// Ends once the last `shared_ptr` of `token` goes.
    SubscriptionId Subscribe(std::weak_ptr<const void> token, Handler handler) {
        return Add(std::move(token), false, std::move(handler));
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto& entry : _entries)
            if (entry->id == id)
                entry->removed = true;
        Prune();
    }
    void Clear() {
        for (auto& entry : _entries)
            entry->removed = true;
        _entries.clear();
    }

    void Raise(const Arguments&... arguments) {
        // The snapshot's room is kept for the next raise, one for each raise that runs inside a handler of another,
        // so that raising allocates nothing once the lists have grown.
        const std::size_t depth = _raising++;
        if (_snapshots.size() <= depth)
            _snapshots.resize(depth + 1);
        _snapshots[depth].assign(_entries.begin(), _entries.end());
        const ScopeGuard done([this, depth] {
            // Lets the handlers go, and what they hold, until the next raise.
            _snapshots[depth].clear();
            --_raising;
        });
        // By index: a raise inside a handler may move the snapshots, though never this one's entries.
        for (std::size_t i = 0; i < _snapshots[depth].size(); ++i) {
            Entry& entry = *_snapshots[depth][i];
            if (entry.removed)
                continue;
            // The owner stays in memory for the call, even if the handler lets it go.
            auto owner = entry.owner.lock();
            if (!owner || (entry.ownerIsObject && !static_cast<const Object*>(owner.get())->IsPresent())) {
                entry.removed = true;
                continue;
            }
            CallLogged("An event handler", [&] { entry.handler(arguments...); });
        }
        Prune();
    }

    /// Subscriptions whose owner is still there.
    std::size_t Count() const {
        std::size_t count = 0;
        for (auto& entry : _entries)
            if (!entry->removed && IsOwned(*entry))
                ++count;
        return count;
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        std::weak_ptr<const void> owner;
        bool ownerIsObject = false;
        bool removed = false;
        Handler handler;
    };

    SubscriptionId Add(std::weak_ptr<const void> owner, bool ownerIsObject, Handler handler) {
        Prune();
        auto entry =
            std::make_shared<Entry>(Entry{_nextId++, std::move(owner), ownerIsObject, false, std::move(handler)});
        _entries.push_back(entry);
        return entry->id;
    }
    static bool IsOwned(const Entry& entry) {
        auto owner = entry.owner.lock();
        return owner && (!entry.ownerIsObject || static_cast<const Object*>(owner.get())->IsPresent());
    }
    void Prune() {
        std::erase_if(_entries, [](const auto& entry) { return entry->removed || !IsOwned(*entry); });
    }

    SubscriptionId _nextId = 1;
    std::vector<std::shared_ptr<Entry>> _entries;
    std::vector<std::vector<std::shared_ptr<Entry>>> _snapshots;
    std::size_t _raising = 0;
};

} // namespace engine
