#include "app/GameComponents.h"

#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterPopups();
    RegisterTileViews();
}

} // namespace zuviva
