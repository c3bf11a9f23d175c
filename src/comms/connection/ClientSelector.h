#pragma once

#include <memory>
#include <vector>

#include "comms/connection/CommsModel.h"
#include "comms/transport/ClientSocket.h"

namespace zuviva {

/// Walks the configured server list, one server after another and round again.
class ClientSelector {
public:
    /// An empty list throws std::out_of_range.
    ClientSelector(std::vector<ServerInfo> servers, ClientSocket::SocketProtocol protocol);

    void NextServer();
    const ServerInfo& Current() const { return _servers[_currentServer]; }
    const std::string& Host() const { return Current().host; }
    int Port() const { return Current().port; }
    ClientSocket::SocketProtocol Protocol() const { return _protocol; }
    /// The game server speaks plain TCP, whatever the settings name.
    std::shared_ptr<ClientSocket> CreateClient() const;

private:
    std::vector<ServerInfo> _servers;
    std::size_t _currentServer = 0;
    ClientSocket::SocketProtocol _protocol;
};

} // namespace zuviva
