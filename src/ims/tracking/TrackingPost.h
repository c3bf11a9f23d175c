#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <string>

namespace zuviva {

/// The one post of impression and click tracking: {"d": Base64(gzip(data))} with a JSON type and no caching. It is
/// sent at once, never retried, and only its status code is logged; nothing it meets reaches the caller.
/// Stopping the token ends the request too.
engine::Task<> PostTracking(std::string url, std::string trackingData, engine::CancellationToken token = {});

/// The envelope that `PostTracking` sends for the data.
std::string TrackingBody(const std::string& trackingData);

} // namespace zuviva
