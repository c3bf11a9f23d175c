#pragma once

namespace zuviva {

class BgController;

/// Puts the running app behind the missions: the player, the balance and goods, the mission service and the in-app
/// message zones. The missions themselves start once the login's in-app messages have come.
void InstallMissions(BgController& root);
/// The missions' components, which content names.
void RegisterMissions();

/// The start-up's step after the login's in-app messages: the missions and the loading of their banner's picture.
void StartMissions();

} // namespace zuviva
