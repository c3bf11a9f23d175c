#pragma once

#include <string>

namespace zuviva {

class BgController;

/// The loader of the content server's pictures and sounds.
void InstallRemoteAssets(BgController& root);
/// The pictures whose versions the configuration names, and the downloaded bundles.
void InstallDynamicAssets(BgController& root);

/// The content server's root that feature bundles are under: the configured remote path, or else the environment's
/// CDN address.
std::string RemoteContentBase();

} // namespace zuviva
