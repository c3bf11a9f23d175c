#pragma once

#include "engine/async/Task.h"

#include <memory>

namespace zuviva {

class MGAPController;
struct IMSInteractionZone;

/// The multiplier wheel after a purchase, wired to the running app's store, popups and preloader.
std::shared_ptr<MGAPController> CreateMGAPController();
/// Points the offer and promotion views at the running app's store, parser, texts and analytics.
void InstallOfferServices();
/// The paid spin offer of the zone, from the wheel model that the zone filled; false, reported, when it cannot be
/// shown.
engine::Task<bool> ShowSpinOffer(std::shared_ptr<IMSInteractionZone> zone);

} // namespace zuviva
