/*
 * Posts a command over HTTP and turns the outcome into a result and at most one call of the
 * request's callback. `Send` builds the address, signature and headers, waits in `Post`, then
 * either calls itself once for a retry, reports the failure, or hands the reply to
 * `HandleResponse`, which reads the envelope and its error number. Overlapping requests share
 * `_latest` and `_slowCheck`, which follow the newest request; the rest of a request's state lives
 * in its own call and flight. The slow-connection check runs beside the request and ends it
 * through the flight's time-out source.
 */
#include "comms/rest/RestCore.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "common/data/GZipCompressor.h"
#include "comms/rest/RestSignature.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/time/Time.h"

namespace zuviva {
namespace {

/// One HTTP exchange as a task; the token cancels the request too.
engine::Task<engine::HttpResponse> Post(engine::HttpRequest request, engine::CancellationToken token) {
    // A token that is already cancelled throws here, before anything is sent.
    token.ThrowIfCanceled();
    engine::TaskCompletionSource<engine::HttpResponse> done;
    auto& http = engine::Service<engine::HttpClient>();
    const auto id =
        http.Send(std::move(request), [done](engine::HttpResponse response) mutable { done.SetResult(response); });
    // Registered after the send because the cancellation needs the request's id. Cancelling the
    // task makes the await below throw, which `Send` catches as `TaskCanceled`.
    auto registration = token.Register([done, id]() mutable {
        engine::Service<engine::HttpClient>().Cancel(id);
        done.SetCanceled();
    });
    co_return co_await done.GetTask();
}

// True for empty text too. The character is taken as unsigned because `isspace` is undefined for
// negative values.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Upper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

// The cancel handles of one request in the air. Two sources let `Send` tell a time-out, which may
// call back, from a cancel, which stays silent.
struct RestCore::Flight {
    std::string command;
    engine::CancellationSource cancel;
    engine::CancellationSource timeout;
};

std::string RestCore::BuildBaseCommandURL(std::string_view baseUrl, std::string_view command,
                                          std::string_view commandPrefix) {
    // The in-app message poster appends its command straight to the same configured base, so a base may end in
    // "/"; the command must still be one path step below it.
    if (baseUrl.ends_with('/'))
        baseUrl.remove_suffix(1);
    if (commandPrefix.empty())
        return fmt::format("{}/{}", baseUrl, command);
    return fmt::format("{}/{}/{}", baseUrl, commandPrefix, command);
}

// The map is taken by value, so the added "retry" stays out of the caller's pairs. With no pairs,
// a retry gives "?retry=1" and a first attempt gives an empty string.
std::string RestCore::BuildQueryParams(bool isRetry, QueryParams urlParams) {
    if (isRetry)
        urlParams["retry"] = "1";
    std::string query;
    for (const auto& [key, value] : urlParams)
        query += fmt::format("{}{}={}", query.empty() ? "?" : "&", engine::UrlEncode(key), engine::UrlEncode(value));
    return query;
}

engine::Task<std::optional<RestResponse>> RestCore::Send(RestCall call, bool isRetry) {
    // A token set on the call counts even when it is empty. The client's own token is read anew on
    // each attempt, so a retry carries the one that is current by then.
    const bool hasToken = call.loginToken.has_value() || hasLoginToken;
    const std::string token = call.loginToken.value_or(loginToken);
    if (token == INVALID_LOGIN_TOKEN && !isRetry) {
        Write(engine::LogLevel::Info, "Tried sending request with invalid login token. Aborting.");
        if (call.callback && _policy.callbackAfterSpecialError)
            call.callback(false, engine::Json());
        co_return std::nullopt;
    }

    // Signing happens inside each attempt, so a retry gets a new stamp and digest for the same
    // body.
    MessageSignatureData signature;
    if (call.signRequest)
        signature = RestSignature::Sign(call.body, dp);
    const auto address =
        BuildBaseCommandURL(url, call.command, call.commandPrefix) + BuildQueryParams(isRetry, call.urlParams);
    if (!IsLogIgnored(call))
        Write(engine::LogLevel::Info,
              fmt::format("Request '{}' sent: {}, signature: {}, isRetry: {}", address, call.body,
                          signature.digest.value_or(""), isRetry ? "True" : "False"));

    engine::HttpRequest request{.method = "POST", .url = address};
    request.headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-cache"}};
    if (hasToken) {
        request.headers.emplace_back("Auth-Token", token);
        request.headers.emplace_back("Cookie", "lt=" + token);
    }
    if (signature.digest) {
        request.headers.emplace_back("utp", std::to_string(signature.utp));
        request.headers.emplace_back("Digest", *signature.digest);
    }
    if (isRetry)
        request.headers.emplace_back("Retry", "1");
    request.headers.emplace_back("Accept-Encoding", "gzip");
    if (!IsBlank(call.body))
        request.body = call.body;
    // This limit is the HTTP client's own; the slow-connection check counts to `connTimeoutSec`
    // separately, also for the short commands.
    request.timeout =
        std::chrono::seconds{shortTimeoutCommands.contains(call.command) ? shortConnTimeoutSec : connTimeoutSec};

    auto flight = std::make_shared<Flight>();
    flight->command = call.command;
    _latest = flight;
    // The old check ends before the new one starts, so a single check runs and counts from the
    // newest request. A retry restarts it as well.
    StopSlowConnectionCheck();
    _slowCheck.emplace();
    auto check = SlowConnectionCheck(engine::CancellationToken::Linked({_slowCheck->Token(), DestroyToken()}));

    std::optional<engine::HttpResponse> response;
    bool canceled = false;
    try {
        response = co_await Post(
            std::move(request),
            engine::CancellationToken::Linked({flight->cancel.Token(), flight->timeout.Token(), call.cancellation}));
    } catch (const engine::TaskCanceled&) {
        canceled = true;
    }
    // A newer request may have taken the slot during the wait; its flight must stay there, or
    // cancel and time-out could not reach it.
    if (_latest == flight)
        _latest.reset();
    if (canceled) {
        if (flight->timeout.IsCanceled()) {
            Write(engine::LogLevel::Info, fmt::format("REST request for command {} timed out.", call.command));
            if (call.callback && _policy.callbackAfterSpecialError)
                call.callback(false, engine::Json());
        } else {
            Write(engine::LogLevel::Info, fmt::format("Cancelled REST request for command {}.", call.command));
        }
        co_return std::nullopt;
    }
    // While a newer request is still in the air, the check belongs to that one and keeps running.
    if (!_latest)
        StopSlowConnectionCheck();
    // Reached by HTTP errors as well as successes, but not by cancelled or timed-out requests.
    _lastCommunication = engine::Time::Realtime().count();

    const bool readAnyway = _policy.readFailedClaimBonus && call.command == "claimBonus";
    // An answer that came, readable or not, is not asked for again: the server has acted on the request.
    if (response->IsSuccess() || readAnyway)
        co_return HandleResponse(call, *response);

    const auto error = response->error.empty() ? fmt::format("HTTP {}", response->status) : response->error;
    Write(engine::LogLevel::Info, fmt::format("Error response for '{}': {}", call.command, error));
    // A retry fails this test, so a command is posted twice at most. Commands in
    // `errorIgnoreCommands` get no retry, no error line and no network callback, yet their own
    // callback below still follows the policy.
    if (!isRetry && !IsErrorIgnored(call)) {
        Write(engine::LogLevel::Info, fmt::format("Auto retrying command '{}'", call.command));
        co_return co_await Send(std::move(call), true);
    }
    if (!IsErrorIgnored(call)) {
        Write(engine::LogLevel::Error, fmt::format("Error response for '{}': {}", call.command, error));
        if (networkErrorCallback)
            networkErrorCallback(call.command, response->status, error);
    }
    if (call.callback &&
        (!_policy.callbackAfterFailedRetryOnlyWhenListed || networkErrorCallbackCommands.contains(call.command)))
        call.callback(false, engine::Json());
    co_return RestResponse{false, engine::Json()};
}

// Never throws for a body that fails to unpack: the error text is added to the reply's text for
// the log, and `json` stays empty, which `HandleReply` treats as unreadable.
RestCore::Reply RestCore::ReadReply(const engine::HttpResponse& response) {
    Reply reply{.text = response.body};
    try {
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        const auto encoding = response.Header("Content-Encoding");
        // Both the header and the bytes must say gzip, so a body that arrives already unpacked
        // under the same header is parsed as it is.
        if (encoding && Upper(*encoding) == "GZIP" && GZipCompressor::IsGZipCompressedData(bytes))
            reply.text = GZipCompressor::DecompressBytes(bytes);
        reply.json = engine::Json::TryParse(reply.text);
    } catch (const std::exception& error) {
        reply.text += fmt::format(" ({})", error.what());
    }
    return reply;
}

std::optional<RestResponse> RestCore::HandleResponse(const RestCall& call, const engine::HttpResponse& response) {
    return HandleReply(call, ReadReply(response));
}

std::optional<RestResponse> RestCore::HandleReply(const RestCall& call, Reply reply) {
    const auto& parsed = reply.json;
    if (!parsed) {
        Write(engine::LogLevel::Error,
              fmt::format("Cannot parse response for command {}:\n{}", call.command, reply.text));
        if (call.callback && _policy.callbackOnUnreadableReply)
            call.callback(false, engine::Json());
        return RestResponse{false, engine::Json()};
    }

    // The envelope holds the answer under the command's own name: for "login",
    // {"login":{"sts":"S"}} gives the node {"sts":"S"}, which counts as success.
    engine::Json node = (*parsed)[call.command];
    if (node.Count() == 0 && !(_policy.readFailedClaimBonus && call.command == "claimBonus")) {
        Write(engine::LogLevel::Error, fmt::format("Response '{}' is empty", call.command));
        if (call.callback)
            call.callback(false, node);
        return RestResponse{false, node};
    }
    if (!IsLogIgnored(call))
        Write(engine::LogLevel::Info, fmt::format("Response '{}' received: {}", call.command, node.Dump()));

    const bool success = Upper(node["sts"].AsString()) == "S";
    // Without a callback and with this policy off, the error numbers below are not looked at, so
    // an 801 reply does not reach `duplicateLoginCallback`.
    if (!call.callback && !_policy.actOnErrorsWithoutCallback)
        return RestResponse{success, node};
    if (success) {
        if (call.callback)
            call.callback(true, node);
        return RestResponse{true, node};
    }

    const int errorNumber = node["eNr"].AsInt();
    // Runs the app-wide callback first, then the request's own. The request's callback sees the
    // node, while the returned response carries a null one.
    const auto special = [&](const std::function<void()>& callback) {
        if (callback)
            callback();
        if (call.callback && _policy.callbackAfterSpecialError)
            call.callback(false, node);
        return RestResponse{false, engine::Json()};
    };
    switch (errorNumber) {
    case ERROR_DUPLICATE_LOGIN:
        // For an ignored command the empty function skips the app-wide callback, but the request's
        // own callback can still get false.
        return special(IsErrorIgnored(call) ? std::function<void()>() : duplicateLoginCallback);
    case ERROR_USER_BANNED:
        return special(bannedUserCallback);
    case ERROR_MAINTENANCE:
        return special(maintenanceProcedureCallback);
    case ERROR_DUPLICATE_MESSAGE:
    case ERROR_DUPLICATE_COMMAND:
        if (call.callback && call.answerDuplicates)
            call.callback(false, engine::Json());
        return RestResponse{false, engine::Json()};
    default:
        if (call.callback)
            call.callback(false, node);
        return RestResponse{false, node};
    }
}

// Waits in two steps: with 5 and 30 seconds it reports a slow connection after 5, then waits 25
// more before ending the request. Cancelling the token throws out of either wait, so nothing after
// it runs.
engine::Task<> RestCore::SlowConnectionCheck(engine::CancellationToken token) {
    co_await engine::DelayRealtime(engine::Seconds{static_cast<double>(slowConnThresholdSec)}, token);
    if (slowConnectionCallback)
        slowConnectionCallback(true);
    co_await engine::DelayRealtime(engine::Seconds{static_cast<double>(connTimeoutSec - slowConnThresholdSec)}, token);
    // Cleared first, so that a `StopSlowConnectionCheck` reached from the steps below does not
    // cancel the check that is running them.
    _slowCheck.reset();
    // Copied before the time-out, since the ending request clears `_latest`.
    const auto command = _latest ? _latest->command : std::string();
    TimeoutSendRequest();
    if (connectionTimeoutCallback)
        connectionTimeoutCallback(command);
}

void RestCore::StopSlowConnectionCheck() {
    if (_slowCheck) {
        // The source leaves the member before it is cancelled, so code that runs during the cancel
        // finds no check to stop. The callback below gets false even when no check was running.
        auto check = std::move(*_slowCheck);
        _slowCheck.reset();
        check.Cancel();
    }
    if (slowConnectionCallback)
        slowConnectionCallback(false);
}

void RestCore::CancelSendRequest() {
    // The slot is emptied before the cancel, so a second call does nothing. `TimeoutSendRequest`
    // instead leaves the slot for `Send` to clear.
    if (auto latest = std::exchange(_latest, nullptr))
        latest->cancel.Cancel();
}

void RestCore::TimeoutSendRequest() {
    if (_latest)
        _latest->timeout.Cancel();
}

void RestCore::Write(engine::LogLevel level, const std::string& line) const {
    if (log)
        log(level, line);
    else
        engine::Log(level, line);
}

} // namespace zuviva
