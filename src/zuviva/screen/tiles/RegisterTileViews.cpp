/*
 * Registers the component types of the tile screens, and a few used beside them, under the names
 * by which content refers to them.
 */
#include "zuviva/screen/tiles/RegisterTileViews.h"

#include "engine/scene/Component.h"
#include "ui/geometry/NarrowScreenPlacement.h"
#include "zuviva/screen/board/ScorePlacementIndicatorView.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/UITileView.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"

namespace zuviva {

void RegisterTileViews() {
    // The string, not the C++ type name, is the key that content is matched by, so renaming one
    // means changing the content that uses it.
    engine::RegisterComponent<PipSelectionView>("PipSelectionView");
    engine::RegisterComponent<PipSelectionSinglePipView>("PipSelectionSinglePipView");
    engine::RegisterComponent<GameplayTileView>("GameplayTileView");
    engine::RegisterComponent<TileAnimations>("TileAnimations");
    engine::RegisterComponent<ScorePlacementIndicatorView>("ScorePlacementIndicatorView");
    engine::RegisterComponent<UITileView>("UITileView");
    engine::RegisterComponent<NarrowScreenPlacement>("NarrowScreenPlacement");
}

} // namespace zuviva
