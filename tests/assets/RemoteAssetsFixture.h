#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include <gtest/gtest.h>
#include <zip.h>

#include "assets/bundles/BundleCache.h"
#include "assets/web/WebRequests.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/window/Window.h"
#include "tests/engine/assets/ZipBytes.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace zuviva {

/// A content server on loopback that serves the files a test gives it, counts the requests per path and can
/// answer 500 to everything; paths under "/slow/" are held until the test lets them go; with the frame loop
/// delivering responses, in step with the server, and a data folder of the test's own.
class RemoteAssetsFixture : public engine::AsyncFixture {
protected:
    // Bundles' pictures become textures, which need a drawing context.
    static void SetUpTestSuite() { window = engine::Window::Open({.title = "test", .size = {64, 64}, .hidden = true}); }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        AsyncFixture::SetUp();
        engine::Services::Install(std::make_shared<BundleCache>(data.Path() / "bundles"));
        StartServer();
    }
    void TearDown() override {
        StopServer();
        engine::Services::Install<BundleCache>(nullptr);
        AsyncFixture::TearDown();
    }

    void StartServer() {
        _server = std::make_unique<engine::LoopbackHttpServer>();
        auto& routes = _server->routes;
        // Idle connections would hold the server open for seconds when a test stops it.
        routes.set_keep_alive_max_count(1);
        routes.set_read_timeout(0, 100000);
        routes.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            ++_requests[request.path];
            if (request.path.starts_with("/slow/")) {
                const auto held = _held.insert(request.path);
                _released.wait(lock, [this] { return _slowReleased; });
                _held.erase(held);
            }
            auto found = _files.find(request.path);
            if (failing || found == _files.end()) {
                response.status = failing ? 500 : 404;
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        _slowReleased = false;
        _server->Start();
        _host = _server->Url();
    }
    void StopServer() {
        if (!_server)
            return;
        ReleaseSlow();
        _server->Stop();
        _server.reset();
    }
    /// Answers the requests under "/slow/" that the server holds, and those to come at once.
    void ReleaseSlow() {
        {
            std::lock_guard lock(_mutex);
            _slowReleased = true;
        }
        _released.notify_all();
    }

    std::string Host() const { return _host; }
    void Serve(const std::string& path, std::string bytes) {
        std::lock_guard lock(_mutex);
        _files[path] = std::move(bytes);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _requests[path];
    }

    /// Runs frames until the condition holds. A frame runs only once this server owes the client nothing but what
    /// it holds back on purpose, so the clock moves on over no reply on its way, however busy the machine is.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition())
                return true;
            AwaitServer();
            RunFrames(1);
        }
        return condition();
    }

    /// Waits for the replies of this server that the client awaits. A request to a held path keeps the clock too
    /// until the server holds it; the server tells the client nothing then, so the wait looks again every few
    /// milliseconds. Requests to other servers, such as a sandbox answering in the frame loop, are not waited for.
    void AwaitServer() {
        if (!engine::Services::Has<engine::HttpClient>())
            return;
        const auto excused = [this](std::string_view url) {
            if (!url.starts_with(_host))
                return true;
            auto path = url.substr(_host.size() - 1);
            path = path.substr(0, path.find('?'));
            std::lock_guard lock(_mutex);
            return _held.contains(std::string(path));
        };
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        while (!engine::Service<engine::HttpClient>().AwaitReplies(std::chrono::milliseconds{5}, excused))
            if (std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << "The content server still owes a reply after 10 s";
                return;
            }
    }

    /// A PNG of the given size in one colour.
    static std::string Png(int width, int height, std::uint8_t red = 200) {
        engine::Image image(width, height, engine::PixelFormat::Rgba8);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            image.pixels[i] = red;
            image.pixels[i + 3] = 255;
        }
        engine::TemporaryFolder folder;
        image.SavePng(folder.Path() / "p.png");
        return *engine::ReadFile(folder.Path() / "p.png");
    }

    /// A bundle's bytes, written through a file as the content build writes them.
    static std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
        return ZipBytes(files);
    }

    static inline std::unique_ptr<engine::Window> window;
    engine::TemporaryFolder data;
    std::atomic<bool> failing = false;

private:
    std::unique_ptr<engine::LoopbackHttpServer> _server;
    std::string _host;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _slowReleased = false;
    std::multiset<std::string> _held;
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _requests;
};

} // namespace zuviva
