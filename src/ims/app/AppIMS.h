#pragma once

#include "engine/async/Task.h"
#include "ims/handler/BgIMSPopupType.h"
#include "ims/model/IMSInteractionZone.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
template <typename T>
class Ref;
} // namespace engine

namespace zuviva {

class BgController;
class BgIMSController;

/// The app's in-app message client with its handler, tied to the app's screens, popup queue, lobby and store, and
/// handed the root's model parser and store popups.
void InstallMessages(BgController& root);

/// Makes, without showing it, the popup of a zone of a kind that a feature keeps, such as the missions' open-table
/// popup.
using IMSZonePopupMaker = std::function<engine::Task<engine::Ref<engine::Component>>(IMSInteractionZonePtr zone)>;
/// The maker of the popups of zones of that template id, in place of one set before, which makes the template a
/// feature's ahead of the kinds its letters would name. A feature's template with no maker, such as one whose popup
/// the app does not have, opens nothing: it fails to open.
void SetZonePopupMaker(std::string templateId, IMSZonePopupMaker maker);

/// The start-up's in-app message step: the login events. A service that fails or stays silent is logged and the
/// start-up goes on.
engine::Task<> RequestLoginIMS(std::shared_ptr<BgIMSController> ims);
/// Tells the service the device's tracking identifiers; every login does, and nothing waits for it.
void SendExternalTracking(std::shared_ptr<BgIMSController> ims);

} // namespace zuviva
