/*
 * Builds texture arrays from small solid pictures and reads the layers back from the GPU to check
 * size, order, format and refusals.
 */
#include "dormant/ui/assets/images/Texture2DArrayGenerator.h"

#include "tests/engine/render/GlFixture.h"

namespace zuviva {
namespace {

using Texture2DArrayGeneratorTest = engine::GlFixture;

TEST_F(Texture2DArrayGeneratorTest, StacksEachPictureAsALayerInListOrderInTheFormatAsked) {
    // The pictures differ in colour and in alpha, so swapped layers show up in either format.
    const std::vector<engine::Image> pictures{Solid(4, 2, {255, 0, 0, 255}), Solid(4, 2, {0, 0, 255, 128})};
    auto array = Texture2DArrayGenerator::Generate(pictures, engine::PixelFormat::Rgba8);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->Size(), glm::ivec2(4, 2));
    EXPECT_EQ(array->Layers(), 2);
    // The last pixel of a 4 by 2 picture; the other layer is read at its first.
    EXPECT_EQ(At(array->ReadLayer(0), 3, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(array->ReadLayer(1), 0, 0), glm::u8vec4(0, 0, 255, 128));

    auto alpha = Texture2DArrayGenerator::Generate(pictures, engine::PixelFormat::Alpha8);
    EXPECT_EQ(alpha->Format(), engine::PixelFormat::Alpha8);
    const auto layer = alpha->ReadLayer(1);
    EXPECT_EQ(layer.format, engine::PixelFormat::Alpha8);
    EXPECT_EQ(layer.pixels.front(), 128) << "a colour picture keeps its alpha";

    // Layers of an array share one size, so pictures of 4x2 and 2x2 are refused, as is an empty
    // list.
    const std::vector<engine::Image> uneven{Solid(4, 2, {}), Solid(2, 2, {})};
    EXPECT_THROW(Texture2DArrayGenerator::Generate(uneven, engine::PixelFormat::Rgba8), engine::ImageError);
    EXPECT_THROW(Texture2DArrayGenerator::Generate({}, engine::PixelFormat::Rgba8), engine::ImageError);
}

} // namespace
} // namespace zuviva
