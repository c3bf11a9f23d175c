#pragma once

#include <functional>
#include <vector>

#include "engine/async/Task.h"

namespace zuviva {

class BgController;

/// How a feature joins a root: it makes its controllers, hands each to `BgController::Add` with the lifecycle it
/// needs, and fills the hooks of the areas it reaches.
using FeatureInstall = void (*)(BgController& root);

/// A feature's data that an area waits for before it goes on, as the lobby does before its footer shows and the
/// level-up before the match's closing messages. Each area that waits offers a place for these.
struct FeatureDataWait {
    /// The level that opens the feature: the lobby waits only once the player has it, the level-up only when it
    /// crossed it. None: at every level.
    std::function<int()> minLevel;
    /// Sent as the area starts to wait, before any wait of its starts, for data that the server sends only when
    /// asked.
    std::function<void()> request;
    /// Ends once the data is in; none for a feature that only asks.
    std::function<engine::Task<>()> wait;
};

/// The app's features, which every root installs in this order at their place in its list. The composition root
/// names them once, before the first root is made.
void UseFeatures(std::vector<FeatureInstall> installs);
const std::vector<FeatureInstall>& Features();

/// Installs that every root runs last, once all its areas and features are in place, such as the test build's
/// options panel; the composition root names them as well.
void UseFinalInstalls(std::vector<FeatureInstall> installs);
const std::vector<FeatureInstall>& FinalInstalls();

} // namespace zuviva
