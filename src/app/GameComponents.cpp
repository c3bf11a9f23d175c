#include "app/GameComponents.h"

#include "ui/UiComponents.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterTileViews();
}

} // namespace zuviva
