#pragma once

namespace zuviva {

/// Makes the feature host's components known to content.
void RegisterFeatureHost();

} // namespace zuviva
