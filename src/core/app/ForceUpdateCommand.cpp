#include "core/app/ForceUpdateCommand.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"

namespace zuviva {

void ForceUpdateCommand::Execute(const MMessage& message) {
    // The latest version is sent too; the store page tells the player which one it is.
    Bg::M().lobby->IsForceUpdate = MessageReadExtensions::GetBool(message.Params(), FORCE_IDX);
}

} // namespace zuviva
