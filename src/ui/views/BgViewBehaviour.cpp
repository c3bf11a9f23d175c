#include "ui/views/BgViewBehaviour.h"

#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"

#include <algorithm>

namespace zuviva {

void BgViewBehaviour::OnStart() {
    _isInitialized = true;
    Init();
    _isAddedToHierarchy = true;
    _isFirstTimeAdded = true;
    OnAdded();
}

void BgViewBehaviour::OnEnabled() {
    // The first enable comes before the start, which does the first `OnAdded` itself.
    if (!_isInitialized)
        return;
    _isAddedToHierarchy = true;
    _isFirstTimeAdded = false;
    OnAdded();
}

void BgViewBehaviour::OnDisabled() {
    if (!_isAddedToHierarchy)
        return;
    _isAddedToHierarchy = false;
    OnRemoved();
}

void BgViewBehaviour::OnDestroyed() {
    _isDestroyed = true;
    Clean();
}

void BgViewBehaviour::Clean() {
    if (_pendingClean)
        return;
    _pendingClean = true;
    auto sweep = DoClean();
}

engine::Task<> BgViewBehaviour::DoClean() {
    // A flow ended by a restart must not leave the sweep pending for ever.
    engine::ScopeGuard done([] { _pendingClean = false; });
    for (int i = 0; i < std::max(1, _cleanInterval); ++i)
        co_await engine::NextFrame();
    if (unloadUnusedAssets)
        unloadUnusedAssets(Collect);
}

} // namespace zuviva
