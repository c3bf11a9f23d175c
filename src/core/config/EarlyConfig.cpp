/*
 * Holds at most one configuration request in flight, from Start until Take hands its task over or
 * a mismatch cancels it. The slot is a function-local static shared by both calls, and it is keyed
 * by base address and version code.
 */
#include "core/config/EarlyConfig.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Time.h"

#include <utility>

#include <fmt/format.h>

namespace zuviva::EarlyConfig {
namespace {

struct Waiting {
    engine::HttpClient* http = nullptr;
    std::string baseUrl;
    int versionCode = 0;
    engine::HttpClient::Id id = 0;
    engine::TaskCompletionSource<engine::HttpResponse> reply;
};

std::optional<Waiting>& Current() {
    static std::optional<Waiting> waiting;
    return waiting;
}

// Calls through the stored client, which must therefore outlive a waiting request.
void Cancel(std::optional<Waiting>& waiting) {
    if (waiting)
        waiting->http->Cancel(waiting->id);
    waiting.reset();
}

} // namespace

std::string Url(std::string_view baseUrl, int versionCode) {
    return fmt::format("{}config.xml?ver={}&t={}", baseUrl, versionCode, engine::Time::UtcSeconds() * 1000);
}

void Start(engine::HttpClient& http, std::string baseUrl, int versionCode) {
    auto& waiting = Current();
    Cancel(waiting);
    engine::TaskCompletionSource<engine::HttpResponse> reply;
    // The callback owns a copy of `reply` and never touches the slot, which Take may have emptied
    // before the response arrives.
    const auto id = http.Send(engine::HttpRequest::Get(Url(baseUrl, versionCode)),
                              [reply](engine::HttpResponse response) mutable { reply.SetResult(std::move(response)); });
    waiting =
        Waiting{.http = &http, .baseUrl = std::move(baseUrl), .versionCode = versionCode, .id = id, .reply = reply};
}

std::optional<engine::Task<engine::HttpResponse>> Take(std::string_view baseUrl, int versionCode) {
    auto& waiting = Current();
    if (!waiting)
        return std::nullopt;
    if (waiting->baseUrl != baseUrl || waiting->versionCode != versionCode) {
        Cancel(waiting);
        return std::nullopt;
    }
    auto task = waiting->reply.GetTask();
    // Empties the slot without cancelling, since the request must go on to complete the task just
    // taken.
    waiting.reset();
    return task;
}

} // namespace zuviva::EarlyConfig
