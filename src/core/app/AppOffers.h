#pragma once

#include <memory>

namespace zuviva {

class MGAPController;

/// The multiplier wheel after a purchase, wired to the running app's store, popups and preloader.
std::shared_ptr<MGAPController> CreateMGAPController();
/// Points the offer and promotion views at the running app's store, parser, texts and analytics.
void InstallOfferServices();

} // namespace zuviva
