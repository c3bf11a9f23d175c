/*
 * Sends the app's commands through a `RestCore` and remembers the last one so that it can be sent
 * again. `Start` copies the base address into the core, so it has to run before sends that rely on
 * that address. Login token, key and address all live in the core and apply to the sends that
 * follow. `CommManager` creates the client and gives it its key.
 */
#include "comms/rest/RestClient.h"

#include <fmt/format.h>

#include "comms/rest/RestSignature.h"
#include "engine/log/Log.h"

namespace zuviva {
namespace {

void LogComm(engine::LogLevel level, const std::string& line) {
    engine::Log(level, "[Comm] " + line);
}

} // namespace

RestClient::RestClient()
    : _core(engine::Object::Create<RestCore>(RestCore::Policy{.actOnErrorsWithoutCallback = false,
                                                              .callbackOnUnreadableReply = true,
                                                              .callbackAfterSpecialError = true,
                                                              .callbackAfterFailedRetryOnlyWhenListed = false,
                                                              .readFailedClaimBonus = false})) {
    _core->log = LogComm;
    _core->slowConnThresholdSec = SLOW_CONN_THRESHOLD_SEC;
    _core->connTimeoutSec = CONN_TIMEOUT_SEC;
}

void RestClient::Start() {
    _core->url = baseUrl;
    LogComm(engine::LogLevel::Info, "Using Server URL: " + _core->url);
}

// The call is built once, remembered if allowed, and then moved into the core.
void RestClient::SendRequest(std::string command, const engine::Json& requestData, ResponseDelegate respDelegate,
                             bool signRequest, std::string commandPrefix, QueryParams urlParams, std::string url) {
    RestCall call{.command = std::move(command),
                  .commandPrefix = std::move(commandPrefix),
                  .body = requestData.Dump(),
                  .urlParams = std::move(urlParams),
                  .signRequest = signRequest,
                  .callback = std::move(respDelegate)};
    // Ignored commands also clear the memory, so a later resend cannot repeat an older command by
    // mistake. The others are copied here because the send below moves `call` away.
    if (_core->errorIgnoreCommands.contains(call.command))
        _last.reset();
    else
        _last.emplace(call);
    // The override goes into the core and not into this call, so it stays in place after this
    // send.
    if (!url.empty()) {
        engine::LogInfo("Using url: {} Old url: {}", url, _core->url);
        _core->url = std::move(url);
    }
    auto send = _core->Send(std::move(call));
}

// Cancels first, even when nothing is remembered. The remembered call is passed as a copy, so it
// can be sent again more than once.
void RestClient::SendRequestAgain() {
    LogComm(engine::LogLevel::Info, "Sending request again with command: " + (_last ? _last->command : std::string()));
    CancelSendRequest();
    if (!_last)
        return;
    auto send = _core->Send(*_last, true);
}

std::string RestClient::CreateSignature(std::string_view requestJson, std::int64_t timeStamp) const {
    return RestSignature::CreateSignature(requestJson, _core->dp, timeStamp);
}

// The flag is set along with the text, so even an empty token counts as present.
void RestClient::SetLoginToken(std::string token) {
    _core->loginToken = std::move(token);
    _core->hasLoginToken = true;
}

// Copies the bytes one by one, so zero bytes survive and the caller's buffer need not outlive the
// call.
void RestClient::SetDp(std::span<const std::uint8_t> key) {
    _core->dp.assign(key.begin(), key.end());
}

// None before the first send and after an ignored command.
std::optional<std::string> RestClient::LastSentRequestData() const {
    if (!_last)
        return std::nullopt;
    return _last->body;
}

// The client gets its key before the manager can be reached through `_instance`. A manager that is
// still alive keeps that place; a later one just owns its own client.
void CommManager::OnCreated() {
    _client = engine::Object::Create<RestClient>();
    _client->SetDp(std::span(reinterpret_cast<const std::uint8_t*>(_dp.data()), _dp.size()));
    if (!_instance.lock())
        _instance = std::static_pointer_cast<CommManager>(SharedFromThis());
}

} // namespace zuviva
