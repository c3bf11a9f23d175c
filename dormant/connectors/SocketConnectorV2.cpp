/*
 * Runs the connection through the transport `Client` and turns its queued events into calls on the
 * base class. `Connect` makes a fresh client, and `OnUpdate` drains its events: a connection
 * reports success, data goes to `Deliver`, and an end reports failure. `m_reported` keeps success
 * to one report per `Connect`.
 */
#include "dormant/connectors/SocketConnectorV2.h"

#include "common/framing/BigEndianHeader.h"
#include "comms/transport/Client.h"
#include "engine/log/Log.h"

namespace zuviva {

SocketConnectorV2::SocketConnectorV2(std::string host, int port, std::shared_ptr<CommandsManager> commandsManager)
    : Connector(std::move(host), port, std::move(commandsManager)) {}

SocketConnectorV2::~SocketConnectorV2() = default;

void SocketConnectorV2::Connect(std::function<void(bool success)> callback) {
    m_connect_callback = std::move(callback);
    m_reported = false;
    m_client = std::make_unique<Client>(std::make_shared<UShortHeader>(), MaxMessageSize);
    m_client->Connect(m_host, m_port);
}

void SocketConnectorV2::Disconnect() {
    // The client is kept, not destroyed, so `OnUpdate` can still take the events it has left.
    if (m_client)
        m_client->Disconnect();
}

void SocketConnectorV2::Send(const MMessage& message) {
    if (!m_client || !m_client->Send(m_encoder.Encode(message))) {
        // The transport says why: not connected, or too long for its frame.
        engine::LogError("Cannot send to socket: {} dropped", message.Code());
        return;
    }
    if (m_client_sent_done)
        m_client_sent_done();
}

bool SocketConnectorV2::IsConnected() const {
    return m_client && m_client->Connected();
}

void SocketConnectorV2::OnUpdate() {
    if (!m_client)
        return;
    Client::Message event;
    // All waiting events are taken in one update. `m_client` is read anew on each pass, so after a
    // callback calls `Connect` the loop goes on with the new client.
    while (m_client && m_client->GetNextMessage(event)) {
        switch (event.eventType) {
        case Client::EventType::Connected:
            engine::LogInfo("Socket connected to: {}", m_host);
            if (!m_reported) {
                m_reported = true;
                ReportConnect(true);
            }
            if (m_client_connected)
                m_client_connected();
            break;
        case Client::EventType::Data:
            Deliver(event.data);
            break;
        case Client::EventType::Disconnected:
            engine::LogInfo("Socket disconnected");
            // An end without a prior connection is how a failed attempt shows. After a success
            // this relies on `ReportConnect` calling the callback only once.
            m_reported = true;
            ReportConnect(false);
            break;
        case Client::EventType::Error:
            engine::LogError("Socket error: {}", event.data);
            break;
        }
    }
}

} // namespace zuviva
