#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/net/Http.h"

namespace engine {
class FrameLoop;
}

namespace zuviva {

/// A request that ended in a network or HTTP error, as a failure of the task that awaited it.
class WebRequestFailed : public std::runtime_error {
public:
    explicit WebRequestFailed(engine::HttpResponse response);
    const engine::HttpResponse& Response() const { return _response; }

private:
    engine::HttpResponse _response;
};

/// Download progress from 0 to 1; 0 while the size is unknown.
using ProgressCallback = std::function<void(float progress)>;

/// Sends a request through the engine's HTTP client. The task ends with the response whatever its result; a
/// cancelled token withdraws the request and cancels the task.
engine::Task<engine::HttpResponse> SendWebRequest(engine::HttpRequest request, engine::CancellationToken token = {},
                                                  ProgressCallback onProgress = {});

} // namespace zuviva
