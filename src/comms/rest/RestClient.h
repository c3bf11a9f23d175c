#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "comms/rest/RestCore.h"

namespace zuviva {

/// The app's REST client: posts JSON commands to the maker's services and answers through reply callbacks.
class RestClient final : public engine::Object {
public:
    static constexpr int SLOW_CONN_THRESHOLD_SEC = 5;
    static constexpr int CONN_TIMEOUT_SEC = 30;

    RestClient();

    /// The address that `Start` puts in use.
    std::string baseUrl;
    void Start();

    /// Posts one command. A non-empty `url` replaces the address in use for this and every later request.
    void SendRequest(std::string command, const engine::Json& requestData, ResponseDelegate respDelegate,
                     bool signRequest = true, std::string commandPrefix = {}, QueryParams urlParams = {},
                     std::string url = {});
    /// Sends the latest request again as a retry, with a fresh signature; the store resends a purchase so.
    void SendRequestAgain();
    /// Ends the latest request; its callback is not called.
    void CancelSendRequest() { _core->CancelSendRequest(); }
    std::string CreateSignature(std::string_view requestJson, std::int64_t timeStamp) const;

    const std::string& LoginToken() const { return _core->loginToken; }
    void SetLoginToken(std::string token);
    double LastCommunication() const { return _core->LastCommunication(); }
    /// The key's bytes, read as ASCII text.
    void SetDp(std::span<const std::uint8_t> key);
    const std::string& APIServerUrl() const { return _core->url; }
    /// The body text of the latest request, or none.
    std::optional<std::string> LastSentRequestData() const;

    /// The callbacks, the ignore sets and the time limits.
    RestCore& Core() { return *_core; }

private:
    std::shared_ptr<RestCore> _core;
    std::optional<RestCall> _last;
};

/// The owner of the app's REST client: the first one made serves the whole app.
class CommManager : public engine::Object {
public:
    static std::shared_ptr<CommManager> Instance() { return _instance.lock(); }

    RestClient& GetRestClient() { return *_client; }
    const std::string& LoginToken() const { return _client->LoginToken(); }
    std::string CreateSignature(std::string_view requestJson, std::int64_t timeStamp) const {
        return _client->CreateSignature(requestJson, timeStamp);
    }

protected:
    /// The signing key is a setting of the owner, never part of the code.
    explicit CommManager(std::string dp) : _dp(std::move(dp)) {}
    void OnCreated() override;

private:
    static inline std::weak_ptr<CommManager> _instance;
    std::string _dp;
    std::shared_ptr<RestClient> _client;
};

} // namespace zuviva
