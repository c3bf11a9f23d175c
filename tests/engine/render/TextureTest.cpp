#include <gtest/gtest.h>

#include <vector>

#include "GlFixture.h"
#include "assets/images/DownloadedImage.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

/// A picture whose every byte differs from its neighbours', so that a row out of place shows.
Image Counting(int width, int height, PixelFormat format) {
    Image image(width, height, format);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

using TextureTest = GlFixture;

TEST_F(TextureTest, ReplacesOnlyTheRowsAskedForAndReadsBackAsUploaded) {
    for (auto format : {PixelFormat::Alpha8, PixelFormat::Rgba8}) {
        SCOPED_TRACE(format == PixelFormat::Alpha8 ? "alpha" : "colour");
        Image image = Counting(5, 6, format);
        auto texture = Texture::FromImage(image);
        EXPECT_EQ(texture->ReadPixels().pixels, image.pixels);

        Image changed = image;
        std::ranges::fill(changed.pixels, 0);
        texture->UpdateRows(changed.pixels, 2, 3);
        const Image read = texture->ReadPixels();
        const auto row = static_cast<std::size_t>(image.width * Image::BytesPerPixel(format));
        for (std::size_t y = 0; y < 6; ++y) {
            const bool replaced = y >= 2 && y < 5;
            const auto& expected = replaced ? changed : image;
            EXPECT_TRUE(std::equal(read.pixels.begin() + y * row, read.pixels.begin() + (y + 1) * row,
                                   expected.pixels.begin() + y * row))
                << "row " << y;
        }
        EXPECT_THROW(texture->UpdateRows(std::span(changed.pixels).first(row), 0, 1), ImageError)
            << "the rows come from a whole picture of the texture's size";
    }
}

TEST_F(TextureTest, APictureWithItsSmallerCopiesReadsBackWholeAndTakesOnlyCopiesHalvingInTurn) {
    for (auto format : {PixelFormat::Alpha8, PixelFormat::Rgba8}) {
        SCOPED_TRACE(format == PixelFormat::Alpha8 ? "alpha" : "colour");
        const Image image = Counting(9, 6, format);
        const std::vector<Image> copies{image.Halved(), image.Halved().Halved()};
        auto texture = Texture::FromImage(image, copies);
        EXPECT_EQ(texture->ReadPixels().pixels, image.pixels);
        // A picture replaced later may have another size.
        const Image wider = Counting(12, 2, format);
        texture->Update(wider);
        EXPECT_EQ(texture->Size(), glm::ivec2(12, 2));
        EXPECT_EQ(texture->ReadPixels().pixels, wider.pixels);

        const std::vector<Image> skipping{image.Halved().Halved()};
        EXPECT_THROW(Texture::FromImage(image, skipping), ImageError);
        const std::vector<Image> otherFormat{
            Counting(4, 3, format == PixelFormat::Alpha8 ? PixelFormat::Rgba8 : PixelFormat::Alpha8)};
        EXPECT_THROW(Texture::FromImage(image, otherFormat), ImageError);
    }
}

TEST_F(TextureTest, ADeferredPictureIsDecodedOnceWhenFirstReadAndOneThatFailsIsDrawnClear) {
    const Image image = Counting(3, 2, PixelFormat::Rgba8);
    int decoded = 0;
    auto texture = Texture::Deferred({3, 2}, [&] {
        ++decoded;
        return image;
    });
    EXPECT_FALSE(texture->Realised());
    EXPECT_EQ(texture->Size(), glm::ivec2(3, 2));
    EXPECT_EQ(decoded, 0) << "nothing is decoded before the picture is needed";
    EXPECT_EQ(texture->ReadPixels().pixels, image.pixels);
    EXPECT_NE(texture->Handle(), 0U);
    EXPECT_EQ(decoded, 1);

    auto broken = Texture::Deferred({5, 5}, []() -> Image { throw ImageError("not a picture"); });
    const Image clear = broken->ReadPixels();
    EXPECT_EQ(broken->Size(), glm::ivec2(1, 1));
    EXPECT_EQ(clear.pixels, std::vector<std::uint8_t>(4, 0));
    EXPECT_THROW(Texture::Deferred({0, 4}, [] { return Image(); }), ImageError);
}

TEST_F(TextureTest, ADownloadedPictureLetsItsPixelsGoOnceOnTheCard) {
    const Image image = Counting(4, 3, PixelFormat::Rgba8);
    zuviva::DownloadedImage picture(image);
    ASSERT_TRUE(picture.HoldsPixels());
    const auto texture = picture.Texture();
    EXPECT_FALSE(picture.HoldsPixels()) << "the decoded copy is not kept beside the texture";
    EXPECT_EQ(picture.Texture(), texture);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Pixels().pixels, image.pixels) << "read back from the card when asked for";
}

/// A context hands out texture names afresh: the first texture of a second window takes the name that the first
/// window's first texture had. A texture kept past its window, as a cache of pictures kept across windows would, must
/// not free that name in the second context, or the second window's picture goes black.
TEST(TextureContextTest, ATextureKeptPastItsWindowLeavesTheNextWindowsPicturesAlone) {
    auto first = Window::Open({.title = "first", .size = {64, 64}, .hidden = true});
    auto kept = Texture::FromImage(Counting(2, 2, PixelFormat::Rgba8));
    first.reset();
    auto second = Window::Open({.title = "second", .size = {64, 64}, .hidden = true});
    const Image picture = Counting(3, 3, PixelFormat::Rgba8);
    auto fresh = Texture::FromImage(picture);
    EXPECT_EQ(fresh->Handle(), kept->Handle()) << "the name comes round again, which is what this test is about";
    kept.reset();
    EXPECT_EQ(fresh->ReadPixels().pixels, picture.pixels);
}

} // namespace
} // namespace engine
