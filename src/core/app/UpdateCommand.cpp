#include "core/app/UpdateCommand.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"

namespace zuviva {

void UpdateCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const bool force = MessageReadExtensions::GetBool(message.Params(), FORCE_UPDATE_IDX);
    // The latest version must be a number, though the store page is what tells the player which one it is.
    (void)MessageReadExtensions::GetInt(message.Params(), LATEST_VERSION_IDX);
    Bg::M().lobby->IsForceUpdate = force;
}

} // namespace zuviva
