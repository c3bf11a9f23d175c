#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <memory>

namespace zuviva {

class LobbyModel;

/// Keeps a watch-video banner on screen only while a rewarded video can be watched, and refreshes the banner each
/// time it comes back.
class TurnOnBannerOnVideoAvailable final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TurnOnBannerOnVideoAvailable>& description);

    /// The lobby model it follows; the app's own unless set.
    void SetLobby(std::shared_ptr<LobbyModel> lobby) { _lobby = std::move(lobby); }
    void SetObjectState();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<LobbyModel> _lobby;
    engine::SubscriptionId _subscription = 0;
};

} // namespace zuviva
