#pragma once

#include "engine/render/Image.h"

#include <array>
#include <cstdint>
#include <string>

namespace zuviva {

/// Where an overlay sits across its base.
enum class OverlayHorizontalPosition { Left = 0, Middle = 1, Right = 2 };
/// Where an overlay sits up its base.
enum class OverlayVerticalPosition { Top = 0, Middle = 1, Bottom = 2 };

/// The picture routines of the share composer. Coordinates count columns from the left and rows upwards from the
/// bottom row 0; the images themselves keep their rows from the top.
namespace media {

using Rgba = std::array<std::uint8_t, 4>;

/// The pixel at column x and row y counted from the bottom.
Rgba GetPixel(const engine::Image& image, int x, int y);
void SetPixel(engine::Image& image, int x, int y, const Rgba& pixel);

/// The block of `source` whose lower left corner is at the offsets. A size below 1 or beyond the source becomes the
/// source's; an offset below 1 becomes 0, and one that would reach past the far edge is moved in.
engine::Image CropImage(const engine::Image& source, int width, int height, int xOffset, int yOffset);

/// A copy of `base` with the overlay's opaque pixels (alpha above one half) laid on it at the given place; the others
/// keep the base. What lies outside the base is cut off.
engine::Image Overlay(const engine::Image& base, bool setOverlayWidthByBase, const engine::Image& overlay,
                      int overlayWidth, int overlayHeight, OverlayHorizontalPosition horizontalPosition,
                      OverlayVerticalPosition verticalPosition, int topMargin = 0, int bottomMargin = 0,
                      int leftMargin = 0, int rightMargin = 0, bool setBaseWidthByOverlay = false);

/// The picture at another size, each pixel taken from its nearest source pixel.
engine::Image Resize(const engine::Image& source, int width, int height);

/// Writes the picture as a PNG file of that name in the app's data folder. False, with the reason logged, when it
/// cannot be written.
bool SaveTextureAsPNG(const std::string& fileName, const engine::Image& texture);

} // namespace media
} // namespace zuviva
