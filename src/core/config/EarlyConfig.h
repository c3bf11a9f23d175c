#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/net/Http.h"

namespace engine {
class HttpClient;
} // namespace engine

namespace zuviva {

/// The configuration's download started with the process, before the controllers that read it exist, so that its
/// round trip runs while the window, its drawing context and the first frames are made rather than after them.
namespace EarlyConfig {

/// The address of the configuration at `baseUrl` for the app's `versionCode`, unique to this moment.
std::string Url(std::string_view baseUrl, int versionCode);

/// Sends the request. One download waits at a time: a second start cancels the first.
void Start(engine::HttpClient& http, std::string baseUrl, int versionCode);

/// The reply of the download started for `baseUrl` and `versionCode`, once. None when no download was started for
/// them: one started for another address or version is cancelled, since the run asks afresh for its own.
std::optional<engine::Task<engine::HttpResponse>> Take(std::string_view baseUrl, int versionCode);

} // namespace EarlyConfig

} // namespace zuviva
