#include "app/GameComponents.h"

#include "core/views/AppScenes.h"
#include "lobby/RegisterLobby.h"
#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterPopups();
    RegisterTileViews();
    RegisterCore();
    RegisterLobby();
}

} // namespace zuviva
