#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comms/codec/Decoder.h"
#include "comms/codec/Encoder.h"

namespace zuviva {

/// The listeners of one connection event, raised on the main thread in the order they were added. Raising walks a
/// snapshot, so a listener may remove itself or others; one that throws keeps the later ones from seeing the event.
template <typename... Arguments>
class SocketEvent {
public:
    using Listener = std::function<void(Arguments...)>;

    int Add(Listener listener) {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void Remove(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Arguments... arguments) const {
        const auto snapshot = _listeners;
        for (const auto& [id, listener] : snapshot) {
            if (IsListening(id))
                listener(arguments...);
        }
    }
    bool IsListening(int id) const {
        return std::ranges::any_of(_listeners, [id](const auto& entry) { return entry.first == id; });
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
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
