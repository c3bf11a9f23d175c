#include "app/GameComponents.h"

#include "lobby/ingame/InMatchPopups.h"
#include "ui/UiComponents.h"
#include "zuviva/screen/hud/Hud.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterHud();
    RegisterInMatchPopups();
}

} // namespace zuviva
