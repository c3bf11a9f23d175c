#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class Node;
} // namespace engine

namespace zuviva {

class BgIMSHandler;

/// Keeps a banner place hidden until the in-app messages have a banner for its location, then shows it and takes
/// the banner's size, so that an empty place takes no room and no taps.
class TurnOnBannerOnDataArrive final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TurnOnBannerOnDataArrive>& description);

    /// Shows the banner for its own location and stops listening; other locations are not its business.
    void TurnOnBannerAndSetSize(const std::string& bannerLocation);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void StopListening();

    engine::Ref<engine::Node> _banner;
    std::string location;
    std::weak_ptr<BgIMSHandler> _handler;
    engine::SubscriptionId _subscription = 0;
};

} // namespace zuviva
