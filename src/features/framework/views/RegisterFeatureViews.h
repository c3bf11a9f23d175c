#pragma once

namespace zuviva {

/// The feature views that content names.
void RegisterFeatureViews();

} // namespace zuviva
