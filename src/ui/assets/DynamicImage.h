#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuviva {

/// Marks an image that a skin may re-draw: the skin name to look up instead of its sprite's own, and whether it
/// then takes its new sprite's size.
class DynamicImage : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<DynamicImage>& description);

    const std::string& SpriteNameInAtlas() const { return _spriteNameInAtlas; }
    /// The sprite's own size on screen, undoing the scale of the parents; nothing unless asked for in content.
    void SetNativeSize();
    void SetImage(const engine::Sprite& sprite);

private:
    std::string _spriteNameInAtlas;
    bool _setNativeSize = false;
};

/// Named sprites, in order, that replace the placeholder sprites of a view drawn from downloaded art.
using Skin = std::vector<std::pair<std::string, engine::Sprite>>;

/// Re-draws a view with a skin.
namespace ImageUtils {

/// Every image under `root`, hidden ones too, whose sprite name (or marker name) the skin holds takes the skin's
/// sprite; multi-images remap their keys, and frame animations take the frames whose names hold their key.
void PopulateDynamicImages(engine::Node& root, const Skin* skin);
const engine::Sprite* Find(const Skin& skin, std::string_view name);

} // namespace ImageUtils
} // namespace zuviva
