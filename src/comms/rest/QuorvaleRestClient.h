#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comms/rest/RestCore.h"

namespace zuviva {

/// The feature framework's REST client: the same conversation as the app's, with sends that are awaited, time
/// limits that can be short per command, and a login token that all its instances share.
class QuorvaleRestClient {
public:
    QuorvaleRestClient(std::string baseUrl, std::string dp);

    /// Awaits the end of one command; no response when the send is blocked, cancelled or timed out, which callers
    /// treat as a failure. `customLoginToken` replaces the shared token for this request and its retry.
    engine::Task<std::optional<RestResponse>>
    SendRequest(std::string command, std::optional<engine::Json> requestData = {}, ResponseDelegate respDelegate = {},
                bool signRequest = false, std::string commandPrefix = {}, QueryParams urlParams = {},
                engine::CancellationToken cancellationToken = {}, std::optional<std::string> customLoginToken = {});
    void CancelSendRequest() { _core->CancelSendRequest(); }
    void TimeoutSendRequest() { _core->TimeoutSendRequest(); }

    static void SetLoginToken(std::string token) { SharedLoginToken() = std::move(token); }
    static std::optional<std::string> LoginToken() { return SharedLoginToken(); }
    /// First attempts are refused until a new token is set.
    static void InvalidateLoginToken() { SharedLoginToken() = RestCore::INVALID_LOGIN_TOKEN; }

    void SetURL(std::string baseUrl) { _core->url = std::move(baseUrl); }
    const std::string& URL() const { return _core->url; }
    void SetDp(std::string dp) { _core->dp = std::move(dp); }
    void SetTimeout(int seconds) { _core->connTimeoutSec = seconds; }
    void SetShortTimeout(int seconds) { _core->shortConnTimeoutSec = seconds; }
    void SetSlowConnectionThreshold(int seconds) { _core->slowConnThresholdSec = seconds; }

    /// The callbacks and the command sets.
    RestCore& Core() { return *_core; }

private:
    static std::optional<std::string>& SharedLoginToken() {
        static std::optional<std::string> token;
        return token;
    }

    std::shared_ptr<RestCore> _core;
};

} // namespace zuviva
