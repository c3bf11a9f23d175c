#pragma once

#include "comms/transport/Client.h"
#include "comms/transport/ClientSocket.h"

namespace zuviva {

/// The game server connection over TCP, framed by a two-byte length. Its owner calls `Poll` once a frame, which
/// raises what the workers have seen since.
class TCPClient final : public ClientSocket {
public:
    /// The most a received frame may announce.
    static constexpr std::int64_t MaxMessageSize = 65536;

    TCPClient();

    void Connect(const std::string& host, int port) override;
    /// Raises `onBeginDisconnect` at once; `onDisconnected` follows at the next `Poll` when a connection was there.
    void Disconnect() override;
    /// Encodes and queues one message. A message sent while disconnected is reported and lost.
    void Send(const MMessage& message) override;
    bool IsConnected() const override;

    /// Raises the events of every frame and state change since the last call, in order. A frame that does not
    /// decode, or a listener that throws, is reported and the rest still come.
    void Poll() override;

private:
    Client _client;
};

} // namespace zuviva
