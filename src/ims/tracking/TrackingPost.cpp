/*
 * Wraps tracking data in a compressed JSON envelope, posts it and waits for the reply. The HTTP
 * client's callback is bridged to the coroutine through a completion source, which either the
 * response or the token settles.
 */
#include "ims/tracking/TrackingPost.h"

#include "common/data/GZipCompressor.h"
#include "core/log/AppLog.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"

#include <fmt/format.h>

namespace zuviva {

std::string TrackingBody(const std::string& trackingData) {
    return engine::Json::Object({{"d", GZipCompressor::CompressString(trackingData)}}).Dump();
}

engine::Task<> PostTracking(std::string url, std::string trackingData, engine::CancellationToken token) {
    try {
        engine::HttpRequest request = engine::HttpRequest::Post(url, TrackingBody(trackingData));
        request.headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-cache"}};
        engine::TaskCompletionSource<engine::HttpResponse> done;
        auto& http = engine::Service<engine::HttpClient>();
        const auto id = http.Send(
            std::move(request), [done](engine::HttpResponse response) mutable { done.SetResult(std::move(response)); });
        // Registered after the send because cancelling needs the request's id. Settling the source
        // as cancelled wakes the await below, which would otherwise wait for a response.
        auto registration = token.Register([done, id]() mutable {
            engine::Service<engine::HttpClient>().Cancel(id);
            done.SetCanceled();
        });
        const auto response = co_await done.GetTask();
        AppLog::Report(fmt::format("Tracking data sent, Data: {}, Response code: {}", trackingData, response.status));
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on to whoever awaits the task; other standard exceptions end in
        // the log below.
        throw;
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("Tracking data not sent: {}, Data: {}", error.what(), trackingData));
    }
}

} // namespace zuviva
