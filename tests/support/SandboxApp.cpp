#include "tests/support/SandboxApp.h"

#include <chrono>
#include <string>

#include "app/GameComponents.h"
#include "common/frame/AppTools.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/startup/BgInitParams.h"
#include "core/views/AppScenes.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "platform/PlatformServices.h"

namespace zuviva::harness {

SandboxApp::SandboxApp(const std::filesystem::path& folder, int gamesPlayed, bool simulated, std::uint64_t seed) {
    Bg::Destroy();
    // The missions last for the process; each app here starts as a fresh process would.
    missions::MissionAdapter::Reset();
    std::filesystem::remove_all(folder);
    auto data = std::make_shared<engine::DataFolder>();
    data->SetPath(folder / "app");
    engine::Services::Install(data);
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    engine::Services::Install(std::make_shared<engine::HttpClient>());
    engine::Services::Install(std::make_shared<PlatformServices>());
    sandbox::Settings settings;
    settings.dataFolder = folder / "sandbox";
    settings.startingGamesPlayed = gamesPlayed;
    settings.seed = seed;
    server = std::make_unique<sandbox::Sandbox>(settings);
    server->Start();
    app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "zuviva", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = simulated});
    // On the simulated clock a frame waits until the app has caught up with the sandbox, as the journeys do: every
    // connection made, every byte and request across, every worker's report in. So no step of the clock outruns the
    // loopback. The sandbox keeps the device's calendar time, as a live server would, so that offers end when the
    // app counts them out.
    app->Loop().AddPhase(-1, "sandbox", [this, simulated] {
        const std::chrono::milliseconds now{engine::Time::UtcMilliseconds()};
        if (simulated)
            server->PollInStep(now);
        else
            server->Poll(now);
    });
    AppTools::Attach(*app, data->Path().string());
    RegisterGameComponents();
    Main::SetLaunch([this] {
        BgInitParams params{.params = InitParams::LoadFromContent()};
        RebaseServices(params.params, "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/");
        return params;
    });
}

SandboxApp::~SandboxApp() {
    Main::SetLaunch({});
    Bg::Destroy();
    missions::MissionAdapter::Reset();
    app.reset();
    AppTools::Reset();
    engine::Services::Install<engine::HttpClient>(nullptr);
    server->Stop();
}

} // namespace zuviva::harness
