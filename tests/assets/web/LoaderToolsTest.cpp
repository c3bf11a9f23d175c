/*
 * Checks loading of pictures and text over HTTP, the disk cache behind pictures, promises around
 * web requests, and the joining of content addresses. The network tests use the fixture's local
 * server and run the loop until a callback has stored an outcome. The address and cache path tests
 * are plain calls that need no server.
 */
#include "assets/web/LoaderTools.h"

#include "assets/web/ContentAddress.h"
#include "tests/assets/RemoteAssetsFixture.h"

namespace zuviva {
namespace {

class LoaderToolsTest : public RemoteAssetsFixture {
protected:
    void SetUp() override {
        RemoteAssetsFixture::SetUp();
        // The data folder is installed for each test and removed afterwards, and its path lies
        // under the fixture's own data directory.
        engine::Services::Install(std::make_shared<engine::DataFolder>());
        engine::Service<engine::DataFolder>().SetPath(data.Path() / "app");
    }
    void TearDown() override {
        engine::Services::Install<engine::DataFolder>(nullptr);
        RemoteAssetsFixture::TearDown();
    }

    ImagePtr Load(const std::string& address) {
        // The optional tells a load that is still running from one that failed, since a failure is
        // stored as a null picture. Waiting for has_value() therefore ends in both cases.
        std::optional<ImagePtr> image;
        LoaderTools::LoadTexture2D(address)
            .Then([&](ImagePtr loaded) { image = std::move(loaded); })
            .Catch([&](std::exception_ptr) { image = nullptr; });
        EXPECT_TRUE(RunUntil([&] { return image.has_value(); }));
        return image.value_or(nullptr);
    }
};

TEST_F(LoaderToolsTest, PicturesOfOneNameInTwoFoldersAreKeptApartAndServedFromDiskWithTheServerOff) {
    // The third argument sets the shade read back from the first pixel, so 10 and 250 show which
    // of the two files was really loaded.
    Serve("/a/icon.png", Png(8, 8, 10));
    Serve("/b/icon.png", Png(8, 8, 250));
    EXPECT_EQ(Load(Host() + "a/icon.png")->Pixels().pixels[0], 10);
    EXPECT_EQ(Load(Host() + "b/icon.png")->Pixels().pixels[0], 250);

    // With the server gone, correct shades can only come from stored copies. A cache keyed by
    // "icon.png" alone would give the same picture for both addresses.
    StopServer();
    EXPECT_EQ(Load(Host() + "a/icon.png")->Pixels().pixels[0], 10);
    EXPECT_EQ(Load(Host() + "b/icon.png")->Pixels().pixels[0], 250);
    EXPECT_EQ(Requests("/a/icon.png"), 1);
}

TEST_F(LoaderToolsTest, FailuresNameTheAddress) {
    std::string failure;
    LoaderTools::LoadTexture2D(Host() + "missing.png").Catch([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            failure = thrown.what();
        }
        return ImagePtr{};
    });
    // The message doubles as the sign that the callback has run, so the test waits for it to be
    // filled.
    ASSERT_TRUE(RunUntil([&] { return !failure.empty(); }));
    EXPECT_THAT(failure, testing::StartsWith("LoadTexture2D from:" + Host() + "missing.png"));

    auto text = LoaderTools::LoadTextFileAsync(Host() + "missing.txt");
    ASSERT_TRUE(RunUntil([&] { return text.IsDone(); }));
    // A failed text download does not throw: the task ends with an empty result and the details go
    // to the error list.
    EXPECT_FALSE(text.Get());
    // The port and host as the address names them, beside the method, the status and the request's result.
    const std::string port = Host().substr(std::string_view("http://127.0.0.1:").size(),
                                           Host().size() - std::string_view("http://127.0.0.1:/").size());
    EXPECT_THAT(errors, testing::Contains("File download failed. uri: " + Host() + "missing.txt port: " + port +
                                          " method: GET host: 127.0.0.1 status code: 404 result: HttpError error: "
                                          "HTTP status 404"));
}

TEST_F(LoaderToolsTest, WebRequestPromisesRejectFailedRequestsAndRequestsThatCannotBeMade) {
    Serve("/hello.txt", "hello");
    std::vector<std::string> outcomes;
    // Success and failure go into one list, so three entries mean that all three promises have
    // settled.
    const auto record = [&](engine::Promise<engine::HttpResponse> promise) {
        promise.Then([&](engine::HttpResponse response) { outcomes.push_back(response.body); })
            .Catch([&](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& failure) {
                    outcomes.push_back(std::string("failed: ") + failure.what());
                }
            });
    };
    float progress = 0;
    record(LoaderTools::WebRequestPromise([&] { return engine::HttpRequest::Get(Host() + "hello.txt"); },
                                          [&](float reported) { progress = reported; }));
    record(LoaderTools::WebRequestPromise([&] { return engine::HttpRequest::Get(Host() + "missing.txt"); }));
    // The factory throws before there is a request. The exception must come back as a rejected
    // promise and not escape from the call.
    record(LoaderTools::WebRequestPromise([]() -> engine::HttpRequest { throw std::runtime_error("no address"); }));
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 3; }));
    // The requests may finish in any order, so the outcomes are compared without one.
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre("hello", testing::HasSubstr("404"), "failed: no address"));
    EXPECT_EQ(progress, 1.0F);
}

TEST(ContentAddressTest, JoinsHostsAndPathsAndMakesEachAntiCacheQueryNew) {
    EXPECT_EQ(JoinAddress("https://h/", "a.png", AddressJoin::Path), "https://h/a.png");
    EXPECT_EQ(JoinAddress("https://h", "a.png", AddressJoin::Path), "https://h/a.png");
    // Path joining adds a slash only where one is missing. A second part that starts with a slash
    // replaces the host entirely, while Concatenate puts the two strings together as they are.
    EXPECT_EQ(JoinAddress("https://h", "/a.png", AddressJoin::Path), "/a.png");
    EXPECT_EQ(JoinAddress("", "a.png", AddressJoin::Path), "a.png");
    EXPECT_EQ(JoinAddress("https://h", "a.png", AddressJoin::Concatenate), "https://ha.png");
    const auto first = WithAntiCacheQuery("x");
    EXPECT_THAT(first, testing::StartsWith("x?c=6"));
    // Two calls in a row must differ, or the second request could be answered from a cache.
    EXPECT_NE(first, WithAntiCacheQuery("x"));
    EXPECT_EQ(WithoutQuery(first), "x");
    // The query stays part of the file name, so a caller wanting the bare name has to remove it
    // first.
    EXPECT_EQ(LoaderTools::GetFileNameFromUrl("https://h/a/b.png?v=2"), "b.png?v=2");
}

TEST(ImageDiskCacheTest, NeverNamesAFileOutsideItsFolder) {
    ImageDiskCache cache("/data/v2", "Test");
    EXPECT_EQ(cache.FileOf("dataFiles/a/b.png"), std::filesystem::path("/data/v2/dataFiles/a/b.png"));
    // Dots are resolved before the check, so a path that steps up but stays inside the folder is
    // accepted.
    EXPECT_EQ(cache.FileOf("a/../b.png"), std::filesystem::path("/data/v2/b.png"));
    // The first three leave the folder, by steps upward or by an absolute path. The last three
    // name a folder or nothing at all, and so cannot be a file either.
    for (const auto* path : {"../x.png", "a/../../x.png", "/etc/passwd", "", ".", "a/"})
        EXPECT_FALSE(cache.FileOf(path)) << path;
}

} // namespace
} // namespace zuviva
