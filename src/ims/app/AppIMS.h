#pragma once

#include "engine/async/Task.h"

#include <memory>

namespace zuviva {

class BgController;
class BgIMSController;

/// The app's in-app message client with its handler, tied to the app's screens, popup queue, lobby and store, and
/// handed the root's model parser and store popups.
void InstallMessages(BgController& root);

/// The start-up's in-app message step: the login events. A service that fails or stays silent is logged and the
/// start-up goes on.
engine::Task<> RequestLoginIMS(std::shared_ptr<BgIMSController> ims);
/// Tells the service the device's tracking identifiers; every login does, and nothing waits for it.
void SendExternalTracking(std::shared_ptr<BgIMSController> ims);

} // namespace zuviva
