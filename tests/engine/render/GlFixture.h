#pragma once

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/window/Window.h"

namespace engine {

/// A hidden window whose context the suite's tests draw with.
class GlFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        window = Window::Open({.title = "test", .size = {320, 180}, .hidden = true});
        renderer = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }

    static Image Solid(int width, int height, glm::u8vec4 colour) {
        Image image(width, height, PixelFormat::Rgba8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::ranges::copy(std::array{colour.r, colour.g, colour.b, colour.a}, image.Pixel(x, y).begin());
        return image;
    }
    /// Pixels are read with y from the top, as pictures are stored.
    static glm::u8vec4 At(const Image& image, int x, int y) {
        auto pixel = image.Pixel(x, y);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<Renderer> renderer;
};

} // namespace engine
