#include "assets/skins/TileSkinsController.h"

#include "comms/models/player/PlayerModel.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Atlas.h"
#include "zuviva/match/model/ZuvivaTile.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

std::optional<engine::Sprite> AppSprite(const std::string& key) {
    auto* app = engine::Application::Current();
    if (!app || !app->GetAtlas())
        return std::nullopt;
    return app->GetAtlas()->Find(key);
}

std::shared_ptr<TileSkinMaterial> WithAppPips(std::string name) {
    auto material = std::make_shared<TileSkinMaterial>();
    material->name = std::move(name);
    for (int pip = 0; pip <= HIGHEST_PIP; ++pip)
        material->halves.at(pip) = AppSprite(fmt::format("zuviva/screen/pips/{}", pip));
    material->back = AppSprite("zuviva/screen/tile/back");
    material->joker = AppSprite("zuviva/screen/tile/joker");
    return material;
}

} // namespace

TileSkinsController::TileSkinsController(std::shared_ptr<TileSkinsModel> model, Materials materials, SkinLoader loader)
    : _model(std::move(model)), _materials(std::move(materials)), _loader(std::move(loader)) {}

void TileSkinsController::Initialize(PlayerModel& player) {
    _following = true;
    _selectedSkinId = player.SelectedTileSkinId();
    // A login whose skin id equals the model's starting value raises no change, so the tiles would stay bare.
    if (!_model->TileSkinMaterial())
        _model->SetTileSkinMaterial(_materials.defaultMaterial);
    player.TileSkinChanged.Subscribe(*this, [this](const int& skinId) {
        if (_following)
            UpdateSkin(skinId);
    });
}

void TileSkinsController::UpdateSkin(int skinId) {
    _selectedSkinId = skinId;
    std::ignore = RunUpdateSkin(skinId);
}

engine::Task<> TileSkinsController::RunUpdateSkin(int skinId) {
    TileSkinMaterialPtr material;
    if (_loader)
        material = co_await _loader(skinId);
    if (!material)
        material = _materials.defaultMaterial;
    if (skinId != _selectedSkinId) {
        LogInfo("Tile skin {} arrived after skin {} was chosen, and is not applied", skinId, _selectedSkinId);
        co_return;
    }
    _model->SetTileSkinMaterial(std::move(material));
}

TileSkinMaterialPtr TileSkinsController::GetMaterialForTile(const ZuvivaTile& tile) const {
    return tile.IsJoker() ? _materials.superTileMaterial : _model->TileSkinMaterial();
}

TileSkinMaterialPtr TileSkinsController::LoadDefaultTileSkin() {
    auto material = WithAppPips("Tile Material_0");
    material->face = AppSprite("zuviva/screen/tile/face");
    return material;
}

TileSkinMaterialPtr TileSkinsController::LoadSuperTileMaterial() {
    auto material = WithAppPips("Super Tile Material");
    material->face = AppSprite("zuviva/screen/tile/face");
    material->tint = {0.93F, 0.9F, 1, 1};
    return material;
}

} // namespace zuviva
