#pragma once

namespace zuviva {

class BgController;

/// The lobby with its command queue, its footer and its commands.
void InstallLobby(BgController& root);
/// Fetches tables the lobby lacks and opens a table named by id.
void InstallTables(BgController& root);
/// The end-game popup's rematch requests.
void InstallRematch(BgController& root);
/// The tips that the find-game popup cycles through.
void InstallTips(BgController& root);

} // namespace zuviva
