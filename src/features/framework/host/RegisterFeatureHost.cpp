#include "features/framework/host/RegisterFeatureHost.h"

#include "features/framework/host/QuorvaleLocalization.h"
#include "features/framework/host/SharedContentContainer.h"

namespace zuviva {

void RegisterFeatureHost() {
    engine::RegisterComponent<QuorvaleLocalize>("QuorvaleLocalize");
    engine::RegisterComponent<SharedContentContainer>("SharedContentContainer");
}

} // namespace zuviva
