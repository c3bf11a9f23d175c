/*
 * Drives the asset manager against paths served by the fixture and judges it by the results it
 * hands back and by how many requests reached the server. Loads started before the fixture runs
 * can join one download, so the tests start them together and await them afterwards. Request
 * counts add up within a test, so each expected number includes the downloads before it.
 */
#include "dormant/assets/framework/QuorvaleRemoteAssetManager.h"

#include "tests/assets/RemoteAssetsFixture.h"

namespace zuviva::framework {
namespace {

class FrameworkRemoteAssetManagerTest : public RemoteAssetsFixture {
protected:
    // Runs the fixture until the task is done, then returns its result. The task is taken by
    // value, so a caller that holds one in a variable moves it in.
    template <typename T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Get();
    }
};

TEST_F(FrameworkRemoteAssetManagerTest, ConcurrentSkinAndBundleLoadsShareOneDownload) {
    // Two entries in different folders share the file name a.png, so only one sprite is expected
    // from them.
    Serve("/lounge", Zip({{"a.png", Png(8, 8)}, {"b/a.png", Png(8, 8)}}));
    auto manager = engine::Object::Create<QuorvaleRemoteAssetManager>(Host());
    std::vector<std::shared_ptr<FeatureSkin>> told;
    auto first = manager->LoadFeatureSkin("lounge", {}, false, [&](auto skin) { told.push_back(skin); });
    auto second = manager->LoadFeatureSkin("lounge", {}, false, [&](auto skin) { told.push_back(skin); });
    const auto skin = Await(std::move(first));
    // The first task being done does not prove that both callbacks have run, so they are waited
    // for separately.
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(told[0], told[1]);
    EXPECT_EQ(skin->sprites.size(), 1U) << "the second picture of one name is left out";
    EXPECT_EQ(Requests("/lounge"), 1);

    auto plain = manager->LoadAssetBundle("lounge", {});
    auto versioned = manager->LoadAssetBundleUsingVersion("lounge", Hash128::Compute("2"), {});
    EXPECT_TRUE(Await(std::move(versioned))->AssetBundle);
    EXPECT_TRUE(Await(std::move(plain))->AssetBundle);
    // One request came from the two skin loads and one more from the two bundle loads, although
    // only one of those gave a version.
    EXPECT_EQ(Requests("/lounge"), 2);
    EXPECT_EQ(manager->ConcurrentRequests(), 0U);
}

TEST_F(FrameworkRemoteAssetManagerTest, RetriesUpToTheCapAndRefusesBadHostsAndVersions) {
    failing = true;
    auto manager = engine::Object::Create<QuorvaleRemoteAssetManager>(Host());
    EXPECT_FALSE(Await(manager->LoadAssetBundle("lounge", {}))->AssetBundle);
    // Without a cap in the options a failing download is tried three times; the cap of 1 below
    // adds a single request, making 4.
    EXPECT_EQ(Requests("/lounge"), 3);
    EXPECT_FALSE(Await(manager->LoadAssetBundle("lounge", {.fetchAttemptCap = 1}))->AssetBundle);
    EXPECT_EQ(Requests("/lounge"), 4);
    // With no attempt allowed the result itself is null, unlike the failures above, which return a
    // result without a bundle.
    EXPECT_FALSE(Await(manager->LoadAssetBundle("lounge", {.fetchAttemptCap = 0})));

    const auto blank = Await(manager->LoadAssetBundle("lounge", {.customHost = "  ", .suppressErrors = true}));
    EXPECT_THAT(blank->ErrorMessage, testing::HasSubstr("no valid host was specified"));
    const auto invalid = Await(manager->LoadAssetBundleUsingVersion("lounge", std::monostate{}, {}));
    EXPECT_THAT(invalid->ErrorMessage, testing::HasSubstr("version identifier is invalid"));
    EXPECT_EQ(Requests("/lounge"), 4);

    failing = false;
    Serve("/junk", "not a zip");
    const auto junk = Await(manager->LoadAssetBundle("junk", {}));
    EXPECT_THAT(junk->ErrorMessage, testing::HasSubstr("Bundle is empty"));
    EXPECT_EQ(Requests("/junk"), 1) << "bytes that are no bundle are not fetched again";
}

TEST_F(FrameworkRemoteAssetManagerTest, AnUnreadableTextMapFailsTheSkinButReleasesItsKey) {
    Serve("/lounge", Zip({{"BundleTextMap.txt", "<BundleTextMap><CTA>"}}));
    auto manager = engine::Object::Create<QuorvaleRemoteAssetManager>(Host());
    auto first = manager->LoadFeatureSkin("lounge", {});
    auto joined = manager->LoadFeatureSkin("lounge", {});
    ASSERT_TRUE(RunUntil([&] { return first.IsDone() && joined.IsDone(); }));
    EXPECT_TRUE(first.IsFailed());
    // Nothing calls Get on the failed task, so its failure is marked as observed by hand. The
    // joined load ends differently: it gets a skin with no sprites.
    first.State()->MarkObserved();
    ASSERT_TRUE(joined.Get());
    EXPECT_TRUE(joined.Get()->sprites.empty());
    EXPECT_EQ(manager->ConcurrentRequests(), 0U);
}

TEST(FrameworkRemoteAssetManagerKeys, JoinKeysAndAddressesAsPaths) {
    auto manager = engine::Object::Create<QuorvaleRemoteAssetManager>("https://cdn/");
    // The key joins the method name, the host and the path with single slashes, even though the
    // host given above already ends in one.
    EXPECT_EQ(manager->GetConcurrentRequestKey("LoadFeatureSkin", "a/b", std::nullopt),
              "LoadFeatureSkin/https://cdn/a/b");
    EXPECT_EQ(manager->BuildRequestUrl("a", false, "https://other"), "https://other/a");
    EXPECT_THAT(manager->BuildRequestUrl("a", true, std::nullopt), testing::StartsWith("https://cdn/a?c="));
}

} // namespace
} // namespace zuviva::framework
