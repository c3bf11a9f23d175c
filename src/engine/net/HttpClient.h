#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

/// Sends HTTP requests on a worker thread and hands each response back on the thread that calls `Poll`, the frame
/// loop's: `Service<HttpClient>()`. Time-outs run on the clock given to `Poll`, so a simulated clock governs them.
class HttpClient {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void(HttpResponse response)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The callback runs once, from `Poll`, unless the request is cancelled first.
    Id Send(HttpRequest request, Callback callback);
    /// The callback will not run. Unknown and finished ids are ignored.
    void Cancel(Id id);

    /// Delivers progress and finished responses, and ends requests whose time is up.
    void Poll(std::chrono::milliseconds now);
    /// Requests sent and not yet delivered or cancelled.
    std::size_t PendingCount() const;

    /// The local port of every request of every client that is still waiting for the end of its reply, 0 for one not
    /// yet connected; for a test that keeps the clients in step with a server in the same process. Reuses the
    /// caller's storage.
    static void ListUnanswered(std::vector<int>& ports);
    /// Blocks until every request on its way has its reply or its failure waiting for `Poll`, but those whose address
    /// `excused` names, or until `limit` of real time has passed; returns whether none is left. The worker wakes it
    /// as each request ends, so that a test whose server answers in the same process gets in step with it without
    /// any clock moving. `excused` is asked with the client's lock held, and must not call the client.
    bool AwaitReplies(std::chrono::milliseconds limit,
                      const std::function<bool(std::string_view url)>& excused = {}) const;

private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace engine
