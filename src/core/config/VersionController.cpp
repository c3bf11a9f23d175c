#include "core/config/VersionController.h"

#include "core/config/BgConsts.h"

namespace zuviva {

std::string VersionController::AppStoreUrl() {
    return "market://details?id=" + std::string(BgConsts::PACKAGE_ID);
}

void VersionController::OpenAppStore() const {
    if (_openUrl)
        _openUrl(AppStoreUrl());
}

} // namespace zuviva
