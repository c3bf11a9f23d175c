#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Animator;
namespace ui {
class Button;
}
} // namespace engine

namespace zuviva {
class GoodsContainer;
}

namespace zuviva::missions {

class AdHocMissionContainerController;

/// Marks the objects of the mission prize's lock, completed and awarded displays.
class MissionLockedView final : public engine::Component {};
class MissionAwardedView final : public engine::Component {};

/// The mission's own prize under the challenge tabs, with a lock that opens once every challenge prize is claimed,
/// and the button that claims it.
class MissionRewardView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MissionRewardView>& description);

    void SetMissionReward();
    void SetMissionGoods();
    void ClaimMissionRewards();
    void SetClaimMissionRewardsResult(bool result);
    engine::Task<> SetClaimButtonInteractableState(bool flag);

    const engine::Ref<engine::ui::Button>& GetClaimButton() const { return _claimButton; }
    bool IsLockShown() const;
    bool IsAwardedShown() const;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> Claim();

    engine::Ref<engine::ui::Button> _claimButton;
    engine::Ref<engine::Node> _locked;
    engine::Ref<engine::Node> _completed;
    engine::Ref<engine::Node> _awarded;
    engine::Ref<GoodsContainer> _goodsContainer;
    engine::Ref<AdHocMissionContainerController> _container;
    bool _isClaimButtonClicked = false;
    std::shared_ptr<int> _listeners;
    engine::SubscriptionId _claimSubscription = 0;
};

/// The gems and packs part of the mission prize, hidden when the prize has neither.
class MissionGemsPacksGroupActivationView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MissionGemsPacksGroupActivationView>& description);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Ref<AdHocMissionContainerController> _container;
};

} // namespace zuviva::missions
