#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comms/codec/Decoder.h"
#include "comms/codec/Encoder.h"
#include "engine/async/ScopeGuard.h"

namespace zuviva {

/// The listeners of one connection event, raised on the main thread in the order they were added. Raising walks a
/// snapshot, so a listener may remove itself or others; one that throws keeps the later ones from seeing the event.
template <typename... Arguments>
class SocketEvent {
public:
    using Listener = std::function<void(Arguments...)>;

    int Add(Listener listener) {
        _listeners.push_back(std::make_shared<Entry>(Entry{++_lastId, std::move(listener)}));
        return _lastId;
    }
    void Remove(int id) {
        // Marked as well, for the snapshot of a raise under way.
        for (const auto& entry : _listeners)
            if (entry->id == id)
                entry->removed = true;
        std::erase_if(_listeners, [](const auto& entry) { return entry->removed; });
    }
    void Raise(Arguments... arguments) const {
        // Every message of the server comes through here: the snapshot's room is kept for the next raise, one for
        // each raise that a listener starts in its turn, so that raising allocates nothing once warm.
        const std::size_t depth = _raising++;
        if (_snapshots.size() <= depth)
            _snapshots.resize(depth + 1);
        _snapshots[depth].assign(_listeners.begin(), _listeners.end());
        const engine::ScopeGuard done([this, depth] {
            _snapshots[depth].clear();
            --_raising;
        });
        // By index: a raise inside a listener may move the snapshots, though never this one's entries.
        for (std::size_t i = 0; i < _snapshots[depth].size(); ++i) {
            const Entry& entry = *_snapshots[depth][i];
            if (!entry.removed)
                entry.listener(arguments...);
        }
    }
    bool IsListening(int id) const {
        return std::ranges::any_of(_listeners, [id](const auto& entry) { return entry->id == id; });
    }

private:
    struct Entry {
        int id = 0;
        Listener listener;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>> _listeners;
    mutable std::vector<std::vector<std::shared_ptr<Entry>>> _snapshots;
    mutable std::size_t _raising = 0;
    int _lastId = 0;
};

/// The contract of a connection to the game server. Every event is raised on the main thread.
class ClientSocket {
public:
    enum class SocketProtocol { Tcp = 0, Websocket = 1 };

    virtual ~ClientSocket() = default;

    virtual void Connect(const std::string& host, int port) = 0;
    virtual void Disconnect() = 0;
    virtual void Send(const MMessage& message) = 0;
    virtual bool IsConnected() const = 0;
    /// Raises what happened since the last call; the owner calls it once a frame.
    virtual void Poll() {}

    SocketEvent<> onConnected;
    SocketEvent<> onDisconnected;
    /// Raised inside `Disconnect`, before the `onDisconnected` of the next frame.
    SocketEvent<> onBeginDisconnect;
    SocketEvent<const MMessage&> onReceive;
    SocketEvent<const std::string&> onError;

protected:
    Encoder _encoder;
    Decoder _decoder;
};

} // namespace zuviva
