// Bytes from the game server: cut into frames, decoded, and run by the handlers that the app registers, while the
// app sits in the lobby against the in-process sandbox. Each input goes on from the state the one before left.
#include "app/GameComponents.h"
#include "common/frame/AppTools.h"
#include "common/framing/BigEndianHeader.h"
#include "comms/codec/Decoder.h"
#include "comms/connection/CommsController.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/transport/FrameReader.h"
#include "comms/transport/TCPClient.h"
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
#include "sandbox/Sandbox.h"
#include "tools/fuzz/FuzzSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace zuviva;

// Kept for the whole run; the process ends without taking the app down.
engine::Application* app = nullptr;
sandbox::Sandbox* server = nullptr;

void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        app->RunFrame();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Services::Install(std::make_shared<engine::DataFolder>());
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    engine::Services::Install(std::make_shared<engine::HttpClient>());
    engine::Services::Install(std::make_shared<PlatformServices>());
    sandbox::Settings settings;
    settings.dataFolder = engine::Service<engine::DataFolder>().Path() / "sandbox";
    settings.startingGamesPlayed = 1;
    server = new sandbox::Sandbox(settings);
    server->Start();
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
    for (int frame = 0; frame < 20000; ++frame) {
        app->RunFrame();
        if (Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms()) {
            // The fuzzer ends the run with exit(), while the app is still up and statics made during the run go
            // first; the app is only ever taken down before that, so the run leaves without tearing anything down.
            std::atexit([] { std::_Exit(0); });
            return 0;
        }
    }
    std::fputs("The app never reached the lobby\n", stderr);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const UShortHeader header;
    FrameReader reader(header, TCPClient::MaxMessageSize);
    reader.Append(fuzz::Text(data, size));
    const Decoder decoder;
    while (true) {
        std::optional<std::string> frame;
        try {
            frame = reader.Next();
        } catch (const FrameError& error) {
            // The connection is dropped here; the app then reconnects.
            engine::LogError("Bad frame: {}", error.what());
            break;
        }
        if (!frame)
            break;
        // As the socket's own poll does: what the handler throws is logged, and the next frame goes on.
        fuzz::AsTheAppDoes("A server message", [&] {
            const MMessage message = decoder.Decode(*frame);
            if (Bg::HasC() && Bg::C().comms)
                Bg::C().comms->Commander().ExecuteCommand(message);
        });
        RunFrames(1);
    }
    RunFrames(2);
    return 0;
}
