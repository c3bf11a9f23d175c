#pragma once

namespace zuviva {

class BgController;

/// The loader of the content server's pictures and sounds.
void InstallRemoteAssets(BgController& root);
/// The pictures whose versions the configuration names, and the downloaded bundles.
void InstallDynamicAssets(BgController& root);

} // namespace zuviva
