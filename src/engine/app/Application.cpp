#include "engine/app/Application.h"
#include "engine/app/FramePacing.h"

#include <chrono>
#include <thread>

#include "engine/anim/Anim.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/anim/tween/Tweens.h"

#include "engine/async/Scheduler.h"
#include "engine/async/ScopeGuard.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/net/TcpStream.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/frame/FrameRecord.h"
#include "engine/render/frame/Redraw.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/text/TextEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

Application* current = nullptr;

/// Only one application runs at a time, and so only one loop is paced.
bool paced = false;
FramePacer pacer;
/// Whether this frame's picture was drawn, to be shown.
bool drawn = false;

} // namespace

namespace Pacing {

bool On() {
    return paced;
}

void SetOn(bool on) {
    paced = on;
    pacer.Force();
}

FramePacer& Pacer() {
    return pacer;
}

} // namespace Pacing

void RegisterEngine() {
    RegisterScene();
    RegisterUi();
    RegisterAnim();
    RegisterComponent<AudioSource>("AudioSource");
}

Application* Application::Current() {
    return current;
}

Application::Application(ApplicationOptions options) : _options(std::move(options)) {
    if (current)
        throw std::logic_error("Only one application runs at a time");
    if (_options.headless)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterEngine();

    _window = Window::Open(_options.window);
    _renderer = std::make_unique<Renderer>();
    _input = std::make_unique<Input>();

    auto& folder = Service<ContentFolder>();
    if (!_options.content.empty())
        folder.SetPath(_options.content);
    const std::filesystem::path content = folder.Path();

    try {
        _atlas = std::make_shared<Atlas>(Atlas::Load(content));
    } catch (const AtlasError& error) {
        throw std::runtime_error(std::string("The sprites cannot be read: ") + error.what());
    }
    _textEngine = std::make_shared<TextEngine>(content / "fonts");

    // A fresh UI for each app, so that no texture outlives the window's context.
    auto ui = std::make_shared<ui::Ui>();
    ui->SetAtlas(_atlas);
    ui->SetTextEngine(_textEngine);
    ui->SetScreenSize(_window->Size());
    if (auto sheet = folder.Read(_options.styleSheet))
        ui->Styles().Load(*sheet, _options.styleSheet);
    Services::Install(ui);

    _library = std::make_unique<TemplateLibrary>();
    auto source = std::make_shared<FolderSource>(content);
    _library->AddSource(source);
    _library->SetAssetCheck("sprite", [atlas = _atlas](std::string_view key) { return atlas->Has(key); });
    _library->SetAssetCheck("style", [](std::string_view name) { return Service<ui::Ui>().Styles().Has(name); });
    Scene::SetBuilder(_library->SceneBuilder());

    auto clips = std::make_shared<ClipLibrary>();
    clips->AddSource(source);
    clips->SetSpriteCheck([atlas = _atlas](std::string_view key) { return atlas->Has(key); });
    clips->Install(*_library);
    Services::Install(clips);

    _loop.AddPhase(InputOrder, "input", [this] { Pump(); });
    Scene::AddPhases(_loop);
    Tweens::AddPhase(_loop);
    _loop.AddPhase(LayoutOrder, "layout", [] { Service<ui::Ui>().Layout(); });
    // On simulated time nothing is drawn until a picture is asked for, so that journeys run quickly. Nor is a window
    // that nobody can see: the rest of the frame goes on, and the first frame back on screen shows the present state.
    // The paced loop draws a frame only when it differs from the last one shown, and a frame in which only an ambient
    // loop moved at most at the ambient rate (see `FramePacer`).
    _loop.AddPhase(DrawOrder, "draw", [this] {
        const bool full = Redraw::Take();
        drawn = false;
        if (!Drawing())
            return;
        if (!paced) {
            Draw();
            drawn = true;
            return;
        }
        FrameRecord::Start(*_renderer);
        try {
            Draw();
        } catch (...) {
            FrameRecord::Drop(*_renderer);
            throw;
        }
        drawn = pacer.Draw(Time::Realtime(), FrameRecord::Changed(*_renderer), full);
        if (drawn)
            FrameRecord::Send(*_renderer, _window->Size());
        else
            FrameRecord::Drop(*_renderer);
    });
    _loop.AddPhase(PresentOrder, "present", [this] {
        if (Drawing() && drawn)
            _window->Present();
    });
    _loop.AddPhase(AudioOrder, "audio", [] {
        if (Services::Has<AudioMixer>())
            Service<AudioMixer>().Update(static_cast<float>(Time::UnscaledDeltaTime().count()));
    });
    _loop.AddPhase(SocketOrder, "sockets", [] { TcpStream::PollAll(); });
    _loop.AddPhase(SettingsOrder, "settings", [] {
        if (Services::Has<StoredSettings>())
            Service<StoredSettings>().SaveIfChanged();
    });
    // Last, so that an app that could not start leaves the clock as it found it.
    if (_options.simulated) {
        _clock = std::make_shared<SimulatedClock>(_options.step);
        Time::SetClock(_clock);
    }
    current = this;
}

Application::~Application() {
    Scheduler::Quit();
    Scene::Reset();
    Object::DestroyPending();
    // Destroy hooks may start flows of their own, such as a view's sweep of unused assets; no frame will run them.
    Scheduler::Quit();
    Scene::SetBuilder({});
    Services::Install(std::make_shared<ui::Ui>());
    _library.reset();
    _textEngine.reset();
    _atlas.reset();
    _renderer.reset();
    _window.reset();
    if (_clock)
        Time::Reset();
    current = nullptr;
    Pacing::SetOn(false);
}

bool Application::Drawing() const {
    return !IsSimulated() && _input->WindowVisible();
}

void Application::AddDrawer(int order, std::function<void(Renderer&, glm::ivec2)> draw) {
    auto at = std::ranges::upper_bound(_drawers, order, std::less<>{}, &Drawer::order);
    _drawers.insert(at, Drawer{order, std::move(draw)});
}

namespace {

constexpr Seconds HiddenFrameInterval{0.2};

} // namespace

void Application::Run() {
    // A driver that does not wait for the display (a virtual one, or one with vsync off) would otherwise draw as
    // fast as it can and keep cores busy for nothing: frames start no closer together than the display refreshes.
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (_window ? _window->RefreshRate() : 60)));
    // A window that nobody can see draws nothing and takes no taps: its frames only keep the sockets, the timers and
    // the flows going, which a fifth of a second between them does as well, at half the wake-ups of a tenth.
    const auto hiddenInterval = std::chrono::duration_cast<Clock::duration>(HiddenFrameInterval);
    auto next = Clock::now();
    Pacing::SetOn(true);
    const ScopeGuard unpaced([] { Pacing::SetOn(false); });
    while (!_quit) {
        _loop.RunFrame();
        if (IsSimulated())
            continue;
        next += _input->WindowVisible() ? interval : hiddenInterval;
        const auto now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > interval)
            next = now; // Fell behind: carry on from here rather than rush to catch up.
    }
    Scheduler::Quit();
}

void Application::Pump() {
    _input->Pump(*_window);
    auto& ui = Service<ui::Ui>();
    const auto events = _input->Take();
    if (_inputWatch)
        _inputWatch(events);
    for (const auto& event : events) {
        if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
            ui.SetScreenSize(resize->size);
            pacer.Force();
        } else if (std::holds_alternative<QuitEvent>(event)) {
            Quit();
        } else if (const auto* visibility = std::get_if<VisibilityEvent>(&event)) {
            LogInfo("The window is {}", visibility->visible ? "back on screen" : "hidden: frames go on undrawn");
            pacer.Force();
        } else {
            // A tap is handled whether or not the frame is drawn, and brings the full rate back at once.
            pacer.Input(Time::Realtime());
            Redraw::Request();
            ui.Events().Handle(event);
        }
    }
}

void Application::Draw() {
    const glm::ivec2 size = _window->Size();
    _renderer->BeginFrame();
    Camera clear = Camera::Overlay(size);
    clear.clearColour = _clearColor;
    _renderer->Begin(clear, size);
    for (const auto& drawer : _drawers)
        drawer.draw(*_renderer, size);
    Service<ui::Ui>().Draw(*_renderer, size);
    if (_atlas)
        _atlas->LetGoOfPicturesDecodedAhead();
}

Image Application::Capture() {
    Draw();
    return _window->Capture();
}

} // namespace engine
