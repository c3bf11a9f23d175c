#pragma once

#include "engine/render/Image.h"

namespace zuviva {

/// Rotates a picture without smearing its hard edges: pads it to a square as wide as its diagonal, enlarges that eight
/// times with a similarity-based Scale2x, and samples the enlarged copy while turning. One rotator serves one turn.
class ImageRotator {
public:
    struct Bounds {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// The square's side for a picture: its diagonal rounded, made even.
    static int SquareSide(int width, int height);

    /// The picture turned by `degrees` (counter-clockwise) in the middle of a transparent square.
    engine::Image SetRotate(const engine::Image& source, float degrees);

    float Angle = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int xPad = 0;
    int yPad = 0;
    /// Where the picture lies inside the square, and later inside its enlargement.
    Bounds scaledTexBounds;
    engine::Image referenceTexture;
    engine::Image rotatedTexture;

private:
    void Init(const engine::Image& source);
    void Scale2x();
    void Rotate(float degrees);
};

} // namespace zuviva
