/*
 * Crops, resizes and overlays the pictures of a share and writes them to disk. The picture
 * routines reach pixels through GetPixel and SetPixel, which turn the row around, so their own
 * arithmetic has row 0 at the bottom. They return new images, leave their inputs unchanged and
 * share no state. The pixel pair adds no range check, so the loops that call it must keep their
 * coordinates inside the image.
 */
#include "services/sharing/SharedMediaHandler.h"

#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <filesystem>

namespace zuviva::media {

Rgba GetPixel(const engine::Image& image, int x, int y) {
    // In an image 100 rows high, y = 0 is stored row 99 and y = 99 is stored row 0.
    const auto pixel = image.Pixel(x, image.height - 1 - y);
    // The format has one byte per pixel, which is read as the alpha of a white pixel.
    if (image.format == engine::PixelFormat::Alpha8)
        return {255, 255, 255, pixel[0]};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void SetPixel(engine::Image& image, int x, int y, const Rgba& pixel) {
    const auto target = image.Pixel(x, image.height - 1 - y);
    // Only the alpha can be kept in this format; the colour is dropped.
    if (image.format == engine::PixelFormat::Alpha8)
        target[0] = pixel[3];
    else
        std::copy(pixel.begin(), pixel.end(), target.begin());
}

engine::Image CropImage(const engine::Image& source, int width, int height, int xOffset, int yOffset) {
    if (width < 1 || width > source.width)
        width = source.width;
    if (height < 1 || height > source.height)
        height = source.height;
    // The offsets are corrected after the size, which by now fits the source, so moving one in
    // cannot make it negative. With a source 1080 wide, width 450 and offset 700 reach 1150, and
    // the offset becomes 630.
    if (xOffset < 1)
        xOffset = 0;
    else if (xOffset + width > source.width)
        xOffset = source.width - width;
    if (yOffset < 1)
        yOffset = 0;
    else if (yOffset + height > source.height)
        yOffset = source.height - height;

    engine::Image result(width, height, source.format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(result, x, y, GetPixel(source, xOffset + x, yOffset + y));
    return result;
}

engine::Image Resize(const engine::Image& source, int width, int height) {
    engine::Image result(std::max(width, 0), std::max(height, 0), source.format);
    if (source.Empty())
        return result;
    for (int y = 0; y < result.height; ++y) {
        // The product is taken in 64 bits so that it cannot overflow, and the division rounds
        // down. From 600 rows to 819, the last row 818 reads source row 599, so the index stays in
        // range.
        const int sourceY = static_cast<int>((static_cast<long long>(y) * source.height) / result.height);
        for (int x = 0; x < result.width; ++x) {
            const int sourceX = static_cast<int>((static_cast<long long>(x) * source.width) / result.width);
            SetPixel(result, x, y, GetPixel(source, sourceX, sourceY));
        }
    }
    return result;
}

engine::Image Overlay(const engine::Image& base, bool setOverlayWidthByBase, const engine::Image& overlay,
                      int overlayWidth, int overlayHeight, OverlayHorizontalPosition horizontalPosition,
                      OverlayVerticalPosition verticalPosition, int topMargin, int bottomMargin, int leftMargin,
                      int rightMargin, bool setBaseWidthByOverlay) {
    engine::LogInfo("SharedMediaHandler - Overlay function");
    // The given overlay size takes effect here only when the flag is set. The reference keeps the
    // temporary alive until the function ends.
    const engine::Image& top = setOverlayWidthByBase ? Resize(overlay, overlayWidth, overlayHeight) : overlay;
    engine::Image under;
    if (setBaseWidthByOverlay && base.width > 0) {
        // The base is scaled to the overlay's width plus margins, in its own proportions, but
        // never lower than the overlay with its margins. A base of 400 by 800 widened to 500
        // becomes 1000 high.
        const int width = overlayWidth + leftMargin + rightMargin;
        const int height = std::max(static_cast<int>(static_cast<float>(width) / static_cast<float>(base.width) *
                                                     static_cast<float>(base.height)),
                                    overlayHeight + topMargin + bottomMargin);
        under = Resize(base, width, height);
    }
    const engine::Image& bottom = setBaseWidthByOverlay && base.width > 0 ? under : base;

    // The side margins count only for Left and Right; Middle ignores them.
    int x0 = leftMargin;
    if (horizontalPosition == OverlayHorizontalPosition::Middle)
        x0 = bottom.width / 2 - top.width / 2;
    else if (horizontalPosition == OverlayHorizontalPosition::Right)
        x0 = bottom.width - rightMargin - top.width;
    int y0 = 0;
    // Rows count upwards, so Top subtracts: on a base of 819 rows, a margin of 170 and an overlay
    // of 600 give y0 = 49.
    if (verticalPosition == OverlayVerticalPosition::Top)
        y0 = bottom.height - topMargin - top.height;
    else if (verticalPosition == OverlayVerticalPosition::Middle)
        y0 = bottom.height / 2 - top.height / 2;
    else if (verticalPosition == OverlayVerticalPosition::Bottom)
        y0 = bottomMargin;

    engine::Image result(bottom.width, bottom.height, engine::PixelFormat::Rgba8);
    for (int y = 0; y < bottom.height; ++y)
        for (int x = 0; x < bottom.width; ++x)
            SetPixel(result, x, y, GetPixel(bottom, x, y));
    // Only the part of the overlay that falls on the base is laid down.
    const int fromX = std::max(0, -x0);
    // With x0 = -20, an overlay 500 wide and a base 460 wide, columns 20 to 479 are laid on 0 to
    // 459. An overlay wholly outside gives an empty range.
    const int toX = std::min(top.width, bottom.width - x0);
    const int fromY = std::max(0, -y0);
    const int toY = std::min(top.height, bottom.height - y0);
    for (int j = fromY; j < toY; ++j) {
        for (int i = fromX; i < toX; ++i) {
            const Rgba pixel = GetPixel(top, i, j);
            // There is no blending: alpha 128 replaces the base pixel, alpha included, and 127
            // leaves it.
            if (pixel[3] > 127)
                SetPixel(result, x0 + i, y0 + j, pixel);
        }
    }
    return result;
}

bool SaveTextureAsPNG(const std::string& fileName, const engine::Image& texture) {
    const std::filesystem::path path = engine::Service<engine::DataFolder>().Path() / fileName;
    engine::LogInfo("SharedMediaHandler imgUrl = {}", path.string());
    try {
        // The file name may itself contain folders, which have to exist before the file is
        // written.
        std::filesystem::create_directories(path.parent_path());
        texture.SavePng(path);
    } catch (const std::exception& error) {
        engine::LogError("ERROR - SharedMediaHandler = {}", error.what());
        return false;
    }
    engine::LogInfo("SharedMediaHandler successfully saved after crop");
    return true;
}

} // namespace zuviva::media
