/*
 * Uploads generated pictures as textures and compares what is read back from the card byte for
 * byte, for whole uploads, row updates, PNG data sent in bands and textures made only when needed.
 * Deferred textures are given a callback that records each making, so the tests can check when a
 * picture is made and at which size as well as what it holds. Smaller copies are read by attaching
 * a level to a framebuffer and are compared with the result of Image::Halved. The tests of letting
 * go pass in their own clock and call the frame functions in the order a drawing loop would, so
 * nothing waits for real time.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include "GlFixture.h"
#include "assets/images/DownloadedImage.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

/// A picture whose every byte differs from its neighbours', so that a row out of place shows.
Image Counting(int width, int height, PixelFormat format) {
    // The cast wraps modulo 256: byte 36 is 255 and byte 37 is 262 - 256 = 6. As 7 shares no
    // factor with 256, a value comes back only after 256 bytes.
    Image image(width, height, format);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

using TextureTest = GlFixture;

TEST_F(TextureTest, ReplacesOnlyTheRowsAskedForAndReadsBackAsUploaded) {
    for (auto format : {PixelFormat::Alpha8, PixelFormat::Rgba8}) {
        SCOPED_TRACE(format == PixelFormat::Alpha8 ? "alpha" : "colour");
        // Five alpha pixels make a row of 5 bytes, which is no multiple of 4, so an upload or read
        // that kept GL's default row alignment of 4 would shift the rows.
        Image image = Counting(5, 6, format);
        auto texture = Texture::FromImage(image);
        EXPECT_EQ(texture->ReadPixels().pixels, image.pixels);

        // Zeroed in full, though only rows 2 to 4 are sent. Counting yields no zero byte at this
        // size, so a row written by mistake shows up as zeros.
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
        // One row of data would be enough for the one row asked for, but the span is measured
        // against the whole picture, because the first row is also an offset into it.
        EXPECT_THROW(texture->UpdateRows(std::span(changed.pixels).first(row), 0, 1), ImageError)
            << "the rows come from a whole picture of the texture's size";
    }
}

TEST_F(TextureTest, APictureWithItsSmallerCopiesReadsBackWholeAndTakesOnlyCopiesHalvingInTurn) {
    for (auto format : {PixelFormat::Alpha8, PixelFormat::Rgba8}) {
        SCOPED_TRACE(format == PixelFormat::Alpha8 ? "alpha" : "colour");
        const Image image = Counting(9, 6, format);
        // Each copy must be half the one before it, rounded down as GL sizes its mipmap levels:
        // 9x6, then 4x3, then 2x1.
        const std::vector<Image> copies{image.Halved(), image.Halved().Halved()};
        auto texture = Texture::FromImage(image, copies);
        EXPECT_EQ(texture->ReadPixels().pixels, image.pixels);
        // A picture replaced later may have another size.
        const Image wider = Counting(12, 2, format);
        // The new picture comes without copies, so the levels uploaded before no longer fit it.
        // The texture must still be complete enough to read and must report the new size.
        texture->Update(wider);
        EXPECT_EQ(texture->Size(), glm::ivec2(12, 2));
        EXPECT_EQ(texture->ReadPixels().pixels, wider.pixels);

        // The list starts at 2x1 where 4x3 is due, so it is refused.
        const std::vector<Image> skipping{image.Halved().Halved()};
        EXPECT_THROW(Texture::FromImage(image, skipping), ImageError);
        // The size is right for the first copy here, so only the differing pixel format can cause
        // the error.
        const std::vector<Image> otherFormat{
            Counting(4, 3, format == PixelFormat::Alpha8 ? PixelFormat::Rgba8 : PixelFormat::Alpha8)};
        EXPECT_THROW(Texture::FromImage(image, otherFormat), ImageError);
    }
}

// Takes Rgba8 pictures only: four channels and a stride of width * 4 are fixed in the call. The
// callback appends, so the result is whole however many pieces the writer delivers.
std::string EncodePng(const Image& image) {
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &bytes, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    return bytes;
}

// A view that owns nothing: the string must outlive its use. A temporary passed straight into a
// call, as with the shortened PNG below, lives until that full expression ends.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST_F(TextureTest, APictureSentInBandsReadsBackAsDecodedWithTheSmallerCopiesOfHalving) {
    // Tall enough for several bands, and odd in both directions.
    const Image image = Counting(37, 151, PixelFormat::Rgba8);
    const std::string png = EncodePng(image);
    // With 0 levels only the full picture is checked; with 2 the copies of 18x75 and 9x37 are
    // checked as well.
    for (int levels : {0, 2}) {
        SCOPED_TRACE(levels);
        auto texture = Texture::FromPngBands(Bytes(png), levels);
        EXPECT_EQ(texture->Size(), image.Size());
        EXPECT_EQ(texture->ReadPixels().pixels, image.pixels);
        Image expected = image;
        for (int level = 1; level <= levels; ++level) {
            expected = expected.Halved();
            // OpenGL ES has no call to read a texture level directly, so the callback attaches the
            // level to a framebuffer and the pixels are read from there. The size passed must be
            // that of the level, not of the whole picture.
            const Image read = ReadAttachedTexture(expected.Size(), PixelFormat::Rgba8, [&] {
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->Handle(), level);
            });
            EXPECT_EQ(read.pixels, expected.pixels) << "level " << level;
        }
    }
    EXPECT_THROW(Texture::FromPngBands(Bytes(png.substr(0, png.size() / 2)), 2), ImageError) << "cut short";
    EXPECT_THROW(Texture::FromPngBands(Bytes("not a picture at all"), 0), ImageError);
}

TEST_F(TextureTest, APictureWithCopiesDrawnSmallIsMadeWithoutItsLargerSizesUntilTheyAreNeeded) {
    const Image image = Counting(37, 151, PixelFormat::Rgba8);
    const std::string png = EncodePng(image);
    std::vector<int> made;
    // The argument skip is the number of larger sizes to leave out: 0 makes the whole picture, 2
    // starts at the quarter copy. The callback holds references to png and made, so both must
    // outlive the texture.
    auto texture = Texture::DeferredWithMipmaps(image.Size(), 2, [&](int skip) {
        made.push_back(skip);
        return Texture::FromPngBands(Bytes(png), 2, skip);
    });
    EXPECT_FALSE(texture->Realised());
    EXPECT_TRUE(made.empty());

    // The card holds the picture's copies from the skipped sizes down, as the whole picture would hold them.
    const auto holdsCopiesFrom = [&](std::uint32_t name, int skip) {
        // Level 0 of a texture made with a skip is the picture halved that many times. With skip 1
        // the levels are 18x75 and 9x37; with skip 2 there is just 9x37.
        Image expected = image;
        for (int level = 0; level < skip; ++level)
            expected = expected.Halved();
        for (int level = 0; level <= 2 - skip; ++level, expected = expected.Halved()) {
            const Image read = ReadAttachedTexture(expected.Size(), PixelFormat::Rgba8, [&] {
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
            });
            EXPECT_EQ(read.pixels, expected.pixels) << "skip " << skip << ", level " << level;
        }
    };
    // Made ahead of its first drawing at its smallest size, once.
    texture->Prepare();
    texture->Prepare();
    EXPECT_TRUE(texture->Realised());
    EXPECT_EQ(made, (std::vector{2}));
    // Asking from level 5 is limited to 2, the last copy there is, and Prepare has already made
    // that one.
    const auto quarter = texture->HandleFrom(5);
    EXPECT_EQ(texture->HandleFrom(2), quarter) << "made once, with no more sizes skipped than it has copies";
    EXPECT_EQ(made, (std::vector{2})) << "a drawing that samples no larger size makes nothing";
    EXPECT_TRUE(texture->MayLackFullSize());
    EXPECT_EQ(texture->Size(), image.Size()) << "drawn by the whole picture's size";
    holdsCopiesFrom(quarter, 2);

    // Level 1 is larger than what is held, so the callback runs again with skip 1 and the texture
    // takes a new name. Asking for a smaller size afterwards does not go back to the old one.
    const auto halved = texture->HandleFrom(1);
    EXPECT_NE(halved, quarter);
    EXPECT_EQ(texture->HandleFrom(2), halved) << "a larger size once needed stays";
    EXPECT_EQ(texture->Size(), image.Size());
    holdsCopiesFrom(halved, 1);

    EXPECT_EQ(texture->ReadPixels().pixels, image.pixels) << "reading needs the full size";
    EXPECT_EQ(made, (std::vector{2, 1, 0}));
    EXPECT_FALSE(texture->MayLackFullSize());
    EXPECT_NE(texture->HandleFrom(2), halved);
    // Replaced names are only retired, not deleted, since draw calls already gathered may refer to
    // them. FreeRetiredTextures must therefore run after those draws are done.
    EXPECT_TRUE(glIsTexture(quarter) && glIsTexture(halved)) << "the frame under way may still draw the old names";
    FreeRetiredTextures();
    EXPECT_FALSE(glIsTexture(quarter) || glIsTexture(halved));

    // The error from the callback does not reach the reader: a single transparent pixel, four zero
    // bytes, stands in for the picture. It then counts as full size, so no later request looks for
    // a larger one.
    auto broken = Texture::DeferredWithMipmaps(
        {8, 8}, 2, [](int) -> std::shared_ptr<Texture> { throw ImageError("not a picture"); });
    EXPECT_EQ(broken->ReadPixels().pixels, std::vector<std::uint8_t>(4, 0)) << "drawn clear";
    EXPECT_FALSE(broken->MayLackFullSize());
}

TEST_F(TextureTest, APictureLetGoWhenUndrawnLeavesTheCardOnceUnseenAndIsMadeAgainAsBeforeWhenNextDrawn) {
    const Image image = Counting(37, 151, PixelFormat::Rgba8);
    const std::string png = EncodePng(image);
    std::vector<int> made;
    // The three textures share one record, so made lists their makings in the order they were
    // asked for: whole with skip 0, small with 2, shown with 1.
    const auto deferred = [&] {
        auto texture = Texture::DeferredWithMipmaps(image.Size(), 2, [&](int skip) {
            made.push_back(skip);
            return Texture::FromPngBands(Bytes(png), 2, skip);
        });
        texture->LetGoWhenUndrawn();
        return texture;
    };
    double now = 1000;
    // Begins a frame at time 1000 before anything is drawn, so the steps below are measured from
    // there.
    LetGoOfUndrawnTextures(now);
    auto whole = deferred();
    auto small = deferred();
    auto shown = deferred();
    const auto wholeName = whole->Handle();
    const auto smallName = small->HandleFrom(2);
    shown->HandleFrom(1);
    EXPECT_EQ(made, (std::vector{0, 2, 1}));
    // A hundred and twenty frames more in five seconds, `shown` drawn in each.
    for (int frame = 0; frame < 121; ++frame) {
        LetGoOfUndrawnTextures(now += 5.0 / 121);
        shown->HandleFrom(1);
    }
    EXPECT_TRUE(glIsTexture(wholeName) && glIsTexture(smallName)) << "not yet: more than a hundred and twenty frames";
    // After the loop 121 frames and about five seconds have passed and both names are still held;
    // this next frame, 0.02 seconds on, lets them go. No call to FreeRetiredTextures is needed for
    // the names to leave the card.
    LetGoOfUndrawnTextures(now += 0.02);
    EXPECT_FALSE(glIsTexture(wholeName) || glIsTexture(smallName));
    EXPECT_FALSE(whole->Realised());
    EXPECT_FALSE(small->Realised());
    EXPECT_TRUE(shown->Realised()) << "drawn in every frame";
    EXPECT_EQ(whole->Size(), image.Size());
    EXPECT_EQ(made.size(), 3U) << "nothing is made again until it is drawn";

    // Made again at the size its next drawing needs, as when first drawn.
    EXPECT_EQ(whole->ReadPixels().pixels, image.pixels);
    // Only the skipped form is made again for small, so level 0 of its new name is already the
    // quarter copy, 9x37.
    const auto quarter = small->HandleFrom(2);
    const Image expected = image.Halved().Halved();
    const Image read = ReadAttachedTexture(expected.Size(), PixelFormat::Rgba8, [&] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, quarter, 0);
    });
    EXPECT_EQ(read.pixels, expected.pixels);
    EXPECT_EQ(made, (std::vector{0, 2, 1, 0, 2}));

    // The frame in which a cover comes over the screen: what it does not draw goes at the next frame's start.
    LetGoOfUndrawnTextures(now += 0.02);
    shown->HandleFrom(1);
    LetGoOfTexturesUndrawnThisFrame();
    LetGoOfUndrawnTextures(now += 0.02);
    EXPECT_FALSE(whole->Realised());
    EXPECT_FALSE(small->Realised());
    EXPECT_TRUE(shown->Realised());
    // Here shown goes undrawn for a frame and stays, because the request applied to one frame and
    // the usual wait is in force again.
    LetGoOfUndrawnTextures(now += 0.02);
    EXPECT_TRUE(shown->Realised()) << "only in that one frame, with no wait";

    // One that failed to decode stays clear rather than failing again.
    int tries = 0;
    auto broken = Texture::DeferredWithMipmaps({8, 8}, 2, [&](int) -> std::shared_ptr<Texture> {
        ++tries;
        throw ImageError("not a picture");
    });
    broken->LetGoWhenUndrawn();
    broken->Handle();
    LetGoOfTexturesUndrawnThisFrame();
    LetGoOfUndrawnTextures(now += 0.02);
    LetGoOfUndrawnTextures(now += 10);
    EXPECT_TRUE(broken->Realised());
    EXPECT_EQ(broken->ReadPixels().pixels, std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(tries, 1);
}

TEST_F(TextureTest, ADeferredPictureIsDecodedOnceWhenFirstReadAndOneThatFailsIsDrawnClear) {
    const Image image = Counting(3, 2, PixelFormat::Rgba8);
    int decoded = 0;
    // The size is given up front so that layout can use it before any decoding. The first read
    // decodes, and Handle then reuses the same texture.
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
    // An empty size is refused by the call itself, not when the picture is first read.
    EXPECT_THROW(Texture::Deferred({0, 4}, [] { return Image(); }), ImageError);
}

TEST_F(TextureTest, ADownloadedPictureLetsItsPixelsGoOnceOnTheCard) {
    const Image image = Counting(4, 3, PixelFormat::Rgba8);
    zuviva::DownloadedImage picture(image);
    ASSERT_TRUE(picture.HoldsPixels());
    // Asking for the texture is what uploads the pixels and drops the decoded copy, so HoldsPixels
    // is true before this line and false after it. Later calls return the same texture.
    const auto texture = picture.Texture();
    EXPECT_FALSE(picture.HoldsPixels()) << "the decoded copy is not kept beside the texture";
    EXPECT_EQ(picture.Texture(), texture);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Pixels().pixels, image.pixels) << "read back from the card when asked for";
}

TEST_F(TextureTest, ADownloadedPictureDrawnSmallIsHeldAtTheSmallestHalvedSizeNoSmallerThanItsDrawing) {
    const Image image = Counting(40, 24, PixelFormat::Rgba8);
    const auto picture = zuviva::DownloadedImage::Deferred(EncodePng(image));
    ASSERT_TRUE(picture);
    const auto texture = picture->Texture();
    // Drawn at an eighth of its size: it is held at a quarter, the smallest copy it keeps, on one level.
    const auto name = texture->HandleFrom(3);
    const Image quarter = image.Halved().Halved();
    const Image read = ReadAttachedTexture(quarter.Size(), PixelFormat::Rgba8, [&] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    });
    EXPECT_EQ(read.pixels, quarter.pixels);
    EXPECT_TRUE(texture->MayLackFullSize());
    EXPECT_EQ(texture->Size(), image.Size()) << "drawn by the whole picture's size";
    // Reading the pixels brings the full size back into the same texture object, which is why
    // MayLackFullSize changes for the pointer taken earlier.
    EXPECT_EQ(picture->Pixels().pixels, image.pixels) << "read whole";
    EXPECT_FALSE(texture->MayLackFullSize());
}

/// A context hands out texture names afresh: the first texture of a second window takes the name that the first
/// window's first texture had. A texture kept past its window, as a cache of pictures kept across windows would, must
/// not free that name in the second context, or the second window's picture goes black.
TEST(TextureContextTest, ATextureKeptPastItsWindowLeavesTheNextWindowsPicturesAlone) {
    // Uses no fixture, because the test has to close its window halfway and open another. The
    // order matters: kept is made in the first context, outlives it, and is destroyed only while
    // the second is current.
    auto first = Window::Open({.title = "first", .size = {64, 64}, .hidden = true});
    auto kept = Texture::FromImage(Counting(2, 2, PixelFormat::Rgba8));
    first.reset();
    auto second = Window::Open({.title = "second", .size = {64, 64}, .hidden = true});
    const Image picture = Counting(3, 3, PixelFormat::Rgba8);
    auto fresh = Texture::FromImage(picture);
    // Equal names are the precondition: were they different, freeing the old one could not harm
    // the new picture and the last check would prove nothing.
    EXPECT_EQ(fresh->Handle(), kept->Handle()) << "the name comes round again, which is what this test is about";
    kept.reset();
    EXPECT_EQ(fresh->ReadPixels().pixels, picture.pixels);
}

} // namespace
} // namespace engine
