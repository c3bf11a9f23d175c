/*
 * Turns a tile material kept as a content template into the TileSkinMaterial that tiles wear. Load
 * builds the template's node, finds the component on it and lets ToMaterial look up its picture
 * keys in the app's atlas. A failed load is logged and gives null, except that a missing
 * application gives null silently.
 */
#include "assets/skins/TileMaterialAsset.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

std::optional<engine::Sprite> AppSprite(const std::string& key) {
    auto* app = engine::Application::Current();
    if (key.empty() || !app || !app->GetAtlas())
        return std::nullopt;
    return app->GetAtlas()->Find(key);
}

} // namespace

void TileMaterialAsset::Describe(engine::ComponentDescription<TileMaterialAsset>& description) {
    description.Required("name", &TileMaterialAsset::_name)
        .Required("face", &TileMaterialAsset::_face)
        .Field("back", &TileMaterialAsset::_back)
        .Field("joker", &TileMaterialAsset::_joker)
        .Field("halves", &TileMaterialAsset::_halves)
        .Field("tint", &TileMaterialAsset::_tint);
}

TileSkinMaterialPtr TileMaterialAsset::ToMaterial() const {
    auto material = std::make_shared<TileSkinMaterial>();
    material->name = _name;
    material->face = AppSprite(_face.name);
    material->back = AppSprite(_back.name);
    material->joker = AppSprite(_joker.name);
    // With the pattern "zuviva/screen/pips/{}", pip 3 asks for "zuviva/screen/pips/3". The array
    // has seven places, so .at would throw for a pip above 6. The single-dot picture stays unset
    // here, so a half without a picture shows no dots.
    if (!_halves.empty())
        for (int pip = 0; pip <= HIGHEST_PIP; ++pip)
            material->halves.at(pip) = AppSprite(fmt::format(fmt::runtime(_halves), pip));
    material->tint = {_tint.r, _tint.g, _tint.b, _tint.a};
    return material;
}

TileSkinMaterialPtr TileMaterialAsset::Load(std::string_view templateName) {
    auto* app = engine::Application::Current();
    if (!app)
        return nullptr;
    try {
        if (!app->Library().Has(templateName)) {
            engine::LogError("The tile material {} is not in the content", templateName);
            return nullptr;
        }
        const auto node = app->Library().Build(templateName);
        const auto asset = node->GetComponent<TileMaterialAsset>();
        if (!asset) {
            engine::LogError("The template {} holds no tile material", templateName);
            return nullptr;
        }
        // The material holds its own sprite values, so it can outlive the node built here.
        return asset->ToMaterial();
    } catch (const std::exception& error) {
        // A malformed halves pattern also ends here, as fmt throws when it formats one.
        engine::LogError("The tile material {} could not be read: {}", templateName, error.what());
        return nullptr;
    }
}

void RegisterTileMaterials() {
    engine::RegisterComponent<TileMaterialAsset>("TileMaterialAsset");
}

} // namespace zuviva
