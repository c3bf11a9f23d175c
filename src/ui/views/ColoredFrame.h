#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// A frame of four stacked images, its children in this order: background, overlay, header strip and footer
/// strip. The strips' heights scale by a factor of their standard height; a factor of 0 hides the strip.
class ColoredFrame : public engine::Component {
public:
    static constexpr float DEFAULT_BORDER_HEIGHT = 119.0F;
    static constexpr float DEFAULT_BACKGROUND_HEIGHT = 586.0F;

    static void Describe(engine::ComponentDescription<ColoredFrame>& description);

    /// Takes the four images again and applies both factors.
    void UpdateView();

    float headerScale() const { return _headerScale; }
    void SetHeaderScale(float scale);
    float footerScale() const { return _footerScale; }
    void SetFooterScale(float scale);
    std::string backgroundImage() const;
    void SetBackgroundImage(std::string sprite);

protected:
    void OnEnabled() override { UpdateView(); }

private:
    static void ApplyScale(const engine::Ref<engine::ui::Image>& strip, float scale);

    float _headerScale = 1;
    float _footerScale = 1;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _overlay;
    engine::Ref<engine::ui::Image> _header;
    engine::Ref<engine::ui::Image> _footer;
};

} // namespace zuviva
