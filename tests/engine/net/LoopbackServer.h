/*
 * Plays the server's end of a TCP connection with plain POSIX sockets. The constructor already
 * listens, so a client can connect before the test calls Accept; Write, Read and ClientClosed work
 * on the connection that Accept stored and need it to have succeeded. Waits go through poll, which
 * bounds them in time.
 */
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

/// A one-client TCP server on loopback, driven step by step from a test.
class LoopbackServer {
public:
    LoopbackServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Port 0 lets the system pick a free port, which getsockname then reads back.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 4) != 0)
            throw std::runtime_error("No loopback port");
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        CloseClient();
        ::close(_listener);
    }

    int Port() const { return _port; }

    bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
        pollfd entry{.fd = _listener, .events = POLLIN};
        if (::poll(&entry, 1, static_cast<int>(timeout.count())) != 1)
            return false;
        _client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return _client >= 0;
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a
            // SIGPIPE that would end the test program. A send may take only part of the bytes,
            // hence the loop.
            const auto sent = ::send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                throw std::runtime_error("The client went away");
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    /// Reads until `count` bytes have come or the time is up; an early close gives what came.
    std::string Read(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd entry{.fd = _client, .events = POLLIN};
            // Short waits let the loop look at the deadline again, so a silent client overruns it
            // by about 50 ms at most.
            if (::poll(&entry, 1, 50) != 1)
                continue;
            char buffer[4096];
            // Never takes more than is still asked for; later bytes stay in the socket for the
            // next Read.
            const auto received = ::recv(_client, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
            if (received <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(received));
        }
        return bytes;
    }

    /// True when the client has closed its end.
    bool ClientClosed(std::chrono::milliseconds timeout = std::chrono::seconds{5}) {
        pollfd entry{.fd = _client, .events = POLLIN};
        char byte = 0;
        // A recv of 0 bytes means the peer closed. Unread data makes this false and loses one
        // byte, so read what is expected first.
        return ::poll(&entry, 1, static_cast<int>(timeout.count())) == 1 && ::recv(_client, &byte, 1, 0) == 0;
    }

    void CloseClient() {
        if (_client >= 0)
            ::close(_client);
        // Marks that no client is left, so a repeated call, such as the destructor's, closes
        // nothing.
        _client = -1;
    }

    /// Stops listening, so that a later connect to the port is refused.
    void StopListening() {
        ::close(_listener);
        // The old number could be given to another descriptor, which the destructor would then
        // close.
        _listener = -1;
    }

private:
    int _listener = -1;
    int _client = -1;
    int _port = 0;
};

} // namespace engine
