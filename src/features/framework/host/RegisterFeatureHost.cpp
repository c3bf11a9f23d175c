/*
 * Ties two component types to string names, so that scene content naming them can be turned into
 * live components.
 */
#include "features/framework/host/RegisterFeatureHost.h"

#include "features/framework/host/support/QuorvaleLocalization.h"
#include "features/framework/host/support/SharedContentContainer.h"

namespace zuviva {

void RegisterFeatureHost() {
    engine::RegisterComponent<QuorvaleLocalize>("QuorvaleLocalize");
    engine::RegisterComponent<SharedContentContainer>("SharedContentContainer");
}

} // namespace zuviva
