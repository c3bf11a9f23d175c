/*
 * Draws small scenes into a render texture of 100 by 100 pixels and checks the pixels read back
 * and the renderer's counts of quads and draw calls. SetUp() opens an overlay camera on that
 * target; a test then queues quads, and a flush, its own or the one in Pixel(), submits them. The
 * window and renderer belong to the whole suite, so counts run on until BeginFrame() resets them.
 * Several tests draw one scene in two ways and compare the pictures, which shows that saving
 * quads, calls or decoding leaves the look alone. The last test draws to the window and saves a
 * screenshot.
 */
#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Atlas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/camera/Camera.h"

namespace engine {
namespace {

using Colour = glm::u8vec4;
constexpr Colour Red{255, 0, 0, 255};
constexpr Colour Green{0, 255, 0, 255};
constexpr Colour Blue{0, 0, 255, 255};
constexpr Colour White{255, 255, 255, 255};
// This is also what the tests expect where nothing was drawn, so the overlay camera's clear has to
// leave opaque black.
constexpr Colour Black{0, 0, 0, 255};

class RendererTest : public GlFixture {
protected:
    // The target is new for each test but the renderer is not, so BeginFrame() drops the counts of
    // the test before. Begin() comes last, when the camera already has its target.
    void SetUp() override {
        target = RenderTexture::Create({100, 100});
        camera = Camera::Overlay({100, 100});
        camera.target = target;
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
    }

    /// Screen y counts from the bottom; the picture's rows from the top.
    Colour Pixel(int x, int y) {
        // The first call submits the queued quads and reads the target; later calls answer from
        // that copy. Counts may therefore be checked after a call to Pixel() without a flush of
        // their own.
        if (picture.Empty()) {
            renderer->Flush();
            picture = target->ReadPixels();
        }
        // The 99 is the last row of a target 100 high: screen y 10 is row 89 of the picture.
        return At(picture, x, 99 - y);
    }

    static Sprite Whole(const std::shared_ptr<Texture>& texture, glm::vec4 border = glm::vec4{0}) {
        auto sprite = Sprite::OfTexture(texture);
        sprite.border = border;
        return sprite;
    }

    /// Ten by ten texels, each of its own colour, unsmoothed.
    static std::shared_ptr<Texture> Pattern() {
        Image image(10, 10, PixelFormat::Rgba8);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // This is the byte offset of a texel of four bytes: column 3 of row 2 starts at (2
                // * 10 + 3) * 4 = 92. Red then tells the column and green the row, and the largest
                // values, 225 for those two and 216 for blue, still fit in a byte.
                const auto at = static_cast<std::size_t>((y * 10 + x) * 4);
                image.pixels[at] = static_cast<std::uint8_t>(x * 25);
                image.pixels[at + 1] = static_cast<std::uint8_t>(y * 25);
                image.pixels[at + 2] = static_cast<std::uint8_t>((x + y) * 12);
                image.pixels[at + 3] = 200;
            }
        return Texture::FromImage(image, false);
    }

    /// Turned about the middle of the target.
    static glm::mat4 Turned(float degrees) {
        // Read from the right, this moves the middle to the origin, turns it and moves it back. At
        // 90 degrees the corner (0, 0) lands on (100, 0), so a quarter turn maps the whole target
        // onto itself.
        return glm::translate(glm::rotate(glm::translate(glm::mat4{1}, {50, 50, 0}), glm::radians(degrees), {0, 0, 1}),
                              {-50, -50, 0});
    }

    std::shared_ptr<RenderTexture> target;
    Camera camera;
    // Holds what Pixel() last read. A test that draws again after calling Pixel() must empty it
    // first, or it checks the old pixels.
    Image picture;
    glm::mat4 identity{1};
};

TEST_F(RendererTest, DrawsSpritesOfAnAtlasTintedAndBlendedInSubmissionOrder) {
    Image page(2, 1, PixelFormat::Rgba8);
    std::ranges::copy(std::array<std::uint8_t, 8>{255, 0, 0, 255, 255, 255, 255, 255}, page.pixels.begin());
    auto texture = Texture::FromImage(page, false);
    // uvMin belongs to the quad's bottom-left corner and uvMax to its top-right. As v counts from
    // the picture's top row, an upright sprite has 1 in uvMin.y and 0 in uvMax.y.
    Sprite red{.texture = texture, .uvMin = {0, 1}, .uvMax = {0.5F, 0}};
    Sprite white{.texture = texture, .uvMin = {0.5F, 1}, .uvMax = {1, 0}};

    renderer->DrawSprite(red, identity, {0, 0}, {50, 100});
    renderer->DrawSprite(white, identity, {50, 0}, {100, 100}, {.colour = {0, 0, 1, 1}});
    // Drawn later, so on top: half-transparent white over both halves.
    renderer->DrawSprite(white, identity, {0, 50}, {100, 100}, {.colour = {1, 1, 1, 0.5F}});

    EXPECT_EQ(Pixel(10, 10), Red);
    EXPECT_EQ(Pixel(90, 10), Blue);
    // Here the white at half opacity lies over red: red stays at 255, and green becomes half of
    // 255, about 128. Were the white drawn first, the red would hide it and green would be 0.
    auto blended = Pixel(10, 90);
    EXPECT_NEAR(blended.r, 255, 1);
    EXPECT_NEAR(blended.g, 128, 2);
    // The three quads share one texture, so one call takes them, and their order within the call
    // still decides what lies on top.
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().quads, 3);
}

TEST_F(RendererTest, SlicedSpriteKeepsItsBordersWhileTheMiddleStretches) {
    // Nine pixels: three red columns, three green, three blue.
    Image image(9, 9, PixelFormat::Rgba8);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            auto colour = x < 3 ? Red : x < 6 ? Green : Blue;
            std::ranges::copy(std::array{colour.r, colour.g, colour.b, colour.a}, image.Pixel(x, y).begin());
        }
    auto sprite = Whole(Texture::FromImage(image, false), {3, 3, 3, 3});

    // Drawn 90 wide, the sliced sprite keeps borders of 3: red up to x 3, green up to 87, blue
    // beyond. The simple sprite below makes each texel 10 wide, so its red reaches x 30. Hence x
    // 10 is green in one and red in the other.
    renderer->DrawSprite(sprite, identity, {0, 0}, {90, 40}, {.mode = SpriteMode::Sliced});
    renderer->DrawSprite(sprite, identity, {0, 50}, {90, 90});

    EXPECT_EQ(Pixel(1, 20), Red);
    EXPECT_EQ(Pixel(10, 20), Green) << "a stretched border would still be red here";
    EXPECT_EQ(Pixel(80, 20), Green);
    EXPECT_EQ(Pixel(88, 20), Blue);
    EXPECT_EQ(Pixel(10, 70), Red) << "the simple one stretches its border";
}

TEST_F(RendererTest, FillsShowTheirShareFromTheirOrigin) {
    auto sprite = Whole(Texture::White());
    struct Case {
        Fill fill;
        std::vector<glm::ivec2> lit;
        std::vector<glm::ivec2> dark;
    };
    // A fill lists its method, share, origin and, for the radial ones, whether it runs clockwise.
    // Horizontal origin 0 is the left and 1 the right; radial origin 0 is the bottom and 2 the
    // top. The 0.9 fill leaves the last 36 degrees before the bottom dark, on the right side: from
    // the middle, (60, 5) lies about 13 degrees off straight down and is dark, while (75, 20) lies
    // about 40 degrees off and is lit.
    std::vector<Case> cases{
        {{FillMethod::Horizontal, 0.25F, 0}, {{20, 50}}, {{30, 50}, {90, 50}}},
        {{FillMethod::Horizontal, 0.25F, 1}, {{90, 50}}, {{70, 50}, {10, 50}}},
        {{FillMethod::Vertical, 0.5F, 1}, {{50, 90}}, {{50, 10}}},
        // A quarter clockwise from the bottom edge sweeps into the bottom-left.
        {{FillMethod::Radial360, 0.25F, 0, true}, {{25, 25}}, {{75, 25}, {25, 75}, {75, 75}}},
        {{FillMethod::Radial360, 0.25F, 0, false}, {{75, 25}}, {{25, 25}, {25, 75}}},
        {{FillMethod::Radial360, 0.5F, 2, true}, {{75, 75}, {75, 25}}, {{25, 75}, {25, 25}}},
        {{FillMethod::Radial360, 0.9F, 0, true}, {{25, 25}, {25, 75}, {75, 75}, {75, 20}}, {{60, 5}}},
        {{FillMethod::Radial360, 0, 0, true}, {}, {{25, 25}, {75, 75}}},
    };
    for (const auto& [fill, lit, dark] : cases) {
        // Begin() clears the target, so no case sees the fill of the one before. The cached
        // picture is emptied below for the same reason.
        renderer->Begin(camera, window->Size());
        renderer->DrawSprite(sprite, identity, {0, 0}, {100, 100}, {.mode = SpriteMode::Filled, .fill = fill});
        picture = {};
        for (auto point : lit)
            EXPECT_EQ(Pixel(point.x, point.y), White)
                << int(fill.method) << " " << fill.amount << " at " << point.x << "," << point.y;
        for (auto point : dark)
            EXPECT_EQ(Pixel(point.x, point.y), Black)
                << int(fill.method) << " " << fill.amount << " at " << point.x << "," << point.y;
    }
}

TEST_F(RendererTest, NestedMasksClipToTheirOverlapAndLiftInOrder) {
    auto white = Texture::White();
    renderer->PushMask(identity, {20, 20}, {80, 80});
    // The overlap with the outer mask is x 50 to 80 and y 20 to 80. The point (60, 10) lies in
    // this mask alone, so it shows whether the outer one still holds while this one is pushed.
    renderer->PushMask(identity, {50, 0}, {100, 100});
    renderer->DrawTexture(white, identity, {0, 0}, {100, 100});
    renderer->PopMask();
    // The inner mask is gone, so this red covers the outer mask's full square, including the white
    // drawn before it.
    renderer->DrawTexture(white, identity, {0, 0}, {100, 100}, {1, 0, 0, 1});
    renderer->PopMask();
    renderer->DrawTexture(white, identity, {0, 0}, {10, 10}, {0, 0, 1, 1});

    EXPECT_EQ(Pixel(30, 50), Red) << "only the outer mask holds here";
    EXPECT_EQ(Pixel(60, 10), Black);
    EXPECT_EQ(Pixel(90, 50), Black);
    EXPECT_EQ(Pixel(5, 5), Blue) << "both masks are lifted";
    EXPECT_EQ(renderer->Stats().drawCalls, 1) << "a square quad is cut to its mask and drawn with the rest";
}

// A quad that would leave no pixel showing is not sent, and a picture drawn only there is never decoded: wholly
// outside the mask, or wholly inside a rectangle that something drawn later paints over.
TEST_F(RendererTest, QuadsThatCannotBeSeenAreNotSentNorTheirPicturesDecoded) {
    int decoded = 0;
    // The returned texture counts each run of its decoding function. This local name hides the
    // fixture's `picture`, which the test does not need because it checks counts and no pixels.
    const auto picture = [&decoded] {
        return Texture::Deferred({1, 1}, [&decoded] {
            ++decoded;
            Image image(1, 1, PixelFormat::Rgba8);
            std::ranges::fill(image.pixels, 255);
            return image;
        });
    };
    const std::vector<glm::vec4> hidden{{40, 40, 90, 90}};
    struct Case {
        const char* name;
        glm::vec2 min, max;
        bool drawn;
    };
    // The mask starts at 25, so a quad that ends at 20 is outside it. A quad with exactly the
    // hidden rectangle's corners counts as hidden too. Of the partly hidden one the strip from x
    // 30 to 40 still shows, and of the last one the part from (25, 25) to (60, 30).
    for (const auto& [name, min, max, drawn] :
         {Case{"wholly outside the mask", {0, 0}, {20, 20}, false}, Case{"wholly hidden", {50, 50}, {80, 80}, false},
          Case{"on the hidden rectangle's edges", {40, 40}, {90, 90}, false},
          Case{"partly hidden", {30, 50}, {80, 80}, true}, Case{"partly outside the mask", {20, 20}, {60, 30}, true}}) {
        SCOPED_TRACE(name);
        decoded = 0;
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        // The rectangles are given after Begin(), because each Begin() starts with nothing hidden,
        // as the end of this test checks.
        renderer->HideWithin(hidden);
        renderer->PushMask(identity, {25, 25}, {100, 100});
        // Each case needs a new texture: one that an earlier case had decoded would not run its
        // function again, and the count would stay at 0.
        const auto texture = picture();
        renderer->DrawTexture(texture, identity, min, max);
        renderer->PopMask();
        renderer->Flush();
        EXPECT_EQ(renderer->Stats().quads, drawn ? 1 : 0);
        EXPECT_EQ(decoded, drawn ? 1 : 0);
    }
    // The next target hides nothing until told.
    renderer->BeginFrame();
    renderer->Begin(camera, window->Size());
    // This quad lies wholly within the rectangle hidden before, so it would be dropped if that
    // rectangle outlived its Begin().
    renderer->DrawTexture(Texture::White(), identity, {50, 50}, {80, 80});
    renderer->Flush();
    EXPECT_EQ(renderer->Stats().quads, 1);
}

TEST_F(RendererTest, GlyphPagesOfAlphaTakeTheColourOfTheirQuads) {
    Image page(2, 1, PixelFormat::Alpha8);
    page.pixels = {255, 0};
    auto texture = Texture::FromImage(page, false);
    // The corners run from the bottom-left counterclockwise, and the texture coordinates follow
    // the same order. The page holds opacity alone: its first texel shows the quad's green in full
    // on the left half, and its second shows nothing on the right.
    Quad quad{{glm::vec3{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}},
              {glm::vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}},
              {0, 1, 0, 1}};
    renderer->DrawQuad(texture, quad);
    EXPECT_EQ(Pixel(20, 50), Green);
    EXPECT_EQ(Pixel(80, 50), Black);

    page.pixels = {0, 255};
    // The Pixel() calls above have already flushed the first quad, so the update cannot change
    // what it drew. The page's two texels are swapped, and the two halves must swap with them.
    texture->Update(page);
    renderer->Begin(camera, window->Size());
    renderer->DrawQuad(texture, quad);
    picture = {};
    EXPECT_EQ(Pixel(20, 50), Black) << "an update replaces the page";
    EXPECT_EQ(Pixel(80, 50), Green);
}

TEST_F(RendererTest, BoxesAreDepthTestedWhateverTheirOrder) {
    Camera perspective;
    perspective.projection = Projection::Perspective;
    perspective.position = {0, 0, 10};
    perspective.target = target;
    renderer->Begin(perspective, window->Size());
    BoxMesh box{.size = {2, 2, 2}};
    // The red box is drawn first and is nearer: its front is at z 3 and the blue one's at z 1,
    // with the camera at z 10. Without the depth test the blue box, drawn later, would cover the
    // middle.
    renderer->DrawBox(box, glm::translate(glm::mat4{1}, {0, 0, 2}), {.colour = {1, 0, 0, 1}});
    renderer->DrawBox(box, glm::scale(glm::mat4{1}, {3, 3, 1}), {.colour = {0, 0, 1, 1}});

    EXPECT_EQ(Pixel(50, 50), Red);
    auto edge = Pixel(50, 70);
    EXPECT_GT(edge.b, 100) << "the bigger box shows around the nearer one";
}

// A row of tiles: each a box whose front shows a page, with a picture printed on that front. The sides of all take
// one call and the fronts with their pictures another, and the pictures still show over their own fronts.
TEST_F(RendererTest, ARowOfPrintedBoxesTakesACallForTheSidesAndOneForTheFronts) {
    Image page(2, 1, PixelFormat::Rgba8);
    // The left texel is white, so the fronts take the box's red tint; the right one is blue, for
    // the printed picture. Both lie in one texture, without which fronts and pictures could not
    // share a call.
    std::ranges::copy(std::array<std::uint8_t, 8>{255, 255, 255, 255, 0, 0, 255, 255}, page.pixels.begin());
    auto texture = Texture::FromImage(page, false);
    Camera perspective;
    perspective.projection = Projection::Perspective;
    perspective.position = {0, 0, 10};
    perspective.target = target;
    renderer->Begin(perspective, window->Size());
    const Sprite pip{.texture = texture, .uvMin = {0.5F, 1}, .uvMax = {1, 0}};
    for (int i = 0; i < 8; ++i) {
        const glm::mat4 at = glm::translate(glm::mat4{1}, {-3.5F + static_cast<float>(i), 0, 0});
        renderer->DrawBox({.size = {0.9F, 1.8F, 0.4F}}, at,
                          {.colour = {1, 0, 0, 1}, .texture = texture, .uvMin = {0, 1}, .uvMax = {0.5F, 0}});
        // The box is 0.4 deep, so its front is at z 0.2. The picture is depth tested and lies 0.01
        // before the front; behind it, the picture would be lost.
        renderer->DrawSprite(pip, glm::translate(at, {0, 0.45F, 0.21F}), {-0.2F, -0.2F}, {0.2F, 0.2F}, {.depth = true});
    }
    // A flat quad after them still goes over them all.
    renderer->DrawTexture(Texture::White(), glm::translate(glm::mat4{1}, {0, 0, 0.3F}), {-4, -0.9F}, {4, -0.6F},
                          {0, 1, 0, 1});
    renderer->Flush();
    // One call is for the sides, one for the fronts with their pictures and one for the flat quad,
    // which has a texture of its own.
    EXPECT_EQ(renderer->Stats().drawCalls, 3);

    picture = target->ReadPixels();
    // Finds the pixel where a point of the scene lands. The division by w gives -1 to 1 across the
    // target, and adding 1 and multiplying by 50 gives 0 to 100, so a point on the camera's axis
    // lands at 50.
    const auto pixel = [&](glm::vec3 point) {
        const glm::vec4 clip = perspective.ViewProjection({100, 100}) * glm::vec4(point, 1);
        const glm::vec2 screen = (glm::vec2(clip) / clip.w + 1.0F) * 50.0F;
        return At(picture, static_cast<int>(screen.x), 99 - static_cast<int>(screen.y));
    };
    EXPECT_EQ(pixel({-3.5F, 0.45F, 0.2F}), Blue) << "the picture shows over the first front";
    EXPECT_EQ(pixel({3.5F, 0.45F, 0.2F}), Blue) << "and over the last";
    // At y 0.1 the point lies below the picture, which covers y 0.25 to 0.65, so the front itself
    // shows here.
    EXPECT_EQ(pixel({0.5F, 0.1F, 0.2F}), Red) << "the front takes its page, tinted";
    EXPECT_EQ(pixel({0.5F, -0.75F, 0.3F}), Green);
}

TEST_F(RendererTest, QuadsOfOneAtlasPageTakeOneDrawCall) {
    Image page(16, 16, PixelFormat::Rgba8);
    auto texture = Texture::FromImage(page);
    for (int i = 0; i < 400; ++i) {
        // The quads cycle through four upright strips of the page, each a quarter wide: for i = 5
        // the strip runs from 0.25 to 0.5. Sprites with different coordinates must still share the
        // call.
        Sprite sprite{.texture = texture, .uvMin = {(i % 4) / 4.0F, 1}, .uvMax = {(i % 4 + 1) / 4.0F, 0}};
        auto x = static_cast<float>(i % 20) * 5;
        auto y = static_cast<float>(i / 20) * 5;
        renderer->DrawSprite(sprite, identity, {x, y}, {x + 5, y + 5}, {.colour = {1, 1, 1, 0.5F}});
    }
    renderer->Flush();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().quads, 400);

    renderer->BeginFrame();
    EXPECT_EQ(renderer->Stats().drawCalls, 0) << "a frame counts afresh";
}

// Text and sprites of other pages alternate along a row: side by side, each page takes one call; where they overlap,
// what came later still covers what came before.
TEST_F(RendererTest, QuadsOfTwoPagesJoinTheirOwnCallsUnlessOneCoversTheOther) {
    Image pixel(1, 1, PixelFormat::Rgba8);
    std::ranges::fill(pixel.pixels, 255);
    auto first = Texture::FromImage(pixel, false);
    auto second = Texture::FromImage(pixel, false);
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i) * 10;
        // The neighbours meet exactly at x 10, 20 and so on. Two calls for ten quads mean that a
        // shared edge does not count as an overlap.
        renderer->DrawTexture(i % 2 == 0 ? first : second, identity, {x, 0}, {x + 10, 10}, {1, 0, 0, 1});
    }
    renderer->Flush();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    EXPECT_EQ(renderer->Stats().quads, 10);

    // BeginFrame() resets the counts but does not clear the target, and no Begin() follows it.
    // That is why the row drawn before is still found below.
    renderer->BeginFrame();
    renderer->DrawTexture(first, identity, {0, 20}, {100, 100}, {1, 0, 0, 1});
    renderer->DrawTexture(second, identity, {20, 40}, {80, 80}, {0, 0, 1, 1});
    renderer->DrawTexture(first, identity, {40, 50}, {60, 70}, {0, 1, 0, 1});
    EXPECT_EQ(Pixel(5, 5), Red) << "the row is still drawn";
    EXPECT_EQ(Pixel(10, 30), Red);
    EXPECT_EQ(Pixel(30, 45), Blue);
    EXPECT_EQ(Pixel(50, 60), Green) << "the last quad stays on top of the one it overlaps";
    EXPECT_EQ(renderer->Stats().drawCalls, 3);
}

// Quads of three pages, each drawn half-transparent so that any change of order where two overlap shows in the
// picture. Each scene is drawn batched and again one call per quad, and the two pictures must match to the byte.
TEST_F(RendererTest, AQuadJoinsAnEarlierCallOfItsPageUnlessAQuadInBetweenOverlapsIt) {
    struct Drawn {
        int page;
        glm::vec2 min, max;
    };
    std::array<std::shared_ptr<Texture>, 3> pages;
    // The pages look alike but are separate textures, so the renderer must keep their calls apart,
    // while the colour on screen comes from the tint alone.
    for (auto& page : pages)
        page = Texture::FromImage(Solid(1, 1, White), false);
    const auto draw = [&](const std::vector<Drawn>& scene, bool oneByOne) {
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        for (std::size_t i = 0; i < scene.size(); ++i) {
            // Seven hues in turn give quads that follow each other different tints. Two
            // overlapping quads of the same colour would look the same in either order and hide a
            // mistake.
            const float hue = static_cast<float>(i % 7) / 7.0F;
            renderer->DrawTexture(pages[scene[i].page], identity, scene[i].min, scene[i].max,
                                  {hue, 1 - hue, static_cast<float>(scene[i].page) / 2.0F, 0.5F});
            // A flush after each quad leaves nothing to join, so this way of drawing gives the
            // plain submission order as the reference.
            if (oneByOne)
                renderer->Flush();
        }
        renderer->Flush();
        return std::pair{target->ReadPixels(), renderer->Stats().drawCalls};
    };
    // The count is optional because for a random scene only the picture is known in advance. It is
    // compared with the batched drawing, not with the reference.
    const auto check = [&](const std::vector<Drawn>& scene, std::optional<int> calls, const char* name) {
        const auto [batched, drawCalls] = draw(scene, false);
        const auto reference = draw(scene, true).first;
        EXPECT_EQ(batched.pixels, reference.pixels) << name << ": the picture changed";
        if (calls)
            EXPECT_EQ(drawCalls, *calls) << name;
    };

    struct Case {
        const char* name;
        std::vector<Drawn> scene;
        int calls;
    };
    // In the scene where a quad sinks, the fourth quad, of page 1, could join the third but goes
    // back to the first, as nothing between overlaps it. The fifth covers the fourth and can then
    // join the second, which makes three calls instead of four. In the scene of two cards, the
    // page 2 picture starts its call right after the frames, before the first card's cover. The
    // second cover can then join the first: frames, two pictures and covers make four calls, where
    // a call added at the end would lead to five.
    const std::vector<Case> cases{
        {"side by side, each page takes one call",
         {{0, {0, 0}, {10, 10}},
          {1, {20, 0}, {30, 10}},
          {2, {40, 0}, {50, 10}},
          {0, {60, 0}, {70, 10}},
          {1, {80, 0}, {90, 10}},
          {2, {0, 20}, {10, 30}},
          {0, {20, 20}, {30, 30}}},
         3},
        {"a call spread wide does not stop a quad in the gap between its quads",
         {{0, {0, 0}, {10, 10}}, {1, {0, 20}, {10, 30}}, {1, {90, 20}, {100, 30}}, {0, {40, 20}, {60, 30}}},
         2},
        {"an overlapping quad of another page in between keeps the order",
         {{0, {0, 0}, {50, 50}}, {1, {25, 25}, {75, 75}}, {0, {40, 40}, {60, 60}}},
         3},
        {"an overlap further back stops the join though the nearer call is clear",
         {{0, {0, 0}, {20, 20}}, {1, {10, 10}, {30, 30}}, {2, {60, 60}, {80, 80}}, {0, {15, 15}, {25, 25}}},
         4},
        {"a quad sinks to the earliest call of its page it can reach, leaving room for what covers it",
         {{1, {0, 0}, {10, 10}},
          {0, {40, 40}, {60, 60}},
          {1, {50, 50}, {70, 70}},
          {1, {0, 80}, {10, 90}},
          {0, {0, 80}, {10, 90}}},
         3},
        {"a quad joins a call of its page, passing what is clear",
         {{0, {0, 0}, {50, 50}},
          {1, {25, 25}, {75, 75}},
          {0, {80, 0}, {90, 10}},
          {2, {0, 80}, {10, 90}},
          {0, {80, 80}, {90, 90}}},
         3},
        // Two cards, each framed on the first page with a picture of its own page under a cover of the first page.
        {"a quad of a new page starts its call just after what it lies on, so the covers over it share one call",
         {{0, {0, 0}, {40, 60}},
          {0, {50, 0}, {90, 60}},
          {1, {5, 5}, {35, 55}},
          {0, {0, 40}, {40, 60}},
          {2, {55, 5}, {85, 55}},
          {0, {50, 40}, {90, 60}}},
         4},
        {"a quad of a new page never goes before what it overlaps further back",
         {{0, {0, 0}, {50, 50}}, {1, {60, 60}, {90, 90}}, {2, {10, 10}, {20, 20}}, {0, {10, 10}, {20, 20}}},
         4},
    };
    for (const auto& [name, scene, calls] : cases)
        check(scene, calls, name);

    // A crowd of overlapping and separate quads of the three pages, in a fixed random order.
    std::mt19937 random(12);
    std::uniform_real_distribution<float> at(0, 95);
    std::uniform_real_distribution<float> size(1, 25);
    std::vector<Drawn> crowd;
    for (int i = 0; i < 300; ++i) {
        const glm::vec2 min{at(random), at(random)};
        // Braces evaluate their items from left to right, so the random numbers are drawn in a
        // definite order; in a call with parentheses the order would be up to the compiler. Quads
        // can reach past 100, so some are cut by the target's edge.
        crowd.push_back({static_cast<int>(random() % 3), min, min + glm::vec2{size(random), size(random)}});
    }
    check(crowd, std::nullopt, "a crowd");
}

// A dim of one colour over the dim of the layer it opens in: the page holds it in white and the renderer sends one
// quad in the colour of both, which looks as the two of the dim's own colour did.
TEST_F(RendererTest, AQuadOfOneColourRightOverAnotherIsSentAsOneOfBothColours) {
    constexpr Colour Dim{5, 7, 26, 179};
    const auto page = Texture::FromImage(Solid(8, 8, White), false);
    const auto painted = Texture::FromImage(Solid(8, 8, Dim), false);
    const auto background = Texture::FromImage(Solid(1, 1, White), false);
    // The page is white and the sprite carries the dim's colour, with `solid` telling the renderer
    // that its texels are all alike. `plain` has the same colour in its pixels and no such mark,
    // so its quads stay apart and give the reference.
    const Sprite solid{.texture = page, .colour = glm::vec4(Dim) / 255.0F, .solid = true};
    const Sprite plain = Whole(painted);
    const auto draw = [&](const Sprite& dim, glm::vec2 min, bool between) {
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        renderer->DrawTexture(background, identity, {0, 0}, {100, 100}, {0.9F, 0.6F, 0.2F, 1});
        // The two dims differ in opacity, so the merged colour cannot simply repeat one of them.
        // The first covers about 0.56 and the second 0.70, and one quad in their place has to
        // cover 1 - 0.44 * 0.30, about 0.87.
        renderer->DrawSprite(dim, identity, {0, 0}, {100, 100}, {.colour = {1, 1, 1, 0.8F}});
        if (between)
            renderer->DrawTexture(background, identity, {40, 40}, {60, 60}, {0, 1, 0, 0.5F});
        renderer->DrawSprite(dim, identity, min, {100, 100});
        renderer->Flush();
        return std::pair{target->ReadPixels(), renderer->Stats().quads};
    };

    const auto [merged, quads] = draw(solid, {0, 0}, false);
    const auto [stacked, stackedQuads] = draw(plain, {0, 0}, false);
    // The background is one quad and the merged dims the other; the reference sends the background
    // and two dims.
    EXPECT_EQ(quads, 2) << "the two dims went as one";
    EXPECT_EQ(stackedQuads, 3);
    for (const auto [x, y] : {std::pair{0, 0}, {50, 50}, {99, 99}})
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(At(merged, x, y)[channel], At(stacked, x, y)[channel], 1) << "at " << x << ", " << y;

    EXPECT_EQ(draw(solid, {0, 10}, false).second, 3) << "a dim of another size stays a quad of its own";
    // The half-transparent green must be tinted by the upper dim alone. Merging the dims across it
    // would change its colour, so background, dim, green and dim all stay.
    const auto [apart, apartQuads] = draw(solid, {0, 0}, true);
    EXPECT_EQ(apartQuads, 4) << "what lies between the two keeps them apart";
    EXPECT_NEAR(At(apart, 50, 50).g, At(draw(plain, {0, 0}, true).first, 50, 50).g, 1);
}

TEST_F(RendererTest, AQuadReachingUnderAHiddenRectangleIsSentAsItsPartsAroundItAndLooksTheSame) {
    // A texel of its own colour at each place shows any shift of the sampling in the parts. Ten pixels a texel: no
    // pixel's centre lies on the edge between two texels, where a hair's rounding picks either.
    const auto pattern = Pattern();
    const auto background = Texture::FromImage(Solid(1, 1, White), false);
    const Sprite dim{.texture = background, .colour = {0.1F, 0.1F, 0.3F, 0.5F}, .solid = true};
    const std::vector<glm::vec4> hidden{{10, 10, 90, 90}};
    // The picture or two dims over the whole target, and an opaque cover over the hidden rectangle.
    const auto draw = [&](bool hide, const glm::mat4& transform, bool dims) {
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        renderer->DrawTexture(background, identity, {0, 0}, {100, 100}, {0.9F, 0.6F, 0.2F, 1});
        // The rectangle is set after the background is drawn, so the background stays whole and
        // the counts show the cutting of the picture or the dims alone.
        if (hide)
            renderer->HideWithin(hidden);
        if (dims) {
            renderer->DrawSprite(dim, transform, {0, 0}, {100, 100});
            renderer->DrawSprite(dim, transform, {0, 0}, {100, 100});
        } else {
            renderer->DrawTexture(pattern, transform, {0, 0}, {100, 100}, {1, 1, 1, 0.7F});
        }
        // The cover fills exactly the hidden rectangle, so the hiding has to end before it is
        // drawn, or the cover itself would be dropped.
        renderer->HideWithin({});
        renderer->DrawTexture(background, identity, {10, 10}, {90, 90}, {0, 0, 1, 1});
        renderer->Flush();
        return std::pair{target->ReadPixels(), renderer->Stats().quads};
    };
    struct Case {
        const char* name;
        float degrees;
        bool dims;
        int quads;
    };
    // Around the rectangle from 10 to 90 a frame ten wide remains, which takes four upright parts.
    // With the background and the cover that makes six quads. At 30 degrees the quad's edges do
    // not run along the rectangle's, so it goes whole and the count stays at three.
    for (const auto& [name, degrees, dims, quads] :
         {Case{"square on the target", 0, false, 6}, Case{"turned a quarter", 90, false, 6},
          Case{"turned aslant, sent whole", 30, false, 3}, Case{"two dims, one in parts", 0, true, 6}}) {
        SCOPED_TRACE(name);
        const auto [cut, cutQuads] = draw(true, Turned(degrees), dims);
        const auto [whole, wholeQuads] = draw(false, Turned(degrees), dims);
        EXPECT_EQ(cutQuads, quads);
        EXPECT_EQ(wholeQuads, 3);
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    const int difference = std::abs(At(cut, x, y)[channel] - At(whole, x, y)[channel]);
                    EXPECT_LE(difference, 1) << "at " << x << ", " << y;
                    differing += difference > 0 ? 1 : 0;
                }
        // There are 40,000 channel values in the picture. Up to 100 of them may be off by one, so
        // a slight shift of a whole part would still fail here.
        EXPECT_LE(differing, 100) << "only the sampling's rounding differs";
    }
}

TEST_F(RendererTest, AQuadReachingOutOfAMaskIsDrawnAsItsPartInsideAndJoinsTheCallsOutside) {
    // A texel of its own colour at each place, ten pixels a texel, as above: a part that samples its picture
    // elsewhere than the quad did shows at once.
    const auto pattern = Pattern();
    const auto background = Texture::FromImage(Solid(1, 1, White), false);
    // The picture over the background, within the mask or not, and then the picture again, small and unmasked, where
    // nothing else lies.
    const auto draw = [&](bool masked, const glm::mat4& transform, glm::vec2 uvMin, glm::vec2 uvMax) {
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        renderer->DrawTexture(background, identity, {0, 0}, {100, 100}, {0.9F, 0.6F, 0.2F, 1});
        // Two of the corners lie between pixels, so the cut part has to follow the mask's
        // rounding: 25.3 goes to 25 and 84.8 to 85.
        if (masked)
            renderer->PushMask(identity, {25.3F, 15}, {75, 84.8F});
        renderer->DrawTexture(pattern, transform, {0, 0}, {100, 100}, {1, 1, 1, 0.7F}, uvMin, uvMax);
        if (masked)
            renderer->PopMask();
        renderer->DrawTexture(pattern, identity, {90, 0}, {100, 10});
        renderer->Flush();
        return std::pair{target->ReadPixels(), renderer->Stats().drawCalls};
    };
    struct Case {
        const char* name;
        float degrees;
        glm::vec2 uvMin, uvMax;
        int calls;
    };
    // In the mirrored case u falls from 1 to 0 as x grows, so a cut that takes the coordinates as
    // rising would sample the wrong texels.
    for (const auto& [name, degrees, uvMin, uvMax, calls] :
         {Case{"square on the target", 0, {0, 1}, {1, 0}, 2}, Case{"turned a quarter", 90, {0, 1}, {1, 0}, 2},
          Case{"mirrored", 0, {1, 0}, {0, 1}, 2}, Case{"turned aslant, clipped by the mask", 30, {0, 1}, {1, 0}, 3}}) {
        SCOPED_TRACE(name);
        const auto [masked, maskedCalls] = draw(true, Turned(degrees), uvMin, uvMax);
        const auto [whole, wholeCalls] = draw(false, Turned(degrees), uvMin, uvMax);
        EXPECT_EQ(maskedCalls, calls);
        EXPECT_EQ(wholeCalls, 2);
        // Outside the mask only the background and the small picture show.
        const auto plain = draw(false, glm::translate(glm::mat4{1}, {1000, 0, 0}), uvMin, uvMax).first;
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // The mask's pixels, rounded from its corners; screen y counts from the bottom, the picture's rows
                // from the top.
                const bool inside = x >= 25 && x < 75 && 99 - y >= 15 && 99 - y < 85;
                const Image& expected = inside ? whole : plain;
                for (int channel = 0; channel < 4; ++channel) {
                    const int difference = std::abs(At(masked, x, y)[channel] - At(expected, x, y)[channel]);
                    EXPECT_LE(difference, 1) << "at " << x << ", " << y;
                    differing += difference > 0 ? 1 : 0;
                }
            }
        EXPECT_LE(differing, 100) << "only the sampling's rounding differs";
    }
}

TEST_F(RendererTest, ReadsBackTheRenderTextureAndDrawsItAsASprite) {
    renderer->DrawTexture(Texture::White(), identity, {0, 50}, {100, 100}, {1, 0, 0, 1});
    auto source = target;
    // A flat picture needs no depth: the copy is drawn into a texture without it.
    auto other = RenderTexture::Create({100, 100}, RenderTexture::Depth::None);
    auto second = Camera::Overlay({100, 100});
    second.target = other;
    // Nothing was flushed for the first target yet. Its red quad must still be in the texture by
    // the time the copy samples it, so changing the camera must not lose or delay what was queued.
    renderer->Begin(second, window->Size());
    renderer->DrawSprite(source->AsSprite(), identity, {0, 0}, {100, 100});
    renderer->Flush();
    auto copy = other->ReadPixels();
    // Row 10 from the top is screen y 89, within the red upper half. A copy turned upside down
    // would swap this check and the next.
    EXPECT_EQ(At(copy, 50, 10), Red) << "the top stays on top";
    EXPECT_EQ(At(copy, 50, 90), Black);
}

TEST_F(RendererTest, APictureWithCopiesLooksTheSameWithoutTheSizesLargerThanItIsDrawnAt) {
    Image image(64, 64, PixelFormat::Rgba8);
    // Each fourth byte is alpha and stays opaque. A row is 64 * 4 = 256 bytes, after which i * 37
    // alone would repeat; the second term shifts each row by 11, so that rows differ.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 37 + i / 256 * 11);
    const std::vector<Image> copies{image.Halved(), image.Halved().Halved()};
    const auto whole = Texture::FromImage(image, copies);
    std::vector<int> made;
    // `skip` is the number of larger sizes left out. For 2 the function gives the copy of 16
    // alone, for 1 the copy of 32 followed by that of 16, and for 0 the full picture with both.
    const auto lazy = Texture::DeferredWithMipmaps(image.Size(), 2, [&](int skip) {
        made.push_back(skip);
        if (skip == 0)
            return Texture::FromImage(image, copies);
        const auto at = static_cast<std::size_t>(skip);
        return Texture::FromImage(copies[at - 1], std::span(copies).subspan(at));
    });
    // Each picture in turn at exactly a quarter of its size and at less, then also at half, then also at its full
    // size in the same frame, after the smaller ones have already been batched with the name of the picture without
    // its larger sizes.
    const auto draw = [&](const std::shared_ptr<Texture>& texture, int largest) {
        picture = {};
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        renderer->DrawTexture(texture, identity, {0, 0}, {16, 16});
        // This one is 12 wide, less than the smallest copy, and lies off the pixel grid, so the
        // sampling between texels is compared too.
        renderer->DrawTexture(texture, identity, {17.5F, 3.25F}, {29.5F, 15.25F});
        if (largest >= 1)
            renderer->DrawTexture(texture, identity, {0, 30}, {32, 62});
        if (largest >= 2)
            renderer->DrawTexture(texture, identity, {34, 36}, {98, 100});
        // Called for what it does besides returning a colour: it flushes and fills `picture`,
        // which is returned next.
        Pixel(0, 0);
        return picture;
    };
    for (int largest = 0; largest <= 2; ++largest) {
        // Both calls draw a frame of their own from a cleared target, so it does not matter which
        // of them the compiler runs first.
        EXPECT_EQ(draw(lazy, largest).pixels, draw(whole, largest).pixels) << "drawn up to size " << largest;
        EXPECT_EQ(lazy->MayLackFullSize(), largest < 2);
    }
    // Each step up loads once, when a quad first needs it, and later quads of the same size or
    // smaller reuse what is there.
    EXPECT_EQ(made, (std::vector{2, 1, 0}));
}

TEST_F(RendererTest, ASheetCutsOutOnlyTheSpritesDrawnLargerAndLooksAsTheWholeSheetDoes) {
    // Four sprites with margins, on a sheet of noise, so that a texel sampled from the wrong place shows.
    Image image(128, 128, PixelFormat::Rgba8);
    std::mt19937 noise(7);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(noise());
    // The rects are x, y, width and height from the sheet's top. The last is not square, so a
    // mix-up of width and height would show.
    const std::vector<glm::ivec4> rects{{4, 4, 24, 24}, {36, 4, 24, 24}, {4, 36, 24, 24}, {36, 36, 24, 20}};
    const std::vector<Image> copies{image.Halved(), image.Halved().Halved()};
    const auto whole = Texture::FromImage(image, copies);
    std::vector<int> made;
    int sheetsMade = 0;
    std::size_t cutOutsRead = 0;
    // The three functions make the sheet with `skip` sizes left out, a sheet of the smaller copies
    // with the cut-outs a layout names, and further cut-outs for a sheet that exists. The counters
    // record which way the texture took.
    const auto sheet = Texture::DeferredSheet(
        image.Size(), 2, rects,
        [&](int skip) {
            made.push_back(skip);
            if (skip == 0)
                return Texture::FromImage(image, copies);
            const auto at = static_cast<std::size_t>(skip);
            return Texture::FromImage(copies[at - 1], std::span(copies).subspan(at));
        },
        [&](const SheetLayout& layout) {
            ++sheetsMade;
            std::vector<Image> cutOuts;
            for (const auto& cut : layout.cutOuts)
                cutOuts.push_back(image.Cut(cut.source));
            // The sheet gets the smaller copies and the full-size cut-outs, but not the full image
            // itself.
            return Texture::FromSheet(copies, cutOuts, layout);
        },
        [&](std::span<const glm::ivec4> sources) {
            cutOutsRead += sources.size();
            std::vector<Image> cutOuts;
            for (const auto& source : sources)
                cutOuts.push_back(image.Cut(source));
            return cutOuts;
        });
    const auto spriteOf = [&rects](const std::shared_ptr<Texture>& texture, std::size_t index) {
        Sprite sprite;
        sprite.texture = texture;
        const glm::vec4 rect(rects[index]);
        // For the rect 36, 36, 24, 20 this gives v 56 / 128 at the bottom and 36 / 128 at the top.
        sprite.uvMin = glm::vec2(rect.x, rect.y + rect.w) / 128.0F;
        sprite.uvMax = glm::vec2(rect.x + rect.z, rect.y) / 128.0F;
        sprite.size = {rect.z, rect.w};
        return sprite;
    };
    // Every sprite at half its size, then more of them drawn larger, a sliced one among them: the first makes the
    // sheet, the next goes into the room left in its texture, and of the two drawn larger in the last frame the
    // first goes into that room and the second into the texture grown on the card, the quads of the first batched
    // before it grew. The small ones are drawn again after the larger ones.
    const std::vector<std::pair<std::size_t, glm::vec4>> larger{
        {0, {2.5F, 20.25F, 34.5F, 52.25F}}, {3, {50, 40, 90, 74}}, {1, {10, 60, 98, 99}}, {2, {60, 14, 96, 50}}};
    const auto draw = [&](const std::shared_ptr<Texture>& texture, std::size_t enlarged) {
        picture = {};
        renderer->BeginFrame();
        renderer->Begin(camera, window->Size());
        for (std::size_t i = 0; i < rects.size(); ++i)
            renderer->DrawSprite(spriteOf(texture, i), identity, {12.0F * i, 0}, {12.0F * i + 12, 12});
        for (std::size_t i = 0; i < enlarged; ++i) {
            auto sprite = spriteOf(texture, larger[i].first);
            // The third of the enlarged sprites gets borders of 4. It is then drawn sliced, as
            // several quads, whose inner coordinates must also be carried over to the cut-out.
            if (i == 2)
                sprite.border = {4, 4, 4, 4};
            renderer->DrawSprite(sprite, identity, glm::vec2(larger[i].second),
                                 {larger[i].second.z, larger[i].second.w});
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            renderer->DrawSprite(spriteOf(texture, i), identity, {12.0F * i + 50, 0}, {12.0F * i + 56, 6});
        Pixel(0, 0);
        return picture;
    };
    // The sheet keeps its state from one round to the next, so each round adds to what the earlier
    // ones cut out. The jump from 2 to 4 puts two new sprites in one frame.
    for (const std::size_t enlarged : std::initializer_list<std::size_t>{0, 1, 2, 4}) {
        EXPECT_EQ(draw(sheet, enlarged).pixels, draw(whole, enlarged).pixels) << enlarged << " sprites drawn larger";
        EXPECT_TRUE(sheet->MayLackFullSize()) << "the sheet is never made whole";
    }
    EXPECT_EQ(made, (std::vector{1}));
    EXPECT_EQ(sheetsMade, 1);
    // The first enlarged sprite came with the sheet's own layout, so the other three are read
    // through the last function, once each.
    EXPECT_EQ(cutOutsRead, 3U);
    // This comes last because it makes the sheet whole, which the checks above say that drawing
    // did not do.
    EXPECT_EQ(sheet->ReadPixels().pixels, image.pixels) << "reading it back makes it whole";
}

TEST_F(RendererTest, ANewRenderTextureIsClear) {
    // Three by two texels of four bytes are 24 bytes. The picture is read before anything is
    // drawn, so the zeros have to come from Create().
    EXPECT_EQ(RenderTexture::Create({3, 2})->ReadPixels().pixels, std::vector<std::uint8_t>(24, 0));
}

std::filesystem::path ProgramFolder() {
    // The link names the running program on Linux, so the folder is found whatever the working
    // directory is. On a system without /proc the call throws.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Image Gradient(int width, int height, glm::vec3 from, glm::vec3 to, bool radial) {
    Image image(width, height, PixelFormat::Rgba8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The radial share reaches 1 at 0.7 of the width, about the distance of a corner in a
            // square picture: for 64 that is 44.8, and the corner lies 45.3 from the middle.
            // Without the clamp below, the colours there would run past `to`.
            auto share = radial ? glm::length(glm::vec2(x - width / 2, y - height / 2)) / (0.7F * width)
                                : static_cast<float>(y) / height;
            auto colour = glm::mix(from, to, glm::clamp(share, 0.0F, 1.0F)) * 255.0F;
            std::ranges::copy(std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(colour.r),
                                                          static_cast<std::uint8_t>(colour.g),
                                                          static_cast<std::uint8_t>(colour.b), 255},
                              image.Pixel(x, y).begin());
        }
    return image;
}

Image Panel(int side, int corner) {
    Image image(side, side, PixelFormat::Rgba8);
    // These colours are already on the scale of 0 to 255, unlike those given to Gradient(), so
    // they are not multiplied before the cast.
    auto top = glm::vec3{0x31, 0x3b, 0x7a};
    auto bottom = glm::vec3{0x1a, 0x20, 0x50};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The distance to the inner square, set in by `corner`, shapes a rounded panel. With
            // side 96 and corner 30 that square runs from 30 to 65. Halfway down the left side,
            // the pixel at x 0 is 30 away and clear, x 1 to 3 are opaque rim, and from x 4 the
            // distance is 26 or less and the gradient shows.
            glm::vec2 nearest = glm::clamp(glm::vec2(x, y), glm::vec2(corner), glm::vec2(side - 1 - corner));
            auto distance = glm::length(glm::vec2(x, y) - nearest);
            auto alpha = glm::clamp(corner - distance, 0.0F, 1.0F);
            auto rim = distance > corner - 4;
            auto colour = rim ? glm::vec3{0xf5, 0xc2, 0x4a} : glm::mix(top, bottom, static_cast<float>(y) / side);
            std::ranges::copy(std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(colour.r),
                                                          static_cast<std::uint8_t>(colour.g),
                                                          static_cast<std::uint8_t>(colour.b),
                                                          static_cast<std::uint8_t>(alpha * 255)},
                              image.Pixel(x, y).begin());
        }
    return image;
}

TEST_F(RendererTest, ScreenshotOfASampleScene) {
    auto size = window->Size();
    // The content folder must lie beside the test program and hold the two flags drawn below, or
    // the test fails with an exception.
    auto content = Atlas::Load(ProgramFolder() / "content");
    auto felt = Texture::FromImage(Gradient(64, 64, {0.12F, 0.6F, 0.53F}, {0.04F, 0.26F, 0.25F}, true));
    auto panel = Sprite::OfTexture(Texture::FromImage(Panel(96, 30)));
    // The corners are rounded within 30 pixels, so borders of 32 hold the whole curve and
    // stretching leaves it out.
    panel.border = {32, 32, 32, 32};
    auto white = Texture::White();

    renderer->BeginFrame();
    // No camera in this test is given a target, so the scene goes to the window, where the
    // screenshot takes it from.
    auto board = Camera::Overlay(size);
    board.clearColour = {0.1F, 0.1F, 0.2F, 1};
    renderer->Begin(board, size);
    renderer->DrawTexture(felt, identity, {0, 0}, size);

    Camera tiles;
    tiles.projection = Projection::Perspective;
    tiles.fieldOfView = 40;
    // The camera stands 6 below the middle and 14 before it, and the turn of 22 degrees about x
    // tips its view up, almost straight at the origin.
    tiles.position = {0, -6, 14};
    tiles.rotation = glm::angleAxis(glm::radians(22.0F), glm::vec3{1, 0, 0});
    // Clearing depth alone keeps the felt in view behind the boxes. The last camera clears
    // nothing, so its sprites go over both.
    tiles.clear = ClearFlags::Depth;
    renderer->Begin(tiles, size);
    for (int i = 0; i < 4; ++i) {
        auto transform = glm::rotate(glm::translate(glm::mat4{1}, {-4.5F + 3.0F * i, 0, 0}), glm::radians(10.0F * i),
                                     glm::vec3{0, 0, 1});
        renderer->DrawBox({.size = {1.2F, 2.4F, 0.35F}}, transform, {.colour = {1, 0.99F, 0.93F, 1}});
    }

    auto ui = Camera::Overlay(size);
    ui.clear = ClearFlags::Nothing;
    renderer->Begin(ui, size);
    renderer->DrawSprite(panel, identity, {10, 110}, {170, 170}, {.mode = SpriteMode::Sliced});
    renderer->PushMask(identity, {20, 120}, {160, 160});
    for (int i = 0; i < 5; ++i) {
        auto flag = content[i % 2 == 0 ? "flags/AD" : "flags/AE"];
        // The fifth flag starts at x 164, beyond the mask's edge at 160, so it does not show; the
        // fourth ends exactly on that edge.
        auto x = 20.0F + 36.0F * i;
        renderer->DrawSprite(flag, identity, {x, 126}, {x + 32, 150});
    }
    renderer->PopMask();
    renderer->DrawSprite(
        Sprite::OfTexture(white), identity, {250, 110}, {310, 170},
        {.colour = {1, 0.89F, 0.48F, 1}, .mode = SpriteMode::Filled, .fill = {FillMethod::Radial360, 0.7F, 2, true}});
    renderer->Flush();
    // This is an upper bound and not an exact count, so the scene may be batched better without
    // breaking the test.
    EXPECT_LE(renderer->Stats().drawCalls, 8);

    auto file = ProgramFolder() / "pictures" / "render-sample.png";
    std::filesystem::create_directories(file.parent_path());
    window->Screenshot(file);
    auto shot = Image::LoadPng(file);
    // An assertion that ends the test, since the pixel positions below are worked out from this
    // size.
    ASSERT_EQ(shot.Size(), size);
    auto felt_pixel = At(shot, 5, size.y - 5);
    EXPECT_GT(felt_pixel.g, felt_pixel.r) << "the felt is green";
    // This point is 20 right of the gauge's middle and about 9 above it, some 66 degrees clockwise
    // from the top, well within the 252 degrees that a share of 0.7 fills.
    auto fill = At(shot, 300, size.y - 150);
    // The tint's 0.89 and 0.48 become 227 and 122 of 255.
    EXPECT_EQ(fill, (Colour{255, 227, 122, 255})) << "the gauge is gold";
}

} // namespace
} // namespace engine
