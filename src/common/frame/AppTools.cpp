/*
 * Keeps the quitting flag and raises events when the window's size or mode changes or the pointer
 * goes down. `Attach` connects it to the app by installing the size and mode sources, feeding
 * input to `Inputs` and adding a late phase that looks for a quit. The events share one pattern:
 * the first listener registers a per-frame watch with `Mono`, the watch raises the event, and
 * removing the last listener takes the watch out again. Sources, listener lists and the values
 * last seen live in one `Watches` object.
 */
#include "common/frame/AppTools.h"

#include "common/frame/Inputs.h"
#include "common/frame/Paths.h"
#include "common/frame/Ticker.h"
#include "engine/app/Application.h"
#include "engine/window/Window.h"

#include <stdexcept>
#include <utility>

namespace zuviva {
namespace {

// `screen` and `fullScreen` are the sources to ask, while `resolution` and `isFullScreen` hold the
// answers last seen, against which the watches compare.
struct Watches {
    std::function<AppTools::ScreenSize()> screen;
    AppTools::ScreenSize resolution{0, 0};
    CallbackList<> onScreenSizeChange;
    CallbackList<> onStageClick;
    std::function<bool()> fullScreen;
    bool isFullScreen = false;
    CallbackList<> onFullScreenChange;
    // The three watches are kept as members so that a removal hands the ticker the same callback
    // that was added.
    Callback<> screenWatch = [] { AppTools::WatchScreenSizeForTicker(); };
    Callback<> clickWatch = [] { AppTools::WatchStageClickForTicker(); };
    Callback<> fullScreenWatch = [] { AppTools::WatchFullScreenForTicker(); };
};

// Built on first use, so other static objects may call in during their own construction.
Watches& State() {
    static Watches watches;
    return watches;
}

AppTools::ScreenSize CurrentSize() {
    auto& state = State();
    return state.screen ? state.screen() : AppTools::ScreenSize{0, 0};
}

} // namespace

void AppTools::SetScreenSource(std::function<ScreenSize()> source) {
    State().screen = std::move(source);
}

int AppTools::screenWidth() {
    return CurrentSize().first;
}

int AppTools::screenHeight() {
    return CurrentSize().second;
}

void AppTools::NotifyQuitting() {
    // The flag is up before the hook runs, so code called from the hook already sees
    // `isQuitting()`, and a nested call returns here instead of running the hook again.
    if (std::exchange(_isQuitting, true))
        return;
    if (_quitHook)
        _quitHook();
}

void AppTools::SetQuitHook(std::function<void()> hook) {
    _quitHook = std::move(hook);
}

void AppTools::Attach(engine::Application& app, std::string dataFolder) {
    // Read through `Current`, so that a source outliving its app gives 0 by 0 instead of touching a closed window.
    SetScreenSource([] {
        auto* current = engine::Application::Current();
        if (!current)
            return ScreenSize{0, 0};
        const auto size = current->GetWindow().Size();
        return ScreenSize{size.x, size.y};
    });
    // With no current app this answers false, in the same way as the size source above.
    SetFullScreenSource([] {
        auto* current = engine::Application::Current();
        return current && current->GetWindow().IsFullscreen();
    });
    Paths::SetDataFolder(std::move(dataFolder));
    app.WatchInput([](const std::vector<engine::InputEvent>& events) { Inputs::BeginFrame(events); });
    // Last in the frame, so that a quit asked for anywhere in it stands the facade down before the loop ends.
    app.Loop().AddPhase(engine::Application::SettingsOrder + 100, "quit watch", [&app] {
        // This holds in each frame after the request as well; `NotifyQuitting` itself ignores the
        // repeats.
        if (app.QuitRequested())
            NotifyQuitting();
    });
}

void AppTools::AddScreenSizeChange(Callback<> handler) {
    auto& state = State();
    // The size is read before the watch starts. Without this the first pass would compare against
    // an old value, such as the initial 0 by 0, and report a change that no listener lived
    // through.
    if (state.onScreenSizeChange.Empty()) {
        state.resolution = CurrentSize();
        Mono::AddOnUpdate(state.screenWatch);
    }
    state.onScreenSizeChange += std::move(handler);
}

void AppTools::RemoveScreenSizeChange(const Callback<>& handler) {
    auto& state = State();
    // Both tests matter: a handler that was not in the list leaves the ticker alone, and the watch
    // stays while other listeners remain.
    if (state.onScreenSizeChange.Remove(handler) && state.onScreenSizeChange.Empty())
        Mono::RemoveOnUpdate(state.screenWatch);
}

void AppTools::AddStageClick(Callback<> handler) {
    auto& state = State();
    // No starting value is needed here, because a click is read from the current frame's input and
    // not from a comparison.
    if (state.onStageClick.Empty())
        Mono::AddOnUpdate(state.clickWatch);
    state.onStageClick += std::move(handler);
}

void AppTools::RemoveStageClick(const Callback<>& handler) {
    auto& state = State();
    if (state.onStageClick.Remove(handler) && state.onStageClick.Empty())
        Mono::RemoveOnUpdate(state.clickWatch);
}

void AppTools::SetFullScreenSource(std::function<bool()> source) {
    State().fullScreen = std::move(source);
}

bool AppTools::IsFullScreen() {
    auto& state = State();
    return state.fullScreen && state.fullScreen();
}

void AppTools::AddFullScreenChange(Callback<> handler) {
    auto& state = State();
    // The flag may have changed while nobody listened, so it is read afresh for the first
    // listener. Later listeners must not reset it, or a change still to be reported would be lost.
    if (state.onFullScreenChange.Empty()) {
        state.isFullScreen = IsFullScreen();
        Mono::AddOnUpdate(state.fullScreenWatch);
    }
    state.onFullScreenChange += std::move(handler);
}

void AppTools::RemoveFullScreenChange(const Callback<>& handler) {
    auto& state = State();
    if (state.onFullScreenChange.Remove(handler) && state.onFullScreenChange.Empty())
        Mono::RemoveOnUpdate(state.fullScreenWatch);
}

void AppTools::WatchFullScreenForTicker() {
    auto& state = State();
    const bool fullScreen = IsFullScreen();
    if (fullScreen == state.isFullScreen)
        return;
    // Stored before the listeners run, so a listener that throws does not cause the same change to
    // be raised again in the next frame.
    state.isFullScreen = fullScreen;
    state.onFullScreenChange.Invoke();
}

void AppTools::WatchScreenSizeForTicker() {
    auto& state = State();
    auto size = CurrentSize();
    if (size == state.resolution)
        return;
    // As with the full-screen flag, the new size is stored first. A resize from 800 by 600 to 1024
    // by 768 is raised once, and the next frame finds the two equal.
    state.resolution = size;
    state.onScreenSizeChange.Invoke();
}

void AppTools::WatchStageClickForTicker() {
    auto& state = State();
    if (Inputs::IsDown() && !state.onStageClick.Empty())
        state.onStageClick.Invoke();
}

Result<std::string> AppTools::AdvertiserResult(const std::string& id, bool trackingEnabled, const std::string& error) {
    if (trackingEnabled && !id.empty() && id != "00000000-0000-0000-0000-000000000000")
        return Result<std::string>::Success(id);
    // The failure text carries all three inputs, so a refused id can be told apart from a disabled
    // setting. An id that came with tracking disabled also ends here.
    return Result<std::string>::Failure(std::make_exception_ptr(
        std::runtime_error("advertiserId request failed. error:" + error +
                           " trackingEnabled:" + (trackingEnabled ? "True" : "False") + " advertisingId:" + id)));
}

void AppTools::GetAdvertiserID(const std::function<void(Result<std::string>)>& callback) {
    if (!callback)
        return;
    // The answer comes before this function returns, so the caller must be ready for it when it
    // asks.
    callback(AdvertiserResult({}, false, "no advertising id service on this platform"));
}

void AppTools::Reset() {
    // `_quitHook` is left in place, so a later `NotifyQuitting` runs the same hook again.
    _isQuitting = false;
    auto& state = State();
    state.onScreenSizeChange.Clear();
    state.onStageClick.Clear();
    state.onFullScreenChange.Clear();
    state.fullScreen = {};
    state.isFullScreen = false;
    state.screen = {};
    state.resolution = {0, 0};
}

} // namespace zuviva
