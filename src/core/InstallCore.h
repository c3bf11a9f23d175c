#pragma once

namespace zuviva {

class BgController;

/// The launch link's parameters, which a tapped notification may bring again.
void InstallLaunchParams(BgController& root);
/// The remote configuration.
void InstallConfig(BgController& root);
void InstallDevice(BgController& root);
void InstallBackButton(BgController& root);
/// The pause and return watcher, which outlives the root.
void InstallBackground(BgController& root);
/// The game server's connection with its connection-level commands.
void InstallComms(BgController& root);
/// Places the model parser, which the root makes before the list for the in-app messages, in the list.
void InstallModelParsing(BgController& root);
/// The one popup queue over the view root's layers.
void InstallPopups(BgController& root);
/// The login and its command.
void InstallLogin(BgController& root);
/// The version check and the server's news of a newer version.
void InstallVersion(BgController& root);

} // namespace zuviva
