#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

#include "engine/net/HttpClient.h"

namespace engine {

/// An HTTP server on loopback for a test. The test sets its routes on `routes` and starts it; it answers from a
/// thread of its own until it is stopped or goes.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer() { Stop(); }

    /// Binds a free port, which takes connections from then on.
    void Start() {
        _port = routes.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] {
            routes.listen_after_bind();
            _ended = true;
        });
        // `stop` does nothing to a server whose loop has not begun, which would leave its thread in `accept` for good.
        while (!routes.is_running() && !_ended)
            std::this_thread::yield();
    }
    void Stop() {
        if (!_thread.joinable())
            return;
        routes.stop();
        _thread.join();
    }

    int Port() const { return _port; }
    std::string Url(std::string_view path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }

    httplib::Server routes;

private:
    std::thread _thread;
    std::atomic<bool> _ended = false;
    int _port = 0;
};

/// Hands the client's replies to their callbacks, with its clock standing at `now`, until `done` holds: it waits for
/// each reply as the client reports it, never for a set time. False once nothing is on its way and `done` still
/// fails, or when a reply has not come after ten seconds, which only a server that stopped answering explains.
inline bool PollUntil(HttpClient& client, std::chrono::milliseconds now, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (client.PendingCount() == 0 || !client.AwaitReplies(std::max(left, std::chrono::milliseconds{0})))
            return done();
        client.Poll(now);
    }
    return true;
}

} // namespace engine
