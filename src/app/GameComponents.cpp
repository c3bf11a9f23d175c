#include "app/GameComponents.h"

#include "ui/UiComponents.h"
#include "zuviva/screen/hud/Hud.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterHud();
}

} // namespace zuviva
