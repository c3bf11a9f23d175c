#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <tuple>

#include "app/AppOptions.h"
#include "app/ContentCheck.h"
#include "app/GameComponents.h"
#include "app/LaunchTime.h"
#include "app/StartPictures.h"
#include "common/frame/AppTools.h"
#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "core/config/EarlyConfig.h"
#include "core/config/InitParams.h"
#include "core/config/URLConfig.h"
#include "core/views/AppScenes.h"
#include "economy/store/TestPurchaseSheet.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "platform/PlatformServices.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/store/DesktopStore.h"
#include "services/ads/AdPlaceholderScreen.h"

namespace {

/// Sends for the configuration of a player's build as the process starts, so that its round trip runs while the
/// window and its drawing context are made and the first frames drawn. The start-up settings read here are the ones
/// the run starts with; settings that cannot be read are named once the content has been checked.
std::optional<zuviva::InitParams> StartConfigDownload(const zuviva::AppOptions& options) {
    try {
        auto shipped = zuviva::InitParams::LoadFromContent();
        // A tester's build picks its environment, and a launch link its servers, once the app's root is up.
        if (options.testBuild || !options.link.empty())
            return shipped;
        auto params = shipped;
        if (!options.services.empty())
            zuviva::RebaseServices(params, options.services);
        zuviva::EarlyConfig::Start(engine::Service<engine::HttpClient>(),
                                   params.urls.Select(zuviva::EnvironmentType::Production, "").xmlConfig,
                                   zuviva::AppVersion::VersionToVersionCode(ZUVIVA_VERSION));
        return shipped;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Anchors the launch time where the system cannot tell when the process started.
    std::ignore = zuviva::MsSinceProcessStart();
    auto parsed = zuviva::ParseAppOptions(argc, argv, ZUVIVA_VERSION);
    if (auto* exit = std::get_if<zuviva::AppExit>(&parsed)) {
        std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    const auto& options = std::get<zuviva::AppOptions>(parsed);
    int status = 0;
    try {
        auto& data = engine::Service<engine::DataFolder>();
        data.SetPath(options.dataDir.empty() ? engine::DataFolder::DefaultPath("zuviva")
                                             : std::filesystem::path(options.dataDir));

        auto early = StartConfigDownload(options);
        // Damaged content stops the start with one line, before a window shows for a game that cannot run. The
        // content is read through while the window and its drawing context are made, hidden until it has passed.
        auto contentChecked =
            std::async(std::launch::async, zuviva::CheckContent, engine::Service<engine::ContentFolder>().Path());
        std::unique_ptr<engine::Application> made;
        try {
            made = std::make_unique<engine::Application>(engine::ApplicationOptions{
                .window = {.title = "Zuviva", .size = {options.width, options.height}, .hidden = true}});
        } catch (...) {
            // A damaged install is named by its first damaged file, whatever else it broke.
            contentChecked.get();
            throw;
        }
        contentChecked.get();
        zuviva::InitParams shipped;
        try {
            shipped = early ? std::move(*early) : zuviva::InitParams::LoadFromContent();
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("The start-up settings ") +
                                     std::string(zuviva::InitParams::CONTENT_FILE) +
                                     " cannot be read: " + error.what());
        }
        engine::Application& app = *made;
        app.GetWindow().Show();
        app.GetAtlas()->Prefetch(zuviva::START_PICTURES);
        zuviva::AppTools::Attach(app, data.Path().string());
        // Without a sound device the game goes on in silence.
        engine::Service<engine::AudioMixer>().OpenDevice();
        zuviva::RegisterGameComponents();
        // The desktop's ads show a placeholder that the player can see and close.
        if (auto ads =
                std::dynamic_pointer_cast<zuviva::DesktopAdNetwork>(engine::Service<zuviva::PlatformServices>().ads))
            ads->SetScreen(std::make_shared<zuviva::AdPlaceholderScreen>());
        // The desktop's store asks the player on its own sheet, marked as a test purchase.
        if (auto store =
                std::dynamic_pointer_cast<zuviva::DesktopStore>(engine::Service<zuviva::PlatformServices>().store)) {
            store->SetSheet(std::make_shared<zuviva::TestPurchaseSheet>());
            store->SetNeverReady(options.storeNeverReady);
        }
        zuviva::Main::SetTestBuild(options.testBuild);
        zuviva::Main::SetLaunch([&] {
            zuviva::BgInitParams params{.params = shipped, .launchLink = options.link, .testBuild = options.testBuild};
            if (!options.services.empty())
                zuviva::RebaseServices(params.params, options.services);
            params.onFatalError = [&app, &status](const std::string& line) {
                std::fprintf(stderr, "zuviva: %s\n", line.c_str());
                status = 1;
                app.Quit();
            };
            return params;
        });
        // How long the player waited, once, at the first frame in which the lobby takes a tap. A start that goes
        // into a match first, as a newcomer's does, is not timed.
        bool launchTimed = false;
        app.Loop().AddPhase(engine::Application::PresentOrder + 1, "launch time", [&launchTimed] {
            if (launchTimed)
                return;
            if (zuviva::Bg::HasC() && zuviva::Bg::V().CurrentState() == zuviva::BgViewState::Game)
                launchTimed = true;
            if (launchTimed || !zuviva::LobbyTakesTaps())
                return;
            launchTimed = true;
            std::printf("launch_to_lobby_ms %.0f\n", zuviva::MsSinceProcessStart());
            std::fflush(stdout);
        });
        zuviva::LoadStartScenes();
        app.Run();
        zuviva::AppTools::NotifyQuitting();
        zuviva::Bg::Destroy();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zuviva: %s\n", error.what());
        return 1;
    }
    return status;
}
