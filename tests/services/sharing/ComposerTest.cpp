#include "services/sharing/ImageRotator.h"
#include "services/sharing/PolaroidShare.h"
#include "services/sharing/SharedMediaHandler.h"

#include "../../platform/PlatformFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zuviva {
namespace {

using media::GetPixel;
using media::Rgba;

constexpr Rgba Red{220, 40, 40, 255};
constexpr Rgba Blue{40, 60, 220, 255};
constexpr Rgba Cream{250, 240, 220, 255};
constexpr Rgba Clear{0, 0, 0, 0};

engine::Image Filled(int width, int height, Rgba colour) {
    engine::Image image(width, height, engine::PixelFormat::Rgba8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            media::SetPixel(image, x, y, colour);
    return image;
}

TEST(ShareImageTest, ACropIsCutToTheScreenAndMovedInsideIt) {
    // Each column of the screen has its own red value, each row its own green value.
    engine::Image screen(100, 80, engine::PixelFormat::Rgba8);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            media::SetPixel(screen, x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    struct Case {
        int width, height, x, y;
        int wantWidth, wantHeight, wantX, wantY;
    };
    const Case cases[] = {
        {40, 30, 10, 20, 40, 30, 10, 20}, // inside
        {400, 300, 5, 5, 100, 80, 0, 0},  // larger than the screen
        {40, 30, 90, 70, 40, 30, 60, 50}, // past the right and top edges
        {40, 30, -15, -3, 40, 30, 0, 0},  // negative offsets
        {0, -1, 30, 30, 100, 80, 0, 0},   // no size at all
    };
    for (const Case& c : cases) {
        const engine::Image crop = media::CropImage(screen, c.width, c.height, c.x, c.y);
        EXPECT_EQ(crop.width, c.wantWidth);
        EXPECT_EQ(crop.height, c.wantHeight);
        EXPECT_EQ(GetPixel(crop, 0, 0)[0], c.wantX) << c.x;
        EXPECT_EQ(GetPixel(crop, 0, 0)[1], c.wantY) << c.y;
    }
}

TEST(ShareImageTest, AnOverlayIsAHardCutAtHalfAlphaAndStaysInsideItsBase) {
    const engine::Image base = Filled(4, 4, Cream);
    engine::Image overlay = Filled(2, 1, Red);
    media::SetPixel(overlay, 0, 0, {220, 40, 40, 127});
    media::SetPixel(overlay, 1, 0, {220, 40, 40, 128});
    const auto laid =
        media::Overlay(base, false, overlay, 2, 1, OverlayHorizontalPosition::Left, OverlayVerticalPosition::Bottom);
    EXPECT_EQ(GetPixel(laid, 0, 0), Cream) << "an alpha of one half keeps the base";
    EXPECT_EQ(GetPixel(laid, 1, 0)[0], Red[0]);

    // An overlay larger than its base, and one hanging over the right edge, write only inside it.
    const auto wide = media::Overlay(base, false, Filled(10, 10, Blue), 10, 10, OverlayHorizontalPosition::Middle,
                                     OverlayVerticalPosition::Middle);
    EXPECT_EQ(wide.width, 4);
    EXPECT_EQ(wide.pixels.size(), base.pixels.size());
    EXPECT_EQ(GetPixel(wide, 3, 3), Blue);
    const auto hanging = media::Overlay(base, false, Filled(3, 3, Blue), 3, 3, OverlayHorizontalPosition::Right,
                                        OverlayVerticalPosition::Top, 0, 0, 0, -2);
    EXPECT_EQ(GetPixel(hanging, 3, 3), Blue);
    EXPECT_EQ(GetPixel(hanging, 2, 0), Cream);
}

TEST(ShareImageTest, TheRotatorTurnsInsideATransparentSquare) {
    EXPECT_EQ(ImageRotator::SquareSide(300, 400), 500);
    EXPECT_EQ(ImageRotator::SquareSide(3, 4), 6);
    EXPECT_EQ(ImageRotator::SquareSide(10, 10), 16) << "14.6 rounds to 15, made even";

    // Not turned, the picture sits in the middle of the square (its corners may be rounded off) and the margin,
    // whose neighbours reach past the square's edge, stays transparent.
    const auto still = ImageRotator().SetRotate(Filled(3, 4, Red), 0);
    ASSERT_EQ(still.width, 6);
    EXPECT_EQ(still.height, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x <= 4 && y >= 1 && y <= 4;
            const bool corner = (x == 2 || x == 4) && (y == 1 || y == 4);
            if (!inside)
                EXPECT_EQ(GetPixel(still, x, y), Clear) << x << "," << y;
            else if (!corner)
                EXPECT_EQ(GetPixel(still, x, y), Red) << x << "," << y;
        }
    }

    // A quarter turn counter-clockwise takes the right half up.
    engine::Image halves = Filled(8, 4, Red);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            media::SetPixel(halves, x, y, Blue);
    const auto turned = ImageRotator().SetRotate(halves, 90);
    const int middle = turned.width / 2;
    EXPECT_EQ(GetPixel(turned, middle, middle + 2), Blue);
    EXPECT_EQ(GetPixel(turned, middle, middle - 2), Red);
    EXPECT_EQ(GetPixel(turned, 0, 0), Clear);
}

TEST(ShareImageTest, TheEnlargementKeepsEdgesHard) {
    // A diagonal edge: the enlargement smooths it, yet brings in no colour of its own.
    engine::Image edge = Filled(6, 6, Red);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < y; ++x)
            media::SetPixel(edge, x, y, Blue);
    const auto turned = ImageRotator().SetRotate(edge, 0);
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            const Rgba pixel = GetPixel(turned, x, y);
            EXPECT_TRUE(pixel == Red || pixel == Blue || pixel == Clear) << x << "," << y;
        }
    }
    EXPECT_EQ(GetPixel(turned, 6, 3), Red);
}

/// A data folder of the test's own, and packaged decorations made by the test.
class ComposerTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        auto content = std::make_shared<engine::ContentFolder>();
        content->SetPath(_content.Path());
        engine::Services::Install(content);
    }
    void Decoration(const std::string& folder, const engine::Image& image) {
        const auto path = _content.Path() / "Social/Sharing" / folder / "art.png";
        std::filesystem::create_directories(path.parent_path());
        image.SavePng(path);
    }
    static std::filesystem::path Output() { return engine::Service<engine::DataFolder>().Path() / "screenshot.png"; }

    engine::TemporaryFolder _content;
};

TEST_F(ComposerTest, AFrameScalesTheCropToFifteenSixteenthsAndHangsItTenBelowItsTop) {
    Decoration("General/Frame/FrameImage", Filled(320, 400, Cream));
    SharingConfig config;
    config.useFrame = true;
    PolaroidShare share;
    share.Init(config, {}, {}, false, false);

    ASSERT_TRUE(share.ComposeFromCrop(Filled(100, 50, Red)));
    const auto framed = engine::Image::LoadPng(Output());
    EXPECT_EQ(framed.width, 320);
    EXPECT_EQ(framed.height, 400);
    // Rows from the bottom: the crop is 300 x 150 with its top 10 below the frame's.
    EXPECT_EQ(GetPixel(framed, 10, 389), Red);
    EXPECT_EQ(GetPixel(framed, 309, 240), Red);
    EXPECT_EQ(GetPixel(framed, 9, 389), Cream);
    EXPECT_EQ(GetPixel(framed, 10, 390), Cream);
    EXPECT_EQ(GetPixel(framed, 310, 300), Cream);
    EXPECT_EQ(GetPixel(framed, 100, 239), Cream);
}

TEST_F(ComposerTest, AMissingDecorationIsLeftOutAndAnEventFolderComesFirst) {
    SharingConfig config;
    config.useFrame = true;
    config.useBackground = true;
    config.eventName = "Harvest";
    PolaroidShare share;
    share.Init(config, {}, {}, false, false);

    // No frame at all: the crop goes on unframed.
    ASSERT_TRUE(share.ComposeFromCrop(Filled(60, 40, Red)));
    EXPECT_EQ(engine::Image::LoadPng(Output()).width, 60);

    // The event's background wins over the general one, and is stretched to the share's size.
    Decoration("General/Background", Filled(10, 10, Blue));
    Decoration("Harvest/Background", Filled(10, 10, Cream));
    ASSERT_TRUE(share.ComposeFromCrop(Filled(60, 40, Red)));
    const auto laid = engine::Image::LoadPng(Output());
    EXPECT_EQ(laid.width, 460);
    EXPECT_EQ(laid.height, 819);
    EXPECT_EQ(GetPixel(laid, 5, 5), Cream);
    // The picture hangs 170 below the top, centred.
    EXPECT_EQ(GetPixel(laid, 200, 819 - 170 - 1), Red);
    EXPECT_EQ(GetPixel(laid, 200, 819 - 170), Cream);
}

TEST_F(ComposerTest, WithoutAScreenshotNothingIsComposedAndNoOldPictureRemains) {
    Filled(2, 2, Red).SavePng(Output());
    SharingConfig config;
    config.useScreenshot = false;
    auto share = std::make_shared<PolaroidShare>();
    share->Init(config, {}, {}, false, false);
    std::optional<bool> result;
    auto task = share->CreateImageFileMedia([&](bool success) { result = success; });
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(result, false);
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

TEST_F(ComposerTest, TheScreenIsCroppedToTheSelectionAndSaved) {
    // A selection off the screen's centre, over a screen whose every pixel names its column and its row (from the
    // bottom): a crop in the wrong place, or upside down, shows other numbers.
    auto selection = engine::Node::Create("Selection");
    auto rect = selection->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({120, 90});
    rect->SetAnchoredPosition({300, 200});
    const auto place = [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
                    static_cast<std::uint8_t>((x >> 8) | (y >> 8) << 4), 255};
    };
    SharingConfig config;
    auto share = std::make_shared<PolaroidShare>();
    share->Init(config, {}, selection, false, false);
    share->SetScreenReader([&] {
        engine::Image screen(1280, 720, engine::PixelFormat::Rgba8);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                media::SetPixel(screen, x, y, place(x, y));
        return screen;
    });
    std::optional<bool> result;
    auto task = share->CreateImageFileMedia([&](bool success) { result = success; });
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(result, true);
    EXPECT_EQ(share->realworldCroppedwidth, 120);
    const auto saved = engine::Image::LoadPng(Output());
    ASSERT_EQ(saved.width, 120);
    ASSERT_EQ(saved.height, 90);
    EXPECT_EQ(GetPixel(saved, 0, 0), place(240, 155)) << "the bottom-left corner";
    EXPECT_EQ(GetPixel(saved, 119, 0), place(359, 155));
    EXPECT_EQ(GetPixel(saved, 0, 89), place(240, 244)) << "the top-left corner";
    EXPECT_EQ(GetPixel(saved, 60, 45), place(300, 200)) << "the centre";

    // No screen to read: false.
    share->SetScreenReader([] { return engine::Image(); });
    result.reset();
    auto blind = share->CreateImageFileMedia([&](bool success) { result = success; });
    ASSERT_TRUE(Finish(blind));
    EXPECT_EQ(result, false);
    EXPECT_FALSE(std::filesystem::exists(Output()));
    selection->Destroy();
}

} // namespace
} // namespace zuviva
