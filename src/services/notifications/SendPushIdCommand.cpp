/*
 * Reads the status at index 0 of the server's reply and logs a non-zero one as an error.
 */
#include "services/notifications/SendPushIdCommand.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "core/log/AppLog.h"

#include <fmt/format.h>

namespace zuviva {

void SendPushIdCommand::Execute(const MMessage& message) {
    const int status = MessageReadExtensions::GetInt(message.Params(), 0);
    if (status != 0)
        AppLog::ReportError(fmt::format("Push Id sent Failure. status:{}", status));
    // Casting to a reference throws `std::bad_cast` if the manager is not a `BgCommander`.
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
}

} // namespace zuviva
