#include "app/GameComponents.h"

#include "lobby/ingame/InMatchPopups.h"
#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"
#include "zuviva/screen/hud/Hud.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterPopups();
    RegisterHud();
    RegisterInMatchPopups();
}

} // namespace zuviva
