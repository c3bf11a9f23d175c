#pragma once

#include <vector>

#include "sandbox/ServiceHooks.h"

namespace sandbox {

/// Installs every service of the list, in its order.
void InstallServices(ServiceHooks& hooks);
/// The switches that the services read, for the stand-alone server's command line.
std::vector<Switch> ServiceSwitches();

} // namespace sandbox
