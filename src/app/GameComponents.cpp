#include "app/GameComponents.h"

#include "zuviva/screen/tiles/RegisterTileViews.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterTileViews();
}

} // namespace zuviva
