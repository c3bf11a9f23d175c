/*
 * Steps through a server list and makes the TCP client.
 */
#include "comms/connection/ClientSelector.h"

#include <stdexcept>

#include "comms/transport/TCPClient.h"

namespace zuviva {

ClientSelector::ClientSelector(std::vector<ServerInfo> servers, ClientSocket::SocketProtocol protocol)
    : _servers(std::move(servers)), _protocol(protocol) {
    if (_servers.empty())
        throw std::out_of_range("The server list is empty");
}

void ClientSelector::NextServer() {
    // Wraps round: with three servers the index runs 0, 1, 2, 0. The constructor's check keeps the
    // divisor above zero.
    _currentServer = (_currentServer + 1) % _servers.size();
}

std::shared_ptr<ClientSocket> ClientSelector::CreateClient() const {
    return std::make_shared<TCPClient>();
}

} // namespace zuviva
