#pragma once

#include "assets/skins/TileSkinsModel.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>

namespace zuviva {

class PlayerModel;
class ZuvivaTile;

/// Keeps the tiles dressed in the player's selected skin: fetches a skin's material when the selection changes,
/// falls back to the built-in one, and tells jokers apart, which always wear their own.
class TileSkinsController final : public engine::Object {
public:
    /// Fetches one skin's material; none when it cannot be had. It finds the bundle's path and downloads it.
    using SkinLoader = std::function<engine::Task<TileSkinMaterialPtr>(int skinId)>;

    struct Materials {
        /// "Tile Material_0": worn until a skin has loaded, and whenever the selected one cannot be.
        TileSkinMaterialPtr defaultMaterial;
        TileSkinMaterialPtr superTileMaterial;
    };

    TileSkinsController(std::shared_ptr<TileSkinsModel> model, Materials materials, SkinLoader loader);

    /// Follows the player's selected skin from now on, and dresses the tiles in the default until it has loaded.
    void Initialize(PlayerModel& player);
    /// Stops following the selection; the tiles keep what they wear.
    void Dispose() { _following = false; }

    const std::shared_ptr<TileSkinsModel>& Model() const { return _model; }

    /// Runs by itself. A material is applied only while its skin is still the selected one, so a slow download
    /// never overrides a later choice.
    void UpdateSkin(int skinId);

    /// The joker's own material for a joker, else the selected skin's.
    TileSkinMaterialPtr GetMaterialForTile(const ZuvivaTile& tile) const;

    /// The built-in look: the app's own tile face and pips.
    static TileSkinMaterialPtr LoadDefaultTileSkin();
    /// The jokers' look, with the app's own pips once chosen.
    static TileSkinMaterialPtr LoadSuperTileMaterial();

private:
    engine::Task<> RunUpdateSkin(int skinId);

    std::shared_ptr<TileSkinsModel> _model;
    Materials _materials;
    SkinLoader _loader;
    int _selectedSkinId = 0;
    bool _following = false;
};

} // namespace zuviva
