/*
 * Hands this app's package id to the store opener, or does nothing when no opener was given.
 */
#include "core/config/VersionController.h"

#include "core/config/BgConsts.h"

namespace zuviva {

void VersionController::OpenAppStore() const {
    if (_openStorePage)
        _openStorePage(std::string(BgConsts::PACKAGE_ID));
}

} // namespace zuviva
