#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/views/ViewListeners.h"

#include <functional>

namespace zuviva {

/// The base of the app's views: it turns the engine's start, enable, disable and destroy into four hooks with a
/// fixed order, drops its listeners whenever it leaves the screen, and sweeps unused assets after views go.
class BgViewBehaviour : public engine::Component {
public:
    bool isAddedToHierarchy() const { return _isAddedToHierarchy; }
    bool isFirstTimeAdded() const { return _isFirstTimeAdded; }
    bool isDestroyed() const { return _isDestroyed; }

    /// Whether the sweep ends with a full collection.
    static inline bool Collect = true;
    /// What the sweep runs, once per burst of destroyed views; the assets layer installs it.
    static inline std::function<void(bool collect)> unloadUnusedAssets;
    /// Schedules the sweep; destroys that follow each other share one.
    static void Clean();
    static bool IsCleanPending() { return _pendingClean; }

protected:
    /// Runs once, at the first start, before the first `OnAdded`.
    virtual void Init() {}
    /// The view came on screen: at its first start and at every later enable.
    virtual void OnAdded() {}
    /// The view left the screen; the base drops the listeners.
    virtual void OnRemoved() { RemoveListeners(); }
    virtual void RemoveListeners() { _listeners.Remove(); }

    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    ViewListeners _listeners;

private:
    static engine::Task<> DoClean();

    bool _isInitialized = false;
    bool _isAddedToHierarchy = false;
    bool _isFirstTimeAdded = false;
    bool _isDestroyed = false;

    static inline bool _pendingClean = false;
    static inline int _cleanInterval = 1;
};

} // namespace zuviva
