/*
 * Packs each command into a `RestCall` and hands it to a `RestCore`, which does the sending. The
 * address and `dp` belong to the instance's core, while the login token is shared by all instances
 * and is copied into each call as it is built.
 */
#include "comms/rest/QuorvaleRestClient.h"

namespace zuviva {

// The policy fixes how this client's core treats errors and callbacks; each flag is the opposite
// of what `RestClient` passes.
QuorvaleRestClient::QuorvaleRestClient(std::string baseUrl, std::string dp)
    : _core(engine::Object::Create<RestCore>(RestCore::Policy{.actOnErrorsWithoutCallback = true,
                                                              .callbackOnUnreadableReply = false,
                                                              .callbackAfterSpecialError = false,
                                                              .callbackAfterFailedRetryOnlyWhenListed = true,
                                                              .readFailedClaimBonus = true})) {
    _core->url = std::move(baseUrl);
    _core->dp = std::move(dp);
}

engine::Task<std::optional<RestResponse>>
QuorvaleRestClient::SendRequest(std::string command, std::optional<engine::Json> requestData,
                                ResponseDelegate respDelegate, bool signRequest, std::string commandPrefix,
                                QueryParams urlParams, engine::CancellationToken cancellationToken,
                                std::optional<std::string> customLoginToken) {
    // Absent request data gives an empty body, not JSON null. A custom token wins whenever it is
    // present, even as an empty string.
    RestCall call{.command = std::move(command),
                  .commandPrefix = std::move(commandPrefix),
                  .body = requestData ? requestData->Dump() : std::string(),
                  .urlParams = std::move(urlParams),
                  .signRequest = signRequest,
                  .callback = std::move(respDelegate),
                  .loginToken = customLoginToken ? std::move(customLoginToken) : SharedLoginToken(),
                  .cancellation = std::move(cancellationToken)};
    return _core->Send(std::move(call));
}

} // namespace zuviva
