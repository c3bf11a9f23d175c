/*
 * Registers the match popups' component classes, along with the name view and the narrow-screen
 * placement, each under a string name.
 */
#include "lobby/ingame/InMatchPopups.h"

#include "engine/scene/Component.h"
#include "lobby/ingame/GameplayRulesPopup.h"
#include "lobby/ingame/LobbyRulesPopup.h"
#include "lobby/ingame/OpponentDisconnectPopup.h"
#include "lobby/ingame/PlayersNameView.h"
#include "lobby/ingame/QuitGameplayPopup.h"
#include "lobby/ingame/TutorialTooltip.h"
#include "ui/geometry/NarrowScreenPlacement.h"

namespace zuviva {

void RegisterInMatchPopups() {
    // The string is the name that content knows the class by, so renaming a class in C++ should
    // leave its string unchanged.
    engine::RegisterComponent<QuitGameplayPopup>("QuitGameplayPopup");
    engine::RegisterComponent<GameplayRulesPopup>("GameplayRulesPopup");
    engine::RegisterComponent<LobbyRulesPopup>("LobbyRulesPopup");
    engine::RegisterComponent<OpponentDisconnectPopup>("OpponentDisconnectPopup");
    engine::RegisterComponent<TutorialTooltip>("TutorialTooltip");
    engine::RegisterComponent<PlayersNameView>("PlayersNameView");
    engine::RegisterComponent<NarrowScreenPlacement>("NarrowScreenPlacement");
}

} // namespace zuviva
