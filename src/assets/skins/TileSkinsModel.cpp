/*
 * Swaps the worn material by pointer, storing it before the event so listeners read the new one.
 */
#include "assets/skins/TileSkinsModel.h"

namespace zuviva {

void TileSkinsModel::SetTileSkinMaterial(TileSkinMaterialPtr material) {
    if (material == _material)
        return;
    _material = std::move(material);
    TileSkinMaterialChanged.Raise();
}

} // namespace zuviva
