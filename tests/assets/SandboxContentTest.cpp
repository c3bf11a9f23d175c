/*
 * Runs the asset loaders against a sandbox server that lives in the test process and gets its turn
 * from the frame loop, so requests and replies advance in the same frames. One test loads four
 * skin bundles and compares their sprite sheets; the other loads a banner and then has the server
 * refuse it. The fixture's own loopback server runs too, but the addresses here come from
 * Content().
 */
#include "assets/RemoteAssetManager.h"
#include "assets/app/QuorvaleRemoteAssetManager.h"
#include "assets/bundles/AssetBundleController.h"
#include "assets/web/LoaderTools.h"

#include "RemoteAssetsFixture.h"
#include "engine/net/HttpClient.h"
#include "sandbox/Sandbox.h"

namespace zuviva {
namespace {

/// The loaders against the sandbox's content server and the files that the build puts in it.
class SandboxContentTest : public RemoteAssetsFixture {
protected:
    void SetUp() override {
        RemoteAssetsFixture::SetUp();
        sandbox::Settings settings;
        settings.dataFolder = data.Path() / "sandbox";
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        loop.AddPhase(-1, "sandbox", [this] {
            // The cast cuts 16.7 ms down to 16 and the added millisecond makes it 17, so the
            // server's clock is never behind the frame's.
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Realtime());
            server->PollInStep(now + std::chrono::milliseconds{1});
        });
    }
    void TearDown() override {
        // The client's idle connections would keep the sandbox waiting for seconds.
        engine::Services::Install<engine::HttpClient>(nullptr);
        // Stopped but not reset, because the phase added in SetUp still reaches the server through
        // `this`.
        server->Stop();
        RemoteAssetsFixture::TearDown();
    }

    // Ends in a slash, since callers append relative paths to it.
    std::string Content() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/"; }

    std::unique_ptr<sandbox::Sandbox> server;
};

TEST_F(SandboxContentTest, ServesEachSkinBundleWithItsOwnSpriteSheet) {
    AssetBundleController controller;
    std::map<int, std::shared_ptr<FeatureSkin>> skins;
    std::set<std::string> pages;
    for (int skin = 1; skin <= 4; ++skin) {
        const auto address = Content() + "skins/skin_" + std::to_string(skin);
        controller.GetAllAssets(
            address, false, [&skins, skin](std::shared_ptr<FeatureSkin> loaded) { skins[skin] = std::move(loaded); });
        ASSERT_TRUE(RunUntil([&] { return skins.contains(skin); }));
        // The skin came through the bundle cache, which now serves the bundle itself.
        auto bundle = LoaderTools::LoadAssetBundleAsync(address);
        ASSERT_TRUE(bundle.IsDone());
        const auto index = std::string(bundle.Get()->Read("sprites.xml").value_or(""));
        EXPECT_THAT(index, testing::HasSubstr("tile/face")) << skin;
        // A missing page goes in as an empty string, so two bundles with no page, or with the same
        // one, would leave fewer than 4 entries.
        pages.emplace(bundle.Get()->Read("atlas/tile.0.png").value_or(""));
        ASSERT_TRUE(skins[skin]) << skin;
        EXPECT_TRUE(skins[skin]->Sprite("tile.0")) << skin;
    }
    EXPECT_EQ(pages.size(), 4U) << "each skin looks different";
}

TEST_F(SandboxContentTest, ServesTheBannerWithTheAntiCacheQueryAndRefusesItOnAFault) {
    auto manager = engine::Object::Create<app::QuorvaleRemoteAssetManager>(Content(), 3, data.Path());
    // With no host given, the manager falls back on the base address from its constructor.
    auto banner = manager->LoadTexture2D("banners/welcome.png", {}, std::nullopt, true);
    ASSERT_TRUE(RunUntil([&] { return banner.IsDone(); }));
    ASSERT_TRUE(banner.Get());
    EXPECT_GT(banner.Get()->Width(), 100);

    server->SetFault("welcome.png", sandbox::Fault{.kind = sandbox::Fault::Kind::Refuse});
    // A folder of its own keeps the banner fetched above from answering in the server's place.
    auto common = engine::Object::Create<RemoteAssetManager>(data.Path() / "common");
    // The optional tells "not called yet" from "called with no image".
    std::optional<ImagePtr> told;
    common->GetImage(Content(), "banners/welcome.png", {},
                     [&](ImagePtr image, bool, const std::any&) { told = image; });
    ASSERT_TRUE(RunUntil([&] { return told.has_value(); }));
    EXPECT_FALSE(*told);
}

} // namespace
} // namespace zuviva
