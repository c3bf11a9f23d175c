#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "common/data/HttpUtils.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"

namespace zuviva {

/// What a REST send ends with: whether the server said yes, and the reply's node for the command when there was
/// one. A send that is blocked, cancelled or timed out ends with no response at all.
struct RestResponse {
    std::optional<bool> success;
    engine::Json node;

    bool Success() const { return success.value_or(false); }
};

/// A caller's reply callback: whether the server said yes, and the reply's node (null when none came).
using ResponseDelegate = std::function<void(bool success, const engine::Json& responseData)>;

/// One command to post.
struct RestCall {
    std::string command;
    /// Goes between the base address and the command.
    std::string commandPrefix;
    /// The JSON text that is sent, signed and resent on a retry.
    std::string body;
    QueryParams urlParams;
    bool signRequest = false;
    ResponseDelegate callback;
    /// Replaces the client's login token for this request and its retry.
    std::optional<std::string> loginToken;
    engine::CancellationToken cancellation;
    /// A reply that calls the request a duplicate (802, 10101) ends it without a callback, unless this is set: then
    /// the callback gets (false, null), as for a reply that tells nothing, so that a caller who waits can end.
    bool answerDuplicates = false;
};

/// The REST conversation that every client of the app's maker services follows: the address, the headers, the
/// signature, gzip replies, the reply envelope with its status and error number, one automatic retry with a fresh
/// signature after a network or HTTP failure, the special error numbers and the slow-connection check. Each request
/// keeps its own body, retry and callback, so overlapping requests never answer for each other.
class RestCore final : public engine::Object {
public:
    static constexpr const char* INVALID_LOGIN_TOKEN = "INVALID_LOGIN_TOKEN";
    static constexpr int ERROR_DUPLICATE_LOGIN = 801;
    static constexpr int ERROR_DUPLICATE_MESSAGE = 802;
    static constexpr int ERROR_USER_BANNED = 803;
    static constexpr int ERROR_MAINTENANCE = 5002;
    static constexpr int ERROR_DUPLICATE_COMMAND = 10101;

    /// Where the two faces of the client differ.
    struct Policy {
        /// Error numbers are acted on also for a request without a callback.
        bool actOnErrorsWithoutCallback = false;
        /// An unreadable reply still calls back (false, null).
        bool callbackOnUnreadableReply = true;
        /// After a duplicate-login, banned or maintenance reply, a blocked send or a time-out, the callback gets
        /// false once, so that the caller can end what it shows.
        bool callbackAfterSpecialError = true;
        /// A failed retry calls back only for commands in `networkErrorCallbackCommands`.
        bool callbackAfterFailedRetryOnlyWhenListed = false;
        /// "claimBonus" replies are read even when the request failed.
        bool readFailedClaimBonus = false;
    };

    explicit RestCore(Policy policy) : _policy(policy) {}

    /// Posts one command and waits for its end; a first attempt that fails is retried once. What the callback is
    /// given follows the policy.
    engine::Task<std::optional<RestResponse>> Send(RestCall call, bool isRetry = false);
    /// Ends the latest request without a callback.
    void CancelSendRequest();
    /// Ends the latest request as timed out.
    void TimeoutSendRequest();

    /// The address of a command: base, "/", the prefix and "/" when there is one, the command.
    static std::string BuildBaseCommandURL(std::string_view baseUrl, std::string_view command,
                                           std::string_view commandPrefix);
    /// "?k=v&..." with keys and values percent-encoded, and "retry=1" on a retry; empty for no pairs.
    static std::string BuildQueryParams(bool isRetry, QueryParams urlParams);

    std::string url;
    std::string loginToken;
    bool hasLoginToken = false;
    /// The signing key, as ASCII text.
    std::string dp;

    std::set<std::string> errorIgnoreCommands;
    std::set<std::string> logIgnoreCommands;
    std::set<std::string> shortTimeoutCommands;
    std::set<std::string> networkErrorCallbackCommands;
    int slowConnThresholdSec = 5;
    int connTimeoutSec = 30;
    int shortConnTimeoutSec = 5;

    std::function<void(bool slow)> slowConnectionCallback;
    std::function<void(const std::string& command)> connectionTimeoutCallback;
    std::function<void(const std::string& command, std::int64_t responseCode, const std::string& error)>
        networkErrorCallback;
    std::function<void()> duplicateLoginCallback;
    std::function<void()> bannedUserCallback;
    std::function<void()> maintenanceProcedureCallback;

    /// Real time of the last completed request.
    double LastCommunication() const { return _lastCommunication; }
    /// The log lines go out through this, so that each owner can give them its module.
    std::function<void(engine::LogLevel, const std::string&)> log;

    /// Reads the reply to a request that the server took: gzip, the envelope, its status and the special error
    /// numbers, and calls back as the policy says. An unreadable reply is logged and ends unsuccessful.
    std::optional<RestResponse> HandleResponse(const RestCall& call, const engine::HttpResponse& response);

private:
    struct Flight;
    /// A reply's text after gzip, and its JSON when it parses.
    struct Reply {
        std::string text;
        std::optional<engine::Json> json;
    };

    static Reply ReadReply(const engine::HttpResponse& response);
    std::optional<RestResponse> HandleReply(const RestCall& call, Reply reply);

    bool IsErrorIgnored(const RestCall& call) const { return errorIgnoreCommands.contains(call.command); }
    bool IsLogIgnored(const RestCall& call) const { return logIgnoreCommands.contains(call.command); }
    engine::Task<> SlowConnectionCheck(engine::CancellationToken token);
    void StopSlowConnectionCheck();
    void Write(engine::LogLevel level, const std::string& line) const;

    Policy _policy;
    double _lastCommunication = 0;
    std::shared_ptr<Flight> _latest;
    std::optional<engine::CancellationSource> _slowCheck;
};

} // namespace zuviva
