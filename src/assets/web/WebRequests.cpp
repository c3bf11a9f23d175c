/*
 * Turns the HTTP client's callback interface into a task. One completion source is shared by the
 * response callback, which completes the task, and the token's callback, which cancels it.
 */
#include "assets/web/WebRequests.h"

#include "engine/async/FrameLoop.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/time/Time.h"

namespace zuviva {

// The base class is initialised before `_response`, so the error text is read before the response
// is moved away.
WebRequestFailed::WebRequestFailed(engine::HttpResponse response)
    : std::runtime_error(response.error.empty() ? "The request failed" : response.error),
      _response(std::move(response)) {}

engine::Task<engine::HttpResponse> SendWebRequest(engine::HttpRequest request, engine::CancellationToken token,
                                                  ProgressCallback onProgress) {
    engine::TaskCompletionSource<engine::HttpResponse> source;
    // A token cancelled beforehand gives a cancelled task, and nothing is sent.
    if (token.IsCanceled()) {
        source.SetCanceled();
        return source.GetTask();
    }
    if (onProgress) {
        request.onProgress = [onProgress](std::size_t received, std::size_t total) {
            // 50 of 200 bytes give 0.25; the test for a zero total avoids dividing by zero.
            onProgress(total == 0 ? 0.0F : static_cast<float>(received) / static_cast<float>(total));
        };
    }
    auto& client = engine::Service<engine::HttpClient>();
    // The registration lives in the response callback, so it goes when the client lets the callback go.
    auto registration = std::make_shared<engine::CancellationRegistration>();
    const auto id = client.Send(std::move(request), [source, registration](engine::HttpResponse response) mutable {
        // Drops the registration first, so a later cancellation of the token does not reach a
        // finished request.
        registration->Reset();
        source.SetResult(std::move(response));
    });
    // Registration has to follow Send, because the cancel callback needs the request's id.
    if (token.CanBeCanceled()) {
        *registration = token.Register([source, id]() mutable {
            engine::Service<engine::HttpClient>().Cancel(id);
            source.SetCanceled();
        });
    }
    return source.GetTask();
}

} // namespace zuviva
