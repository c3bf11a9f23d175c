#pragma once

// The whole app in the lobby against the in-process sandbox, kept for the whole run, for the targets whose input the
// app's own handlers take.
#include "app/GameComponents.h"
#include "common/frame/AppTools.h"
#include "comms/codec/Decoder.h"
#include "comms/connection/CommsController.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInitParams.h"
#include "core/views/AppScenes.h"
#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "platform/PlatformServices.h"
#include "sandbox/Account.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Progression.h"
#include "tools/fuzz/FuzzSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zuviva::fuzz {

inline engine::Application*& LobbyApplication() {
    static engine::Application* app = nullptr;
    return app;
}

inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        LobbyApplication()->RunFrame();
}

/// Starts the sandbox and the app and runs the app until its lobby shows the rooms; aborts when it never does.
/// With a `level`, the player is a returning one of that level, so that every feature it opens is up; without one,
/// the sandbox makes the account at the first login.
inline void StartInLobby(int level = 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Services::Install(std::make_shared<engine::DataFolder>());
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    engine::Services::Install(std::make_shared<engine::HttpClient>());
    engine::Services::Install(std::make_shared<PlatformServices>());
    sandbox::Settings settings;
    settings.dataFolder = engine::Service<engine::DataFolder>().Path() / "sandbox";
    settings.startingGamesPlayed = 1;
    // Kept for the whole run; the process ends without taking the app down.
    static auto* server = new sandbox::Sandbox(settings);
    server->Start();
    if (level > 0) {
        const std::string device = "fuzz-device";
        engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", device);
        sandbox::Account player;
        player.deviceId = device;
        player.nickname = "Fuzz";
        player.balance = 50'000;
        player.level = level;
        player.xp = sandbox::progression::LevelStartXp(level);
        player.gamesPlayed = 12;
        server->SetUpAccount(player);
    }
    auto*& app = LobbyApplication();
    app = new engine::Application(engine::ApplicationOptions{
        .window = {.title = "fuzz", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    app->Loop().AddPhase(-1, "sandbox", [] {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Realtime());
        server->Poll(now + std::chrono::milliseconds{1});
    });
    app->Clock()->SetStep(engine::Seconds{0.002});
    AppTools::Attach(*app, engine::Service<engine::DataFolder>().Path().string());
    RegisterGameComponents();
    Main::SetLaunch([] {
        BgInitParams params{.params = InitParams::LoadFromContent()};
        RebaseServices(params.params, "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/");
        return params;
    });
    engine::Scene::Load("Splash");
    // The connection and the downloads finish on workers: on a busy machine the frames, which take microseconds
    // here, could run the simulated clock past the app's timeouts before those are scheduled, so each frame gives
    // the workers a moment and the lobby is waited for by the wall clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        app->RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms()) {
            // The fuzzer ends the run with exit(), while the app is still up and statics made during the run go
            // first; the app is only ever taken down before that, so the run leaves without tearing anything down,
            // only taking away the folder of the app's and the sandbox's files.
            static const std::filesystem::path data = engine::Service<engine::DataFolder>().Path();
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(data, ignored);
                std::_Exit(0);
            });
            // The features ask for their data as the lobby opens; their replies come in the next frames.
            RunFrames(500);
            return;
        }
    }
    std::fputs("The app never reached the lobby\n", stderr);
    std::abort();
}

/// How many inputs share one frame of the app.
inline constexpr int InputsPerFrame = 8;

/// Ends an input: the app runs a frame after every `InputsPerFrame`th input, the first one included, so that an
/// input run on its own still gets its frame. A socket read hands several messages to their handlers between two
/// frames all the same, and the handlers run within their own input; only what waits for a frame (a flow's next
/// step, a view's update, the lobby's layout) runs with a later input's. A frame of the whole lobby costs many times
/// what a handler does, and running one after every input held these targets to a few hundred inputs a second.
inline void EndInput() {
    static std::uint64_t inputs = 0;
    if (inputs++ % InputsPerFrame == 0)
        RunFrames(1);
}

/// Runs one frame from the server as the socket's own poll does: what the decoder or the handler throws is logged,
/// and the app goes on.
inline void RunServerFrame(std::string_view frame) {
    static const Decoder decoder;
    AsTheAppDoes("A server message", [&] {
        const MMessage message = decoder.Decode(frame);
        if (Bg::HasC() && Bg::C().comms)
            Bg::C().comms->Commander().ExecuteCommand(message);
    });
}

/// Every code that the app's dispatcher has a handler for, in the dispatcher's order, as it stood once the lobby
/// was up: whatever a feature registers is in it without naming it here.
inline std::vector<std::string> RegisteredCodes() {
    std::vector<std::string> codes;
    if (Bg::HasC() && Bg::C().comms)
        for (const auto& entry : Bg::C().comms->Commander().Commands())
            codes.push_back(entry.first);
    return codes;
}

/// The codes a reply target picks from: those that `codes` lists with commas between, or, when it lists none, every
/// code the app registers.
inline const std::vector<std::string>& ReplyCodes(std::string_view codes) {
    static const std::vector<std::string> each = [codes] {
        if (codes.empty())
            return RegisteredCodes();
        std::vector<std::string> listed;
        for (std::size_t start = 0; start <= codes.size();) {
            const auto comma = std::min(codes.find(',', start), codes.size());
            listed.emplace_back(codes.substr(start, comma - start));
            start = comma + 1;
        }
        return listed;
    }();
    return each;
}

/// One reply of a server: the first byte picks one of the codes (see `ReplyCodes`); the rest is the message after
/// its code. Its handler runs at once, and what it started takes its next step in the frame that `EndInput` runs.
inline void RunReply(std::string_view codes, const std::uint8_t* data, std::size_t size) {
    const auto& each = ReplyCodes(codes);
    if (size == 0 || each.empty())
        return;
    RunServerFrame(each[data[0] % each.size()] + std::string(Text(data + 1, size - 1)));
    EndInput();
}

} // namespace zuviva::fuzz
