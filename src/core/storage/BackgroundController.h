#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/async/Event.h"

namespace zuviva {

/// Notes when the app is paused and comes back, logs how long it was away, flushes the stored settings on a pause when
/// told to, and raises the session time-out after a long absence. `Instance` is the first one created while it lives.
class BackgroundController {
public:
    using Callback = std::function<void()>;

    BackgroundController();
    virtual ~BackgroundController() = default;

    static std::shared_ptr<BackgroundController> Instance() { return _instance.lock(); }
    /// Makes a controller of the given kind, which becomes the instance when there is none.
    template <typename T>
    static std::shared_ptr<T> Create() {
        auto controller = std::make_shared<T>();
        if (!_instance.lock())
            _instance = controller;
        static_cast<BackgroundController&>(*controller).OnStart();
        return controller;
    }

    /// The engine's pause notification: true on going away, false on coming back.
    virtual void OnApplicationPause(bool paused);
    void ForceSessionTimeout();

    double SessionTimeoutSec() const { return _sessionTimeoutSec; }
    void SetSessionTimeoutSec(double seconds) { _sessionTimeoutSec = seconds; }
    bool SaveOnPause() const { return _saveOnPause; }
    void SetSaveOnPause(bool save) { _saveOnPause = save; }

    // The controller outlives the roots of the app: each listener names its owner and ends with it, so a restart
    // leaves one set of listeners and none of the roots before it.
    engine::Event<> OnGoingToBackground;
    engine::Event<bool, std::chrono::duration<double>> OnBackFromBackground;
    engine::Event<> OnSessionTimeout;

protected:
    virtual void OnStart() {}

private:
    static inline std::weak_ptr<BackgroundController> _instance;

    double _sessionTimeoutSec = 300;
    bool _saveOnPause = false;
    std::chrono::sys_time<std::chrono::milliseconds> _pauseTime;
};

/// The app's background controller: it also keeps whether the app is in the background.
class BgBackgroundController final : public BackgroundController {
public:
    bool isInBackground = false;

protected:
    void OnStart() override;

private:
    /// Owns the controller's own listeners.
    std::shared_ptr<const int> _listening = std::make_shared<const int>(0);
};

} // namespace zuviva
