/*
 * Runs the bundle loader against the fixture's server and against bundles opened from memory. Load
 * runs the kernel until a load's task is done and returns its result, while `progress` gathers the
 * fractions reported on the way. The first two tests download; the last works on the loader's kept
 * bundles and templates alone.
 */
#include "features/missions/controllers/RemoteAssetBundle.h"

#include "engine/assets/Bundle.h"
#include "tests/assets/RemoteAssetsFixture.h"

namespace zuviva::missions {
namespace {

class RemoteAssetBundleLoadTest : public RemoteAssetsFixture {
protected:
    // The loader's downloader is an object of the test's, checked for at its end.
    void TearDown() override {
        held.reset();
        RemoteAssetsFixture::TearDown();
    }

    // EXPECT and not ASSERT, because a gtest ASSERT cannot stand in a function that returns a
    // value.
    MissionBundleResult Load(engine::Task<MissionBundleResult> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Get();
    }

    // An optional, so that TearDown can destroy the loader before the base class checks. It must
    // be declared before `loader`, which refers into it and is not to be used after the reset.
    std::optional<RemoteAssetBundle> held{std::in_place};
    RemoteAssetBundle& loader = *held;
    std::vector<float> progress;
    ProgressCallback onProgress = [this](float fraction) { progress.push_back(fraction); };
};

TEST_F(RemoteAssetBundleLoadTest, AHashedVersionIsKeptWhileTheZeroHashAsksEveryTime) {
    const auto hash = Hash128::Compute("mission-7");
    Serve("/missions/m.bundle", Zip({{"mission.xml", "<Node/>"}}));
    const auto url = Host() + "missions/m.bundle";
    for (int run = 0; run < 2; ++run) {
        const auto loaded = Load(loader.LoadAssetBundle(url, hash, onProgress));
        ASSERT_TRUE(loaded.bundle) << loaded.error;
        EXPECT_TRUE(loaded.bundle->Has("mission.xml"));
    }
    EXPECT_EQ(Requests("/missions/m.bundle"), 1) << "the second load of that version is the kept copy";
    EXPECT_TRUE(Load(loader.LoadAssetBundle(url, Hash128{}, onProgress)).bundle);
    EXPECT_TRUE(Load(loader.LoadAssetBundle(url, 0, onProgress)).bundle);
    // The two hashed loads cost one request; the zero hash and version 0 add one each, which makes
    // 3.
    EXPECT_EQ(Requests("/missions/m.bundle"), 3);
    ASSERT_FALSE(progress.empty());
    // The list runs through all four loads without being cleared, so no load may report a smaller
    // fraction than one before it.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(RemoteAssetBundleLoadTest, AMissingBundleGivesTheRequestsErrorAfterALastProgressOfOne) {
    const auto url = Host() + "missions/none.bundle";
    for (const bool hashed : {false, true}) {
        // Cleared for each round, so that the last 1 is this load's own.
        progress.clear();
        const auto loaded = Load(hashed ? loader.LoadAssetBundle(url, Hash128::Compute("x"), onProgress)
                                        : loader.LoadAssetBundle(url, 0, onProgress));
        EXPECT_FALSE(loaded.bundle) << hashed;
        EXPECT_THAT(loaded.error, testing::HasSubstr("404"));
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 1);
    }
}

TEST_F(RemoteAssetBundleLoadTest, UnloadingABundleTakesItsTemplatesOnlyWhenAsked) {
    const auto first = engine::Bundle::Open("first", Zip({{"a.xml", "<Node/>"}}));
    const auto second = engine::Bundle::Open("second", Zip({{"b.xml", "<Node/>"}}));
    loader.AddBundleToCache("first", first);
    loader.AddBundleToCache("second", second);
    // The template's key is not its bundle's key, so unloading "second" can find "b" only through
    // the bundle that the template points to.
    loader.AddPrefabToCache("a", RemoteAssetBundle::ExtractGameObjectFromBundle(first));
    loader.AddPrefabToCache("b", RemoteAssetBundle::ExtractGameObjectFromBundle(second));

    loader.UnloadBundleFromCache("first", false);
    EXPECT_FALSE(loader.IsBundleInCache("first"));
    ASSERT_TRUE(loader.GetPrefabFromCache("a")) << "its template stays usable";
    EXPECT_EQ(loader.GetPrefabFromCache("a")->bundle, first);

    loader.UnloadBundleFromCache("second", true);
    EXPECT_FALSE(loader.IsBundleInCache("second"));
    EXPECT_FALSE(loader.IsPrefabInCache("b"));
    EXPECT_TRUE(loader.IsPrefabInCache("a")) << "another bundle's template is not touched";

    // An unknown key, even with the flag set, must take no template with it.
    loader.UnloadBundleFromCache("unknown", true);
    EXPECT_TRUE(loader.IsPrefabInCache("a"));
}

} // namespace
} // namespace zuviva::missions
