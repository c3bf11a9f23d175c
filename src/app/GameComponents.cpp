#include "app/GameComponents.h"

#include "lobby/RegisterLobby.h"
#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterPopups();
    RegisterLobby();
}

} // namespace zuviva
