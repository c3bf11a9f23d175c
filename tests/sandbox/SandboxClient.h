#pragma once

// A loopback client for the sandbox's tests, which writes and reads the wire as it is.

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>

#include <gtest/gtest.h>

#include "sandbox/Sandbox.h"

namespace sandbox::testing_support {

using namespace std::chrono_literals;

// 17 items: device id, platform, version, social user, reserved, token, ip, campaign, bonus code, social flag,
// user agent, disconnection type, attribution id, advertising id, language, reserved, Apple id.
inline std::string LoginText(std::string_view device, std::string_view token = "", std::string_view bonus = "") {
    return fmt::format("L1{{{},2,1000000,{{}},{{}},{},,{{0,0,0,0,}},{},0,3,0,,ad-1,en,{{}},}}", device, token, bonus);
}

/// A plain loopback client that keeps the sandbox stepping while it waits, as the app's clock would.
class Client {
public:
    explicit Client(int port) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~Client() { ::close(_socket); }

    void Write(std::string_view bytes) {
        ASSERT_EQ(::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), bytes.size());
    }
    void Write(const Message& message) { Write(Frame(Encode(message))); }

    /// Steps the sandbox until `count` bytes are in, or the peer has closed, or about two seconds have passed.
    std::string Read(Sandbox& server, std::size_t count, int rounds = 200) {
        for (int round = 0; round < rounds && _received.size() < count && !_closed; ++round) {
            server.Poll(Now());
            pollfd ready{_socket, POLLIN, 0};
            if (::poll(&ready, 1, 10) <= 0)
                continue;
            char buffer[65536];
            const auto size = ::recv(_socket, buffer, sizeof buffer, 0);
            if (size <= 0)
                _closed = true;
            else
                _received.append(buffer, static_cast<std::size_t>(size));
        }
        const std::string taken = _received.substr(0, std::min(count, _received.size()));
        _received.erase(0, taken.size());
        return taken;
    }

    /// The text of the next frame whose code is not ignored, or empty when none comes.
    std::string ReadFrame(Sandbox& server) {
        for (;;) {
            const std::string length = Read(server, 2);
            if (length.size() < 2)
                return {};
            std::string text =
                Read(server, static_cast<unsigned char>(length[0]) << 8 | static_cast<unsigned char>(length[1]));
            if (!ignored.contains(text.substr(0, 2)))
                return text;
        }
    }

    /// Codes that the sandbox sends unasked and that most tests look past: the bonus data, the album list and the
    /// tables' pack rules after each login.
    std::set<std::string> ignored = {"B1", "A1", "A6", "D1", "D6", "Q2"};

    /// Steps the sandbox a few times and tells whether nothing but ignored frames arrived.
    bool Quiet(Sandbox& server) {
        _received.insert(0, Read(server, std::string::npos, 10));
        while (_received.size() >= 2) {
            const std::size_t length =
                static_cast<unsigned char>(_received[0]) << 8 | static_cast<unsigned char>(_received[1]);
            if (_received.size() < 2 + length || !ignored.contains(_received.substr(2, 2)))
                break;
            _received.erase(0, 2 + length);
        }
        return _received.empty();
    }

    /// Waits for the peer to close, keeping what arrives before it.
    bool Closed(Sandbox& server) {
        const std::size_t had = _received.size();
        _received.insert(0, Read(server, had + 1));
        return _closed;
    }

    static Sandbox::Millis Now() { return clock; }
    static inline Sandbox::Millis clock{1'800'000'000'000};

private:
    int _socket = -1;
    std::string _received;
    bool _closed = false;
};

struct HttpResult {
    int status = 0;
    std::string head;
    std::string body;
};

/// One HTTP/1.1 request written out by hand, so that the wire is checked as it is.
inline HttpResult Http(Sandbox& server, std::string request) {
    Client client(server.HttpPort());
    client.Write(request);
    client.Closed(server);
    const std::string reply = client.Read(server, 1 << 20);
    HttpResult result;
    const auto headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return result;
    result.head = reply.substr(0, headEnd);
    result.body = reply.substr(headEnd + 4);
    result.status = std::stoi(result.head.substr(9, 3));
    return result;
}

/// A REST call signed as the app signs it. `digest` replaces the right one when it is given.
inline HttpResult SignedPost(Sandbox& server, std::string_view command, std::string_view token, const std::string& body,
                             std::string_view digest = {}) {
    const std::int64_t utp = Client::Now().count();
    const std::string signature =
        digest.empty() ? RestDigest(body, server.GetSettings().signingKey, utp) : std::string(digest);
    return Http(server, fmt::format("POST /rest/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                    "Content-Type: application/json\r\nAuth-Token: {}\r\nutp: {}\r\n"
                                    "Digest: {}\r\nContent-Length: {}\r\n\r\n{}",
                                    command, token, utp, signature, body.size(), body));
}

/// The JSON of a signed call's reply; null when the reply is not JSON.
inline engine::Json Rest(Sandbox& server, std::string_view command, std::string_view token, const engine::Json& body) {
    return engine::Json::TryParse(SignedPost(server, command, token, body.Dump()).body).value_or(engine::Json());
}

} // namespace sandbox::testing_support
