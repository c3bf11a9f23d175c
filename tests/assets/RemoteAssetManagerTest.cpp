/*
 * Checks what callers of the shared image manager are told, how many requests reach the server and
 * what ends up on disk. Each test makes a manager over a temporary data folder, asks for pictures
 * through Ask and runs frames until the expected number of answers stands in `told`. The fixture's
 * request counts then tell a cache hit or a shared download from a fresh fetch. The last test
 * reaches the same manager through the start-up controller, whose Init changes how it treats the
 * disk.
 */
#include "assets/RemoteAssetManager.h"

#include "assets/BgRemoteAssetController.h"
#include "engine/render/Texture.h"

#include "RemoteAssetsFixture.h"

namespace zuviva {
namespace {

class RemoteAssetManagerTest : public RemoteAssetsFixture {
protected:
    struct Told {
        ImagePtr image;
        int user = 0;
    };

    // The number travels as std::any, so the any_cast throws if the manager hands back anything
    // but the int it was given.
    void Ask(RemoteAssetManager& manager, const std::string& path, int user) {
        manager.GetImage(Host(), path, user, [this](ImagePtr image, bool, const std::any& userData) {
            told.push_back({std::move(image), std::any_cast<int>(userData)});
        });
    }

    // Filled in callback order and never cleared, so each wait counts all answers since the test
    // began.
    std::vector<Told> told;
};

TEST_F(RemoteAssetManagerTest, CallersOfOneImageShareOneDownloadAndAreEachToldOnceInOrder) {
    Serve("/banners/b.png", Png(8, 4));
    auto manager = engine::Object::Create<RemoteAssetManager>(data.Path());
    Ask(*manager, "banners/b.png", 1);
    // No frame runs between the two calls, so this one joins a download that is still open.
    Ask(*manager, "banners/b.png", 2);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(Requests("/banners/b.png"), 1);
    EXPECT_EQ(told[0].user, 1);
    EXPECT_EQ(told[1].user, 2);
    ASSERT_TRUE(told[0].image);
    // Equal pointers: both callers hold one picture, not two decoded from the same bytes.
    EXPECT_EQ(told[0].image, told[1].image);
    EXPECT_EQ(told[0].image->Width(), 8);
}

TEST_F(RemoteAssetManagerTest, AFailingImageIsTriedThreeTimesAndEveryCallerIsToldOfNothing) {
    failing = true;
    auto manager = engine::Object::Create<RemoteAssetManager>(data.Path());
    Ask(*manager, "banners/b.png", 1);
    Ask(*manager, "banners/b.png", 2);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    // The attempts belong to the download and not to the caller; two callers with a series each
    // would make 6.
    EXPECT_EQ(Requests("/banners/b.png"), 3);
    EXPECT_FALSE(told[0].image);
    EXPECT_FALSE(told[1].image);

    // The failed series is over, so a new caller starts a new one.
    failing = false;
    Serve("/banners/b.png", Png(8, 8));
    Ask(*manager, "banners/b.png", 3);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 3; }));
    // Three requests of the failed series and one that succeeds at once: 3 + 1 = 4.
    EXPECT_EQ(Requests("/banners/b.png"), 4);
    EXPECT_TRUE(told[2].image);
}

TEST_F(RemoteAssetManagerTest, ACachedImageIsServedWithTheServerOffAndADamagedOneIsFetchedAgain) {
    Serve("/dataFiles/icon.png", Png(16, 16));
    auto manager = engine::Object::Create<RemoteAssetManager>(data.Path());
    Ask(*manager, "dataFiles/icon.png", 1);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 1; }));
    EXPECT_TRUE(manager->IsImageCached("dataFiles/icon.png"));

    // Cut the cached file short: the next load deletes it and downloads the picture again.
    const auto file = data.Path() / "v2/dataFiles/icon.png";
    // A PNG has an 8-byte signature and a 25-byte header chunk, so 20 bytes end inside the header,
    // while the file is still there for the cache to find.
    std::filesystem::resize_file(file, 20);
    Ask(*manager, "dataFiles/icon.png", 2);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(Requests("/dataFiles/icon.png"), 2);
    ASSERT_TRUE(told[1].image);

    // With the server gone, the third answer can only come from the file that the second download
    // wrote back. No frame runs before the check, so the callback has to come from within
    // GetImage.
    StopServer();
    Ask(*manager, "dataFiles/icon.png", 3);
    ASSERT_EQ(told.size(), 3U) << "a cached picture is handed over at once";
    ASSERT_TRUE(told[2].image);
    EXPECT_EQ(told[2].image->Width(), 16);
}

TEST_F(RemoteAssetManagerTest, APathLeadingOutOfTheCacheIsShownButNotKept) {
    Serve("/x.png", Png(8, 8));
    // The manager's folder lies one level down, so that a file written beside it would still land
    // in the test's temporary folder, where it can be looked for.
    auto manager = engine::Object::Create<RemoteAssetManager>(data.Path() / "app");
    std::filesystem::create_directories(data.Path() / "app");
    // The server resolves "../x.png" to "/x.png".
    Ask(*manager, "../x.png", 1);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 1; }));
    EXPECT_TRUE(told[0].image);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "app/x.png"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "x.png"));
    EXPECT_FALSE(manager->IsImageCached("../x.png"));
}

TEST_F(RemoteAssetManagerTest, TinyImagesAreNoImageAndAreNotKept) {
    // A valid PNG, turned down for its size alone. The 8 x 4 picture of the first test is
    // accepted, so a height below 5 is not what rules it out.
    Serve("/dataFiles/dot.png", Png(5, 5));
    auto manager = engine::Object::Create<RemoteAssetManager>(data.Path());
    Ask(*manager, "dataFiles/dot.png", 1);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 1; }));
    EXPECT_FALSE(told[0].image);
    EXPECT_FALSE(manager->IsImageCached("dataFiles/dot.png"));
}

TEST_F(RemoteAssetManagerTest, TheStartUpSharesTheFirstManagerAndSwitchesItsCacheOff) {
    Serve("/dataFiles/icon.png", Png(8, 8));
    auto first = engine::Object::Create<RemoteAssetManager>(data.Path());
    BgRemoteAssetController controller;
    EXPECT_EQ(controller.Manager(), first);
    EXPECT_EQ(RemoteAssetManager::Instance(), first);
    // The controller holds the same object as `first`, so this affects the requests made through
    // `first` below.
    controller.Init();
    Ask(*first, "dataFiles/icon.png", 1);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 1; }));
    Ask(*first, "dataFiles/icon.png", 2);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(Requests("/dataFiles/icon.png"), 2) << "nothing is read from disk";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "v2/dataFiles/icon.png")) << "nor written";

    // With no file to write, the picture waits to be decoded until it is first drawn, and then has its pixels.
    ASSERT_TRUE(told[1].image);
    EXPECT_EQ(told[1].image->Width(), 8);
    // This has to come before Pixels(), which realises the texture; asking for the width did not.
    EXPECT_FALSE(told[1].image->Texture()->Realised());
    // The first byte is the red of the first pixel, which Png sets to 200 unless told otherwise.
    EXPECT_EQ(told[1].image->Pixels().pixels[0], 200);
    EXPECT_TRUE(told[1].image->Texture()->Realised());
    // What is no picture at all is still no image.
    Serve("/dataFiles/text.png", "not a picture");
    Ask(*first, "dataFiles/text.png", 3);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 3; }));
    EXPECT_FALSE(told[2].image);
}

} // namespace
} // namespace zuviva
