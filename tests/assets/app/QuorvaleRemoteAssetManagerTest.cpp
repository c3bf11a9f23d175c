/*
 * Checks the app's own asset manager, whose loads return tasks instead of calling back, for
 * pictures, bundles and JSON. Await runs frames until a task is done and hands out its result, and
 * the fixture's request counts show whether the cache, a retry or a new download was behind it.
 * Failures are expected as empty or unsuccessful results, not as exceptions.
 */
#include "assets/app/QuorvaleRemoteAssetManager.h"

#include "../RemoteAssetsFixture.h"

namespace zuviva::app {
namespace {

class AppRemoteAssetManagerTest : public RemoteAssetsFixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function returning void; after a timeout
    // the test is marked failed and Get is still called.
    template <typename T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Get();
    }

    // The base address is empty, so each load in these tests names Host() itself.
    std::shared_ptr<QuorvaleRemoteAssetManager> Manager() {
        return engine::Object::Create<QuorvaleRemoteAssetManager>("", 3, data.Path());
    }
};

TEST_F(AppRemoteAssetManagerTest, ReadsTheCacheOnlyWithoutTheAntiCacheQueryAndKeepsOnlyWidePictures) {
    // The sizes lie around two limits: 6 pixels are kept on disk, 5 make a sprite but are not
    // kept, and 4 make a texture but no sprite.
    Serve("/mini/a.png", Png(6, 6));
    Serve("/mini/thin.png", Png(5, 5));
    Serve("/mini/dot.png", Png(4, 4));
    auto manager = Manager();
    EXPECT_TRUE(Await(manager->LoadTexture2D("mini/a.png", {}, Host(), false)));
    EXPECT_TRUE(Await(manager->LoadTexture2D("mini/a.png", {}, Host(), false)));
    EXPECT_EQ(Requests("/mini/a.png"), 1);
    // The last argument asks for the anti-cache query, which passes over the file already kept.
    // The server counts by path without the query, so the total goes from 1 to 2.
    EXPECT_TRUE(Await(manager->LoadTexture2D("mini/a.png", {}, Host(), true)));
    EXPECT_EQ(Requests("/mini/a.png"), 2);

    EXPECT_TRUE(Await(manager->LoadSprite("mini/thin.png", {}, Host(), false))) << "5 pixels make a sprite";
    EXPECT_FALSE(manager->DiskCache().Has("mini/thin.png")) << "but are not kept";
    EXPECT_TRUE(Await(manager->LoadTexture2D("mini/dot.png", {}, Host(), false)));
    EXPECT_FALSE(Await(manager->LoadSprite("mini/dot.png", {}, Host(), false)));
}

TEST_F(AppRemoteAssetManagerTest, AFailingPictureIsTriedUpToTheCap) {
    failing = true;
    auto manager = Manager();
    EXPECT_FALSE(Await(manager->LoadTexture2D("mini/a.png", {}, Host(), false)));
    EXPECT_EQ(Requests("/mini/a.png"), 3);
    // The cap is read anew for a load on the same manager. At 0 nothing is sent, the answer is
    // still an empty picture, and the count stays at 3.
    manager->ImageFetchAttemptsCap = 0;
    EXPECT_FALSE(Await(manager->LoadTexture2D("mini/a.png", {}, Host(), false)));
    EXPECT_EQ(Requests("/mini/a.png"), 3);
}

TEST_F(AppRemoteAssetManagerTest, CancellingAPictureEndsItsFetchWithNoFurtherAttempt) {
    failing = true;
    auto manager = Manager();
    // The server holds paths under "/slow/", so the cancellation meets a first attempt that has
    // arrived but has no reply yet.
    auto image = manager->LoadTexture2D("slow/a.png", {}, Host(), false);
    ASSERT_TRUE(RunUntil([&] { return Requests("/slow/a.png") == 1; }));
    manager->CancelGetImage("slow/a.png");
    ASSERT_TRUE(RunUntil([&] { return image.IsDone(); }));
    EXPECT_FALSE(image.Get());
    // The failure that the server then sends reaches nobody, and nothing asks again.
    ReleaseSlow();
    // The condition never holds, so all 300 frames run and give a late retry time to show itself;
    // the returned false is of no interest.
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(Requests("/slow/a.png"), 1);
}

TEST_F(AppRemoteAssetManagerTest, BundlesOfVersionZeroAreAlwaysDownloadedAndOthersOnce) {
    Serve("/mini/game", Zip({{"Stage.xml", "<Node/>"}}));
    auto manager = Manager();
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Await(manager->LoadAssetBundle("mini/game", 0, true, {}, Host())).first);
        EXPECT_TRUE(Await(manager->LoadAssetBundle("mini/game", 7, true, {}, Host())).first);
    }
    // Version 0 is fetched in both rounds and version 7 in the first only: 2 + 1 = 3.
    EXPECT_EQ(Requests("/mini/game"), 3);

    const auto [bundle, error] = Await(manager->LoadAssetBundle("mini/none", 0, false, {}, Host()));
    EXPECT_FALSE(bundle);
    EXPECT_THAT(error, testing::HasSubstr("404"));
}

TEST_F(AppRemoteAssetManagerTest, JsonFailuresGiveAFailedResponse) {
    Serve("/texts.json", R"({"hello": "world"})");
    Serve("/broken.json", "{");
    auto manager = Manager();
    const auto good = Await(manager->LoadJSON("texts.json", true, Host()));
    EXPECT_EQ(good.success, true);
    EXPECT_EQ(good.node["hello"].AsString(), "world");
    // This file arrives intact and fails in parsing, while the next one fails in the download;
    // both give the same kind of response.
    EXPECT_EQ(Await(manager->LoadJSON("broken.json", false, Host())).success, false);
    EXPECT_EQ(Await(manager->LoadJSON("missing.json", false, Host())).success, false);
}

} // namespace
} // namespace zuviva::app
