#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace engine {

/// What tweens and clips fade: the alpha of an image, a text or a canvas group.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// What tweens and clips recolour: the colour of an image or a text, alpha included.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(glm::vec4 color) = 0;
};

/// What tweens and clips fill: the fill amount of an image, from 0 to 1.
class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float FillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

/// What clips swap the picture of: an image, by the sprite's key in the atlas.
class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual const std::string& SpriteName() const = 0;
    virtual void SetSprite(std::string key) = 0;
    /// Swaps to `key` unless it shows already: a clip that holds a picture sets it on every frame, and setting it
    /// again would copy the key and look the sprite up anew each time.
    void ShowSprite(const std::string& key) {
        if (SpriteName() != key)
            SetSprite(key);
    }
};

} // namespace engine
