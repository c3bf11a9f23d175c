/*
 * Carries length-prefixed text frames over a TCP stream that moves on only when `OnUpdate` polls
 * it. `Connect` opens the stream, and later updates report the outcome and pass what arrived to
 * `Receive`, which cuts it into frames for `Deliver`. Bytes of an unfinished frame wait in
 * `m_state` from one update to the next.
 */
#include "dormant/connectors/SocketConnector.h"

#include "engine/log/Log.h"
#include "engine/net/TcpStream.h"

namespace zuviva {

SocketConnector::SocketConnector(std::string host, int port, std::shared_ptr<CommandsManager> commandsManager)
    : Connector(std::move(host), port, std::move(commandsManager)) {}

SocketConnector::~SocketConnector() = default;

void SocketConnector::Connect(std::function<void(bool success)> callback) {
    m_connect_callback = std::move(callback);
    m_retried = false;
    m_reported = false;
    // Bytes left from an earlier connection would be taken for the start of the new one's first
    // frame. `m_addressFamily` is kept on purpose, so a reconnect starts with the family that
    // worked.
    m_state = {};
    Open(m_addressFamily.value_or(engine::TcpStream::Family::IPv4));
}

void SocketConnector::Open(engine::TcpStream::Family family) {
    engine::LogInfo("Connecting to {}:{}...", m_host, m_port);
    m_attemptFamily = family;
    m_client = std::make_unique<engine::TcpStream>(
        m_host, m_port,
        engine::TcpStream::Options{
            .family = family, .sendTimeout = SOCKET_TIMEOUT, .receiveTimeout = SOCKET_TIMEOUT, .ownerOnLoop = true});
}

void SocketConnector::Disconnect() {
    if (m_client)
        m_client->Close();
    m_client.reset();
    engine::LogInfo("Socket disconnected");
}

void SocketConnector::Send(const MMessage& message) {
    const std::string text = m_encoder.Encode(message);
    // The length field keeps only 16 bits: a longer frame would be cut short on the wire and garble the rest.
    if (text.size() > 0xFFFF) {
        engine::LogError("Cannot send to socket: {} is {} bytes, longer than a frame", message.Code(), text.size());
        return;
    }
    if (!m_client || !m_client->Send(ByteUtils::AddLength(text))) {
        engine::LogError("Cannot send to socket: not connected, {} dropped", message.Code());
        return;
    }
    if (m_client_sent_done)
        m_client_sent_done();
}

bool SocketConnector::IsConnected() const {
    return m_client && m_client->GetState() == engine::TcpStream::State::Open;
}

void SocketConnector::OnUpdate() {
    if (!m_client)
        return;
    m_client->Poll();
    // `m_reported` limits this to once per `Connect`. Remembering the family here also rules out
    // the IPv6 retry for later attempts.
    if (!m_reported && m_client->HasConnected()) {
        m_reported = true;
        m_addressFamily = m_attemptFamily;
        engine::LogInfo("Connect Complete CallBack");
        engine::LogInfo("Socket connected to: {}", m_client->RemoteEndPoint());
        ReportConnect(true);
        if (m_client_connected)
            m_client_connected();
    }
    // Reading comes before the check for a closed stream, so frames that arrived just ahead of the
    // end are delivered before the stream is dropped.
    if (m_client->HasConnected())
        Receive();
    // `m_client` is tested again because a handler run by `Receive` may have called `Disconnect`.
    if (m_client && m_client->GetState() == engine::TcpStream::State::Closed) {
        const std::string error = m_client->Error();
        if (m_reported) {
            if (!error.empty())
                engine::LogError("Cannot complete socket receive: {}", error);
            m_client.reset();
            engine::LogInfo("Socket disconnected");
            return;
        }
        engine::LogInfo("Connect Complete CallBack");
        // Nothing is reported yet: the callback waits for the outcome of the second attempt.
        if (!m_addressFamily && !m_retried) {
            m_retried = true;
            engine::LogInfo("Trying to connect to IpV6 network...");
            Open(engine::TcpStream::Family::IPv6);
            return;
        }
        engine::LogError("Cannot connect socket: {}", error);
        // The stream goes before the callback runs, so a callback that calls `Connect` again does
        // not lose its new stream here.
        m_client.reset();
        ReportConnect(false);
    }
}

void SocketConnector::Receive() {
    // The stream hands over what has arrived; it is taken in pieces of the buffer's size, as a socket read gives them.
    const std::string arrived = m_client->Receive();
    for (std::size_t start = 0; start < arrived.size(); start += StateObject::BUFFER_SIZE) {
        m_state.buffer = arrived.substr(start, StateObject::BUFFER_SIZE);
        m_state.m_data_stream.data += m_state.buffer;
        ByteStream& stream = m_state.m_data_stream;
        // The length is read only once its two bytes and at least one more are there.
        while (stream.Remaining() >= 3) {
            m_state.length = ByteUtils::ReadLength(stream);
            m_state.lengthFieldEndPos = stream.position;
            // The frame is incomplete, so the position goes back before the length, to be read
            // again with more data. A 2000-byte frame takes 2002 bytes: the first piece of 1024
            // leaves 1022 after the length and waits, and the next 978 complete it.
            if (stream.Remaining() < m_state.length) {
                stream.position -= MSG_LEN_LENGTH;
                break;
            }
            const std::string frame = stream.data.substr(stream.position, m_state.length);
            stream.position += m_state.length;
            Deliver(frame);
            // A handler may have disconnected, which ends the reading and drops the rest of what
            // arrived.
            if (!m_client)
                return;
        }
        // Only consumed bytes are erased, so a partial frame moves to the front.
        stream.data.erase(0, stream.position);
        stream.position = 0;
    }
}

} // namespace zuviva
