#include "zuviva/screen/tiles/RegisterTileViews.h"

#include "engine/scene/Component.h"
#include "zuviva/screen/tiles/PipSelectionView.h"

namespace zuviva {

void RegisterTileViews() {
    engine::RegisterComponent<PipSelectionView>("PipSelectionView");
    engine::RegisterComponent<PipSelectionSinglePipView>("PipSelectionSinglePipView");
}

} // namespace zuviva
