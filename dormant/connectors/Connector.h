#pragma once

#include <functional>
#include <memory>
#include <string>

#include "comms/codec/Decoder.h"
#include "comms/codec/Encoder.h"
#include "comms/dispatch/CommandsManager.h"

namespace zuviva {

/// The older connections to the game server, each feeding its own command manager directly. Nothing in the app
/// makes one: the game connection is `TCPClient`. The owner calls `OnUpdate` once a frame.
class Connector {
public:
    Connector(std::string host, int port, std::shared_ptr<CommandsManager> commandsManager)
        : m_host(host), m_org_host(std::move(host)), m_port(port), m_commands_manager(std::move(commandsManager)) {}
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;
    virtual ~Connector() = default;

    /// `callback` learns once whether the connection came up.
    virtual void Connect(std::function<void(bool success)> callback) = 0;
    virtual void Disconnect() = 0;
    virtual void Send(const MMessage& message) = 0;
    virtual bool IsConnected() const = 0;
    virtual void OnUpdate() {}

    /// The host given at creation for true, else "XXX".
    void ModifyHostName(bool flag) { m_host = flag ? m_org_host : "XXX"; }
    const std::string& Host() const { return m_host; }

    std::function<void()>& Client_connected() { return m_client_connected; }
    std::function<void()>& Client_sent_done() { return m_client_sent_done; }

    /// Logs every frame as it arrives.
    bool showRawMessage = false;

protected:
    /// Decodes a frame and hands it to the command manager. A frame that does not decode, or whose handler throws, is
    /// logged and dropped.
    void Deliver(std::string_view frame);
    /// Calls the connect callback once.
    void ReportConnect(bool success);

    std::function<void()> m_client_connected;
    std::function<void()> m_client_sent_done;
    std::function<void(bool)> m_connect_callback;
    std::string m_host;
    std::string m_org_host;
    int m_port = 0;
    std::shared_ptr<CommandsManager> m_commands_manager;
    Encoder m_encoder{'{', '}', ','};
    Decoder m_decoder{'{', '}', ','};
};

} // namespace zuviva
