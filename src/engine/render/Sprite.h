#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

/// A picture on an atlas page: where it lies, its size in design pixels, its borders for slicing and its pivot.
struct Sprite {
    std::string key;
    std::shared_ptr<Texture> texture;
    /// The texture coordinates of the picture's bottom-left and top-right corners.
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{1};
    glm::vec2 size{0};
    /// Left, bottom, right, top, in design pixels.
    glm::vec4 border{0};
    /// From the bottom-left corner, as a share of the size.
    glm::vec2 pivot{0.5F};
    /// A picture of one colour throughout lies on its page as opaque white and takes this colour when drawn, so that
    /// a quad of it reaches any alpha and two of them stacked can be drawn as one.
    glm::vec4 colour{1};
    bool solid = false;

    /// The whole of a texture as a sprite, sized in its pixels.
    static Sprite OfTexture(std::shared_ptr<Texture> texture, bool flipped = false);
    bool HasBorder() const { return border != glm::vec4{0}; }
};

} // namespace engine
