#pragma once

#include "assets/skins/TileSkinMaterial.h"
#include "engine/async/Event.h"

#include <map>
#include <string>

namespace zuviva {

/// The selected tile skin's material, which every tile on screen wears, and where each known skin can be fetched.
class TileSkinsModel {
public:
    const TileSkinMaterialPtr& TileSkinMaterial() const { return _material; }
    /// Raises `TileSkinMaterialChanged` only for a different material.
    void SetTileSkinMaterial(TileSkinMaterialPtr material);

    engine::Event<> TileSkinMaterialChanged;

    /// Relative to the content server. Replies add and overwrite entries; none is removed.
    std::map<int, std::string> TileSkinBundlePathById;

private:
    TileSkinMaterialPtr _material;
};

} // namespace zuviva
