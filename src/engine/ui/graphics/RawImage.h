#pragma once

#include "engine/ui/graphics/Graphic.h"

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

/// A texture drawn whole or by part, such as a picture that was downloaded or a camera's render texture.
class RawImage : public Graphic {
public:
    static void Describe(ComponentDescription<RawImage>& description) { DescribeGraphic(description); }

    void SetTexture(std::shared_ptr<Texture> texture, glm::vec2 uvMin = {0, 1}, glm::vec2 uvMax = {1, 0});
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }

    void Draw(DrawContext& context) override;

private:
    std::shared_ptr<Texture> _texture;
    glm::vec2 _uvMin{0, 1};
    glm::vec2 _uvMax{1, 0};
};

} // namespace engine::ui
