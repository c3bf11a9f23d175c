#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class Button;
}

namespace zuviva {

/// Marks an image that a skin may re-draw: the skin name to look up instead of its sprite's own, and whether it
/// then takes its new sprite's size.
class DynamicImage : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<DynamicImage>& description);

    const std::string& SpriteNameInAtlas() const { return _spriteNameInAtlas; }
    /// Skin names of the states of a button on the object; empty keeps the state's sprite.
    const std::string& SpriteNameButtonHighlight() const { return _spriteName_buttonHighlight; }
    const std::string& SpriteNameButtonPressed() const { return _spriteName_buttonPressed; }
    const std::string& SpriteNameButtonDisabled() const { return _spriteName_buttonDisabled; }
    /// The sprite's own size on screen, undoing the scale of the parents; nothing unless asked for in content.
    void SetNativeSize();
    void SetImage(const engine::Sprite& sprite);

private:
    std::string _spriteNameInAtlas;
    bool _setNativeSize = false;
    std::string _spriteName_buttonHighlight;
    std::string _spriteName_buttonPressed;
    std::string _spriteName_buttonDisabled;
};

/// Named sprites, in order, that replace the placeholder sprites of a view drawn from downloaded art.
using Skin = std::vector<std::pair<std::string, engine::Sprite>>;

/// Re-draws a view with a skin.
namespace ImageUtils {

/// Every image under `root`, hidden ones too, whose sprite name (or marker name) the skin holds takes the skin's
/// sprite; multi-images remap their keys, frame animations take the frames whose names hold their key, and buttons
/// that swap sprites take the skin's sprites of their states (or of their marker's names). Features' views skip
/// the multi-images and animations.
void PopulateDynamicImages(engine::Node& root, const Skin* skin, bool multiImagesAndAnimations = true);
const engine::Sprite* Find(const Skin& skin, std::string_view name);
/// The button's highlighted, pressed and disabled sprites; a none keeps that state's sprite.
void SetButtonImages(engine::ui::Button* button, std::optional<engine::Sprite> highlight,
                     std::optional<engine::Sprite> pressed, std::optional<engine::Sprite> disabled);

} // namespace ImageUtils

/// The same re-skinning for the views of features.
namespace FeatureImageUtils {

inline void PopulateDynamicImages(engine::Node& root, const Skin* skin) {
    ImageUtils::PopulateDynamicImages(root, skin, false);
}
using ImageUtils::SetButtonImages;
/// Calls `fn(item, index)` for each item in order.
template <typename Items, typename F>
void Each(const Items& items, F fn) {
    int index = 0;
    for (const auto& item : items)
        fn(item, index++);
}

} // namespace FeatureImageUtils
} // namespace zuviva
