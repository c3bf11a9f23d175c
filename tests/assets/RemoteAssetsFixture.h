#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <zip.h>

#include "../engine/async/AsyncFixture.h"
#include "assets/bundles/BundleCache.h"
#include "assets/web/WebRequests.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/window/Window.h"

namespace zuviva {

/// A content server on loopback that serves the files a test gives it, counts the requests per path and can
/// answer 500 to everything; paths under "/slow/" answer late; with the frame loop delivering responses and a data
/// folder of the test's own.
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
        _server = std::make_unique<httplib::Server>();
        // Idle connections would hold the server open for seconds when a test stops it.
        _server->set_keep_alive_max_count(1);
        _server->set_read_timeout(0, 100000);
        _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(_mutex);
                ++_requests[request.path];
            }
            if (request.path.starts_with("/slow/"))
                std::this_thread::sleep_for(std::chrono::milliseconds{200});
            std::lock_guard lock(_mutex);
            auto found = _files.find(request.path);
            if (failing || found == _files.end()) {
                response.status = failing ? 500 : 404;
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    void StopServer() {
        if (!_server)
            return;
        _server->stop();
        _thread.join();
        _server.reset();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    void Serve(const std::string& path, std::string bytes) {
        std::lock_guard lock(_mutex);
        _files[path] = std::move(bytes);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _requests[path];
    }

    /// Runs frames until the condition holds, letting the HTTP worker answer in between.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition())
                return true;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        return condition();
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
        engine::TemporaryFolder folder;
        const auto path = (folder.Path() / "bundle.zip").string();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : files)
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_close(archive);
        return engine::ReadFile(path).value_or("");
    }

    static inline std::unique_ptr<engine::Window> window;
    engine::TemporaryFolder data;
    std::atomic<bool> failing = false;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _requests;
};

} // namespace zuviva
