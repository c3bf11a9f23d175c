/*
 * Checks how texture atlases are parsed, cut into sprites, downloaded and addressed. The layout
 * and cutting tests work on values in memory, while the download test serves files through the
 * fixture and runs its loop until a task ends. The controller reads the view model and the version
 * table through callbacks, so a test can change either after the controller exists. Errors that
 * are logged and not thrown are looked up in the fixture's error list.
 */
#include "assets/images/DynamicAssetsController.h"

#include "common/data/XmlTools.h"
#include "tests/assets/RemoteAssetsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class DynamicAssetsControllerTest : public RemoteAssetsFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because the data path and the host used below belong to it.
        RemoteAssetsFixture::SetUp();
        engine::Services::Install(std::make_shared<engine::DataFolder>());
        engine::Service<engine::DataFolder>().SetPath(data.Path() / "app");
        view.assetPath.productionBase = Host();
        controller = engine::Object::Create<DynamicAssetsController>(
            [this]() -> const ViewModel& { return view; },
            [this]() -> const DynamicAssetVersions& { return versions; });
    }
    void TearDown() override {
        // The controller goes before the data folder service and the base fixture, the reverse of
        // the order in which they were set up.
        controller.reset();
        engine::Services::Install<engine::DataFolder>(nullptr);
        RemoteAssetsFixture::TearDown();
    }

    static TextureAtlas Parse(std::string_view xml) {
        return DynamicAssetsController::ParseLayoutFromFlashData(
            XMLTools::ParseXmlString<TextureAtlasData::TextureAtlas>(xml));
    }

    ViewModel view;
    DynamicAssetVersions versions;
    std::shared_ptr<DynamicAssetsController> controller;
};

TEST_F(DynamicAssetsControllerTest, ReadsAtlasLayoutsWithTheirYCountedFromTheBottom) {
    const auto layout = Parse(R"(<TextureAtlas ImagePath="x.png" Width="256" Height="512">
        <SubTextures Name="a/b/icon" X="4" Y="10" Width="20" Height="100" Rotated="True"/>
        <SubTextures Name="plain" X="0" Y="0" Width="8" Height="8"/>
    </TextureAtlas>)");
    // Y is turned from top-based to bottom-based with the height as written in the XML, rotated or
    // not: 512 - 10 - 100 = 402. Only the last part of a slash-separated name is kept, so
    // "a/b/icon" becomes "icon", and a missing Rotated means false.
    ASSERT_EQ(layout.subTextures.size(), 2U);
    EXPECT_EQ(layout.subTextures[0].name, "icon");
    EXPECT_EQ(layout.subTextures[0].y, 402);
    EXPECT_TRUE(layout.subTextures[0].rotated);
    EXPECT_FALSE(layout.subTextures[1].rotated);
    EXPECT_EQ(layout.width, 256);

    // Attribute names are case-sensitive, so lower-case width and height do not count as a size
    // and the atlas is refused. The next case refuses a name that has nothing after its slash.
    EXPECT_THROW(Parse(R"(<TextureAtlas width="256" height="512"/>)"), std::invalid_argument);
    EXPECT_THROW(
        Parse(
            R"(<TextureAtlas Width="2" Height="2"><SubTextures Name="/" X="0" Y="0" Width="1" Height="1"/></TextureAtlas>)"),
        std::invalid_argument);
}

TEST_F(DynamicAssetsControllerTest, CutsSpritesAndTurnsRotatedOnesBack) {
    // A 3 x 2 picture whose pixels count up row by row from the top.
    DownloadedImage atlas(engine::Image(3, 2, engine::PixelFormat::Rgba8));
    auto& pixels = const_cast<engine::Image&>(atlas.Pixels());
    // Only the first byte of each four-byte pixel is numbered, which gives 0 1 2 in the top row
    // and 3 4 5 in the bottom one. Pixel n is therefore read back at index n * 4.
    for (int i = 0; i < 6; ++i)
        pixels.pixels[i * 4] = static_cast<std::uint8_t>(i);
    TextureAtlas layout{.width = 3, .height = 2};
    // These positions count from the bottom, so y = 1 with height 1 is the top row of a picture
    // two pixels high.
    layout.subTextures = {{.name = "row", .width = 3, .height = 1, .x = 0, .y = 1},
                          // The right-hand column, stored turned: upright it reads 2, 5 from left to right.
                          {.name = "turned", .width = 1, .height = 2, .x = 2, .y = 0, .rotated = true},
                          {.name = "twice", .width = 1, .height = 1, .x = 0, .y = 0},
                          {.name = "twice", .width = 1, .height = 1, .x = 1, .y = 0}};
    TexturePackerSkin skin(layout, atlas, "test");
    // A repeated name is logged and does not stop the skin from being built.
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("Duplicate image name:twice")));
    EXPECT_EQ(skin.Find("row")->Pixels().pixels[8], 2);
    const auto& turned = skin.Find("turned")->Pixels();
    // Turning back swaps the sides: the stored 1 x 2 column comes out as 2 x 1.
    ASSERT_EQ(turned.width, 2);
    ASSERT_EQ(turned.height, 1);
    EXPECT_EQ(turned.pixels[0], 2);
    EXPECT_EQ(turned.pixels[4], 5);
    // Both sprites lie in the bottom row, at x = 0 with value 3 and at x = 1 with value 4, so
    // reading 4 shows which one won.
    EXPECT_EQ(skin.Find("twice")->Pixels().pixels[0], 4) << "the later sprite of a name is kept";

    // Four pixels do not fit in a picture three wide, and a sprite reaching outside the picture
    // fails the whole skin.
    layout.subTextures = {{.name = "outside", .width = 4, .height = 1}};
    EXPECT_THROW(TexturePackerSkin(layout, atlas, "test"), std::invalid_argument);
}

TEST_F(DynamicAssetsControllerTest, CallersOfOneSkinShareItsDownloadAndAFailedOneIsTriedAgain) {
    Serve(
        "/atlas.xml",
        R"(<TextureAtlas Width="8" Height="8"><SubTextures Name="gem" X="0" Y="0" Width="4" Height="4"/></TextureAtlas>)");
    Serve("/atlas.png", Png(8, 8));
    auto first = controller->LoadTexturePackerSkin(Host() + "atlas");
    auto second = controller->LoadTexturePackerSkin(Host() + "atlas");
    // Comparing the task states, not the results, proves that the second call joined the running
    // download.
    EXPECT_EQ(first.AsTask().State(), second.AsTask().State());
    ASSERT_TRUE(RunUntil([&] { return first.Status() != engine::TaskStatus::Pending; }));
    ASSERT_TRUE(first.AsTask().Get()->Find("gem"));
    EXPECT_EQ(Requests("/atlas.xml"), 1);
    EXPECT_EQ(Requests("/atlas.png"), 1);
    // A finished skin is answered from what is kept: the task has already succeeded before another
    // frame runs.
    EXPECT_EQ(controller->LoadTexturePackerSkin(Host() + "atlas").Status(), engine::TaskStatus::Succeeded);

    auto missing = controller->LoadTexturePackerSkin(Host() + "missing");
    ASSERT_TRUE(RunUntil([&] { return missing.Status() == engine::TaskStatus::Failed; }));
    // The test never reads this task's result, so it marks the failure as observed by hand.
    missing.AsTask().State()->MarkObserved();
    auto again = controller->LoadTexturePackerSkin(Host() + "missing");
    ASSERT_TRUE(RunUntil([&] { return again.Status() == engine::TaskStatus::Failed; }));
    again.AsTask().State()->MarkObserved();
    // Two requests show that the failure was not kept as the answer for that address.
    EXPECT_EQ(Requests("/missing.xml"), 2);

    // An empty address fails within the call itself, with no frame run in between.
    auto empty = controller->LoadTexturePackerSkin("");
    EXPECT_EQ(empty.Status(), engine::TaskStatus::Failed);
    empty.AsTask().State()->MarkObserved();
}

TEST_F(DynamicAssetsControllerTest, ResolvesVersionedAddressesUnderTheEnvironmentsBase) {
    versions.ParseVersionsMap({{"album_17", "5"}});
    // The version is looked up under prefix and id joined, here "album_17", and is appended after
    // a dash. Names without an entry, as in the next two checks, get version 1.
    EXPECT_EQ(controller->ResolveBundlePath("album_", "17"), Host() + "platform/kavro_assets/bundles/ios/album_17-5");
    EXPECT_EQ(controller->ResolveBundlePath("feature_board_lounge_", "3"),
              Host() + "platform/kavro_assets/bundles/ios/feature_board_lounge_3-1");
    EXPECT_EQ(controller->ResolveDynamic3DGoodsBoardPath(6),
              Host() + "app_assets/textures/mobile_png/goods3d/board_texture_6-1");
    // The same controller is used on purpose: the new base must show up in its next answer without
    // it being made again.
    view.assetPath.qaBase = "https://qa/";
    view.assetPath.environment = AssetPath::Environment::QA;
    EXPECT_EQ(controller->ResolveCommonAtlasPath(), "https://qa/app_assets/textures/mobile_png/PNG/3/commonAtlas-1");
    view.remoteBundlesVersionOverride = "7.2";
    EXPECT_EQ(view.remoteBundleFolderPath(), "https://qa/platform/kavro_assets/assetBundels/7.2");
}

} // namespace
} // namespace zuviva
