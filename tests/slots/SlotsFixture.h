/*
 * Runs slot tests against a sandbox server that shares the test's frame loop. SetUp builds the
 * kernel first, installs the services, starts the server and adds a loop phase that polls it, so
 * requests move on only while frames run. A test packs a bundle with Zip, puts it in the served
 * folder with Serve and steps the loop with RunUntil.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zip.h>

#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "sandbox/Sandbox.h"
#include "slots/APIDomains.h"
#include "slots/RegisterSlots.h"
#include "tests/common/KernelFixture.h"

namespace zuviva::slots {

/// The slot module's pieces on the frame loop against an in-process sandbox, which answers inside each frame and
/// serves the bundles that a test writes into its content folder.
class SlotsFixture : public KernelFixture {
protected:
    void SetUp() override {
        KernelFixture::SetUp();
        RegisterSlots();
        engine::Services::Install(std::make_shared<engine::HttpClient>());
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
        data = std::make_shared<engine::DataFolder>();
        data->SetPath(folder.Path() / "app");
        engine::Services::Install(data);
        sandbox::Settings settings;
        settings.dataFolder = folder.Path() / "sandbox";
        settings.contentFolder = folder.Path() / "served";
        std::filesystem::create_directories(settings.contentFolder / "slots");
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        // The server is handed the engine's UTC time at each poll, so its sense of time follows
        // the engine's clock and not a thread of its own.
        loop.AddPhase(-1, "sandbox",
                      [this] { server->PollInStep(std::chrono::milliseconds{engine::Time::UtcMilliseconds()}); });
        account = server->SetUpAccount({.token = "slot-token", .nickname = "Ada", .balance = 5000}).id;
        // The settings name no port, so the address is built from the one the server reports after
        // Start.
        base = "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/slots/";
        APIDomains::MainWebDomain = base;
    }

    // The domain and the services are global and outlive the test, so they are replaced here and
    // no longer lead to this test's server and folder.
    void TearDown() override {
        APIDomains::MainWebDomain.clear();
        KernelFixture::TearDown();
        engine::Services::Install(std::shared_ptr<engine::HttpClient>());
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
        engine::Services::Install(std::make_shared<engine::DataFolder>());
        server->Stop();
    }

    /// Frames until the condition holds; false after `frames` frames.
    bool RunUntil(const std::function<bool()>& condition, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition())
                return true;
            RunFrames(1);
        }
        // Tested once more because the last frame runs after the last check in the loop. With
        // `frames` at 0 this is the only check.
        return condition();
    }

    /// A bundle served at slots/NAME.
    void Serve(const std::string& name, const std::string& bytes) {
        engine::WriteFileAtomically(folder.Path() / "served" / "slots" / name, bytes);
    }

    // Returns the bytes of an archive that holds the given pairs of name and content. libzip
    // writes the file in zip_close, so it is read back only after that.
    static std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
        engine::TemporaryFolder temporary;
        const auto path = (temporary.Path() / "bundle.zip").string();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        // The last argument of zip_source_buffer is 0, so libzip neither copies nor frees the
        // bytes. They are read during zip_close, and `files` has to stay alive until then.
        for (const auto& [name, bytes] : files)
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0),
                         ZIP_FL_OVERWRITE);
        zip_close(archive);
        return *engine::ReadFile(path);
    }

    engine::TemporaryFolder folder;
    std::shared_ptr<engine::DataFolder> data;
    std::unique_ptr<sandbox::Sandbox> server;
    std::int64_t account = 0;
    std::string base;
};

} // namespace zuviva::slots
