#pragma once

#include <vector>

namespace zuviva {

class BgController;

/// How a feature joins a root: it makes its controllers, hands each to `BgController::Add` with the lifecycle it
/// needs, and fills the hooks of the areas it reaches.
using FeatureInstall = void (*)(BgController& root);

/// The app's features, which every root installs in this order at their place in its list. The composition root
/// names them once, before the first root is made.
void UseFeatures(std::vector<FeatureInstall> installs);
const std::vector<FeatureInstall>& Features();

/// Installs that every root runs last, once all its areas and features are in place, such as the test build's
/// options panel; the composition root names them as well.
void UseFinalInstalls(std::vector<FeatureInstall> installs);
const std::vector<FeatureInstall>& FinalInstalls();

} // namespace zuviva
