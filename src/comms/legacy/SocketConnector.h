#pragma once

#include <memory>
#include <optional>

#include "comms/legacy/ByteUtils.h"
#include "comms/legacy/Connector.h"

namespace engine {
class TcpStream;
}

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

/// The older connector over a plain socket, cutting frames of a two-byte length itself. A first attempt that fails
/// is tried once more before failure is reported.
class SocketConnector final : public Connector {
public:
    static constexpr std::size_t MSG_LEN_LENGTH = 2;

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
    void Open();
    void Receive();

    std::unique_ptr<engine::TcpStream> m_client;
    /// Set once a connection has come up; until then a failed attempt is retried once.
    std::optional<bool> m_addressFamily;
    bool m_retried = false;
    bool m_reported = false;
    StateObject m_state;
};

} // namespace zuviva
