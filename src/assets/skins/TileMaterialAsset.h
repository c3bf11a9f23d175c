#pragma once

#include "assets/skins/TileSkinMaterial.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/graphics/Image.h"

#include <string>
#include <string_view>

namespace zuviva {

/// A tile material that ships with the app, as a template of the content: the pictures of the tile's face, back
/// and pips, and a tint over the whole tile. Downloaded skins bring the same pictures in their bundles.
class TileMaterialAsset : public engine::Component {
public:
    /// The template of the material that tiles wear until a skin has loaded, and when it cannot.
    static constexpr std::string_view DEFAULT_TEMPLATE = "zuviva/screen/tile/tile_material_0";

    static void Describe(engine::ComponentDescription<TileMaterialAsset>& description);

    /// The material of a template; none, with a report, when the template is missing or holds no material.
    static TileSkinMaterialPtr Load(std::string_view templateName);

    /// The material as tiles wear it.
    TileSkinMaterialPtr ToMaterial() const;

private:
    std::string _name;
    engine::ui::SpriteKey _face;
    engine::ui::SpriteKey _back;
    engine::ui::SpriteKey _joker;
    /// The pictures of the halves, with "{}" standing for the pip count: "zuviva/screen/pips/{}".
    std::string _halves;
    engine::Color _tint;
};

void RegisterTileMaterials();

} // namespace zuviva
