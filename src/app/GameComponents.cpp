#include "app/GameComponents.h"

#include "lobby/ingame/InMatchPopups.h"
#include "ui/UiComponents.h"
<<<<<<< HEAD
#include "zuviva/screen/hud/Hud.h"
=======
#include "ui/popups/RegisterPopups.h"
>>>>>>> main

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
<<<<<<< HEAD
    RegisterHud();
    RegisterInMatchPopups();
=======
    RegisterPopups();
>>>>>>> main
}

} // namespace zuviva
