/*
 * Checks that a frame can be recorded, compared with the last one sent, and then either sent to
 * its target or dropped, by reading pixels back. In these tests Start opens the record, the
 * renderer's usual calls fill it, and Send or Drop ends it before the next Start. The comparison
 * is with the last frame sent, so a dropped frame does not count.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/frame/FrameRecord.h"
#include "tests/engine/render/GlFixture.h"

namespace engine {
namespace {

using FrameRecordTest = GlFixture;

TEST_F(FrameRecordTest, SendsAFrameOnlyWhenAskedAndTellsAFrameLikeTheLastOneSent) {
    const auto target = RenderTexture::Create({20, 20});
    Camera camera = Camera::Overlay({20, 20});
    camera.target = target;
    const auto white = Sprite::OfTexture(Texture::White());
    const auto record = [&](glm::vec4 colour) {
        FrameRecord::Start(*renderer);
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        renderer->DrawSprite(white, glm::mat4(1), {0, 0}, {20, 20}, {.colour = colour});
        renderer->Flush();
    };
    const auto shown = [&] { return At(target->ReadPixels(), 10, 10); };

    record({1, 0, 0, 1});
    EXPECT_TRUE(FrameRecord::Changed(*renderer));
    FrameRecord::Send(*renderer, window->Size());
    EXPECT_EQ(shown(), glm::u8vec4(255, 0, 0, 255));

    record({1, 0, 0, 1});
    EXPECT_FALSE(FrameRecord::Changed(*renderer)) << "the same quads, states and targets as the frame sent";
    FrameRecord::Drop(*renderer);

    record({0, 0, 1, 1});
    EXPECT_TRUE(FrameRecord::Changed(*renderer));
    EXPECT_EQ(shown(), glm::u8vec4(255, 0, 0, 255)) << "nothing reaches the target before the frame is sent";
    FrameRecord::Drop(*renderer);
    EXPECT_EQ(shown(), glm::u8vec4(255, 0, 0, 255)) << "a dropped frame leaves the last one shown";

    // The same quads over a texture written since the last frame sent may look different.
    record({1, 0, 0, 1});
    // This green texture is not the one the sprite uses, and the quads match the red frame last
    // sent; the write alone must make the frame count as changed.
    Texture::FromImage(Solid(2, 2, {0, 255, 0, 255}), false);
    EXPECT_TRUE(FrameRecord::Changed(*renderer));
    FrameRecord::Send(*renderer, window->Size());

    // Outside a record, drawing goes straight to the target as before.
    renderer->BeginFrame();
    renderer->Begin(camera, window->Size());
    // Green differs from the red just sent, so the pixel shows that this quad was drawn without a
    // Send.
    renderer->DrawSprite(white, glm::mat4(1), {0, 0}, {20, 20}, {.colour = {0, 1, 0, 1}});
    renderer->Flush();
    EXPECT_EQ(shown(), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(FrameRecordTest, AFrameThatChangedInACornerKeepsTheRestOfTheWindowAsItWas) {
    const glm::ivec2 size = window->Size();
    const auto white = Sprite::OfTexture(Texture::White());
    const auto record = [&](glm::vec4 right) {
        FrameRecord::Start(*renderer);
        renderer->BeginFrame();
        Camera camera = Camera::Overlay(size);
        // A left half that was cleared but not drawn again would read black instead of red.
        camera.clearColour = {0, 0, 0, 1};
        renderer->Begin(camera, size);
        renderer->DrawSprite(white, glm::mat4(1), {0, 0}, {size.x / 2.0F, size.y}, {.colour = {1, 0, 0, 1}});
        renderer->DrawSprite(white, glm::mat4(1), {size.x / 2.0F, 0}, glm::vec2(size), {.colour = right});
        // Send follows the draws with no Flush between, so quads still waiting in the renderer
        // must be part of the frame.
        FrameRecord::Send(*renderer, size);
    };
    // Framebuffer 0 is the window's own. The columns read below, a quarter and three quarters
    // across, lie in the middle of the two halves.
    const auto shown = [&](int x) { return At(RenderTexture::ReadFramebuffer(0, size), x, size.y / 2); };

    record({0, 1, 0, 1});
    ASSERT_EQ(shown(size.x / 4), glm::u8vec4(255, 0, 0, 255));
    ASSERT_EQ(shown(size.x * 3 / 4), glm::u8vec4(0, 255, 0, 255));
    record({0, 0, 1, 1});
    EXPECT_EQ(shown(size.x / 4), glm::u8vec4(255, 0, 0, 255)) << "the half that did not change";
    EXPECT_EQ(shown(size.x * 3 / 4), glm::u8vec4(0, 0, 255, 255));
    record({0, 0, 1, 1});
    EXPECT_EQ(shown(size.x / 4), glm::u8vec4(255, 0, 0, 255)) << "a frame sent unchanged";
    EXPECT_EQ(shown(size.x * 3 / 4), glm::u8vec4(0, 0, 255, 255));
}

} // namespace
} // namespace engine
