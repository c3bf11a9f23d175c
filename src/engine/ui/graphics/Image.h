#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Graphic.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine::ui {

/// Names sprites of the atlas in content.
struct SpriteAsset {
    static constexpr const char* kind = "sprite";
};
using SpriteKey = AssetKey<SpriteAsset>;

/// How an image covers its rectangle: stretched whole, sliced by the sprite's borders, or partly filled.
enum class ImageType { Simple, Sliced, Filled };

/// A sprite of the atlas drawn over its rectangle: stretched, sliced by the sprite's borders, or partly filled
/// along an edge or around its centre.
class Image : public Graphic, public FillTarget, public SpriteTarget {
public:
    static void Describe(ComponentDescription<Image>& description);

    const std::string& SpriteName() const override { return _sprite.name; }
    /// A key of the atlas; an unknown one is logged and draws nothing.
    void SetSprite(std::string key) override;
    /// A sprite from elsewhere, such as a render texture.
    void SetSprite(Sprite sprite);
    /// The sprite in use, if it was found.
    const Sprite* CurrentSprite();
    /// The sprite in use if it is at hand, without looking it up: none for a named sprite that was not yet drawn,
    /// whose page is then not loaded for it.
    const Sprite* KnownSprite() const { return _resolvedTried && _resolved ? &*_resolved : nullptr; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    float FillAmount() const override { return _fillAmount; }
    void SetFillAmount(float amount) override;
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    /// Sizes the node to the sprite's own size.
    void SetNativeSize();

    void Draw(DrawContext& context) override;
    glm::vec2 PreferredSize() override;

protected:
    void OnStart() override;

private:
    /// The part of the node's rectangle `rect` that the sprite covers.
    Rect DrawRect(Rect rect);

    SpriteKey _sprite;
    std::optional<Sprite> _resolved;
    bool _resolvedTried = false;
    ImageType _type = ImageType::Simple;
    bool _sliced = false;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _clockwise = true;
    bool _preserveAspect = false;
    bool _nativeSize = false;
};

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageType> {
    static constexpr std::array values{std::pair{"simple", ui::ImageType::Simple},
                                       std::pair{"sliced", ui::ImageType::Sliced},
                                       std::pair{"filled", ui::ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array values{std::pair{"horizontal", FillMethod::Horizontal},
                                       std::pair{"vertical", FillMethod::Vertical},
                                       std::pair{"radial", FillMethod::Radial360}};
};
} // namespace engine
