#pragma once

#include <memory>
#include <optional>

#include "dormant/connectors/ByteUtils.h"
#include "dormant/connectors/Connector.h"
#include "engine/net/TcpStream.h"

namespace zuviva {

/// The receive state of a `SocketConnector`: what has arrived and not yet been cut into frames.
struct StateObject {
    static constexpr std::size_t BUFFER_SIZE = 1024;

    std::string buffer;
    ByteStream m_data_stream;
    std::uint16_t length = 0;
    std::size_t lengthFieldEndPos = 0;

    std::uint16_t MsgLength() const { return length; }
    std::size_t LengthFieldEndPos() const { return lengthFieldEndPos; }
};

/// The older connector over a plain socket, cutting frames of a two-byte length itself. It connects over IPv4 until a
/// connection has come up over one family, which it then keeps; a first attempt that fails before then is tried once
/// more over IPv6 before failure is reported.
class SocketConnector final : public Connector {
public:
    static constexpr std::size_t MSG_LEN_LENGTH = 2;
    /// How long a send or a receive of the socket may block.
    static constexpr std::chrono::milliseconds SOCKET_TIMEOUT{3000};

    SocketConnector(std::string host, int port, std::shared_ptr<CommandsManager> commandsManager);
    ~SocketConnector() override;

    void Connect(std::function<void(bool success)> callback) override;
    void Disconnect() override;
    /// A message that does not fit a frame of a two-byte length is refused with an error.
    void Send(const MMessage& message) override;
    bool IsConnected() const override;
    /// Goes on connecting, reads in pieces of at most `BUFFER_SIZE` bytes and hands over every whole frame.
    void OnUpdate() override;

private:
    void Open(engine::TcpStream::Family family);
    void Receive();

    std::unique_ptr<engine::TcpStream> m_client;
    /// The family of the last connection that came up; until one has, a failed attempt is retried once.
    std::optional<engine::TcpStream::Family> m_addressFamily;
    engine::TcpStream::Family m_attemptFamily = engine::TcpStream::Family::IPv4;
    bool m_retried = false;
    bool m_reported = false;
    StateObject m_state;
};

} // namespace zuviva
