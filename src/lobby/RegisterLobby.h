#pragma once

namespace zuviva {

/// Makes the lobby's components known to content.
void RegisterLobby();

} // namespace zuviva
