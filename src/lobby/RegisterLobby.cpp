#include "lobby/RegisterLobby.h"

#include "engine/scene/Component.h"
#include "lobby/findgame/FindGamePopup.h"
#include "lobby/screen/GameTableTargetPicker.h"
#include "lobby/screen/GameTableVariantPicker.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"

namespace zuviva {

void RegisterLobby() {
    engine::RegisterComponent<LobbyTableView>("LobbyTableView");
    engine::RegisterComponent<ZuvivaRoomsView>("ZuvivaRoomsView");
    engine::RegisterComponent<GameTableTargetView>("GameTableTargetView");
    engine::RegisterComponent<GameTableTargetPicker>("GameTableTargetPicker");
    engine::RegisterComponent<TableVariantToggle>("TableVariantToggle");
    engine::RegisterComponent<GameTableVariantPicker>("GameTableVariantPicker");
    engine::RegisterComponent<LobbyTablesSwiper>("LobbyTablesSwiper");
    engine::RegisterComponent<ZuvivaLobbyView>("ZuvivaLobbyView");
    engine::RegisterComponent<FindGamePlayerBox>("FindGamePlayerBox");
    engine::RegisterComponent<FindGamePopup>("FindGamePopup");
}

} // namespace zuviva
