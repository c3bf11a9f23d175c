#pragma once

#include <memory>

#include "dormant/connectors/Connector.h"

namespace zuviva {

class Client;

/// The older connector over the transport `Client`, framed by its two-byte header.
class SocketConnectorV2 final : public Connector {
public:
    static constexpr std::int64_t MaxMessageSize = 65536;

    SocketConnectorV2(std::string host, int port, std::shared_ptr<CommandsManager> commandsManager);
    ~SocketConnectorV2() override;

    void Connect(std::function<void(bool success)> callback) override;
    void Disconnect() override;
    void Send(const MMessage& message) override;
    bool IsConnected() const override;
    /// Takes the transport's events: the connection, frames for the command manager, the end.
    void OnUpdate() override;

private:
    std::unique_ptr<Client> m_client;
    bool m_reported = false;
};

} // namespace zuviva
