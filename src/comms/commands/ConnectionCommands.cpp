/*
 * Handles connection-level server messages: a keep-alive reply, an order to disconnect, two
 * account bans and an error code. The disconnect and ban handlers take the command lock before
 * they touch app state and end or restart the connection through the controller. Registration puts
 * them on that controller's own commander.
 */
#include "comms/commands/ConnectionCommands.h"

#include "engine/log/Log.h"

namespace zuviva {

void EchoCommand::Execute(const MMessage&) {
    if (answerDelegate)
        answerDelegate();
}

void DisconnectCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    auto comms = _comms.Get();
    if (!comms->IsAppActive())
        return;
    switch (MessageReadExtensions::GetInt(message, REASON_IDX)) {
    case REASON_CONNECTED_FROM_ANOTHER:
        comms->ShutDown(CommsController::TerminationReason::UserConnectedFromOtherDevice);
        break;
    case REASON_SERVER_DOWN:
        // Set before ShutDown, because ShutDown may raise onShutdown before it returns and its
        // listeners should already find the flag up.
        if (_markMaintenance)
            _markMaintenance();
        comms->ShutDown(CommsController::TerminationReason::Maintenance);
        break;
    case REASON_SERVER_DOWN_FOR_ZAZAZU:
        comms->BeginReconnect();
        break;
    default:
        break;
    }
}

void AccountBanCommand::Execute(const MMessage&) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    if (_setStatus)
        _setStatus(_status);
    _comms->ShutDown(_reason);
}

void ErrorCommand::Execute(const MMessage& message) {
    engine::LogError("Error received from server: {}", message.Code());
    if (onErrorReceived)
        onErrorReceived(message.Code());
}

void RegisterConnectionCommands(CommsController& comms, ConnectionCommandHooks hooks) {
    auto& commander = comms.Commander();
    auto self = engine::Ref<CommsController>::From(comms);
    commander.Create<EchoCommand>(true);
    commander.Create<DisconnectCommand>(true, {}, self, std::move(hooks.markMaintenance));
    // The setter is needed twice: passed whole here and moved only in the next line, so these two
    // lines can't swap their arguments.
    commander.Create<LoginErrorCommand>(false, {}, self, hooks.setLoginAccountStatus);
    commander.Create<BannedCountryUserCommand>(false, {}, self, std::move(hooks.setLoginAccountStatus));
}

} // namespace zuviva
