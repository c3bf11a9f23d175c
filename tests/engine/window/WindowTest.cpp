#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/camera/Camera.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// A frame that takes the software driver a while: many translucent layers over the whole window, yet well within
// the second the window waits for a frame even on a busy machine.
void DrawSlowFrame(Renderer& renderer, glm::ivec2 size, const std::shared_ptr<Texture>& white) {
    renderer.BeginFrame();
    renderer.Begin(Camera::Overlay(size), size);
    for (int layer = 0; layer < 100; ++layer)
        renderer.DrawTexture(white, glm::mat4{1}, {0, 0}, glm::vec2{size}, {1, 1, 1, 0.1F});
    renderer.Flush();
}

TEST(WindowTest, ShowingAFrameWaitsUntilTheFrameBeforeItIsFinished) {
    auto window = Window::Open({.title = "test", .size = {1280, 720}, .hidden = true});
    Renderer renderer;
    Image pixel(1, 1, PixelFormat::Rgba8);
    std::ranges::fill(pixel.pixels, 255);
    const auto white = Texture::FromImage(pixel);
    const glm::ivec2 size = window->Size();

    DrawSlowFrame(renderer, size, white);
    GLsync first = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    window->Present();
    DrawSlowFrame(renderer, size, white);
    window->Present();

    GLint status = 0;
    glGetSynciv(first, GL_SYNC_STATUS, 1, nullptr, &status);
    EXPECT_EQ(status, GL_SIGNALED) << "a hidden window would go on drawing the frames still queued";
    glDeleteSync(first);
}

} // namespace
} // namespace engine
