#pragma once

#include <memory>

#include "assets/RemoteAssetManager.h"

namespace zuviva {

/// The start-up's hold on the app-wide remote asset manager: makes it when there is none yet, and switches its
/// disk cache off once the start-up reaches the remote asset step, so in-app message pictures always come fresh.
class BgRemoteAssetController {
public:
    BgRemoteAssetController();

    void Init();
    const std::shared_ptr<RemoteAssetManager>& Manager() const { return _manager; }

private:
    std::shared_ptr<RemoteAssetManager> _manager;
};

} // namespace zuviva
