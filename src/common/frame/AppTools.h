#pragma once

#include "common/events/Callback.h"
#include "common/result/Result.h"

#include <functional>
#include <string>

namespace engine {
class Application;
}

namespace zuviva {

/// The application's quitting flag and the watches on the screen that code without a component of its own needs.
class AppTools {
public:
    static bool isQuitting() { return _isQuitting; }
    static bool isRunning() { return !_isQuitting; }
    /// The app's shutdown calls it; from then on the frame facade and the timers stand down. The first call runs the
    /// quit hook, while the scene still stands.
    static void NotifyQuitting();
    /// What the first `NotifyQuitting` also does: the UI layer tells its quit notifiers. A restart keeps it.
    static void SetQuitHook(std::function<void()> hook);

    /// Ties these tools to the running app: the screen size is its window's, the pointer tests see its input, the
    /// quitting flag rises in the frame in which a quit is asked for, and `Paths::ToSystem` maps onto `dataFolder`.
    /// The start-up calls it once, right after making the app.
    static void Attach(engine::Application& app, std::string dataFolder);

    using ScreenSize = std::pair<int, int>;
    /// Where the screen's size is read; the app installs its window's. Without one the size is 0 by 0.
    static void SetScreenSource(std::function<ScreenSize()> source);
    static int screenWidth();
    static int screenHeight();

    /// Raised once in the first frame that sees a new screen size. The watch runs only while someone listens.
    static void AddScreenSizeChange(Callback<> handler);
    static void RemoveScreenSizeChange(const Callback<>& handler);
    /// Raised in every frame in which the pointer went down. The watch runs only while someone listens.
    static void AddStageClick(Callback<> handler);
    static void RemoveStageClick(const Callback<>& handler);

    /// Where the full-screen flag is read; the app installs its window's. Without one the screen is windowed.
    static void SetFullScreenSource(std::function<bool()> source);
    static bool IsFullScreen();
    /// The app's window decides its own mode, so this does nothing.
    static void SetFullScreen(bool value) {}
    /// Raised once in the first frame that sees the full-screen flag change. The watch runs only while someone
    /// listens, and starts from the flag as it is when the first listener comes.
    static void AddFullScreenChange(Callback<> handler);
    static void RemoveFullScreenChange(const Callback<>& handler);

    /// The phone's advertising id. This platform has none to give, so the answer is always a failure.
    static void GetAdvertiserID(const std::function<void(Result<std::string>)>& callback);
    /// The answer step of the request: a success only for an enabled, non-empty, non-zero id.
    static Result<std::string> AdvertiserResult(const std::string& id, bool trackingEnabled, const std::string& error);

    /// Back to a running app with no watches, for tests.
    static void Reset();

    /// The per-frame watches, run from the ticker while their events have listeners.
    static void WatchScreenSizeForTicker();
    static void WatchStageClickForTicker();
    static void WatchFullScreenForTicker();

private:
    static inline bool _isQuitting = false;
    static inline std::function<void()> _quitHook;
};

} // namespace zuviva
