#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <memory>

namespace engine {
class Animator;
class Node;
struct Sprite;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

namespace zuviva {

class BaseTollmereController;

/// One slot of the tier row: the boss's icon and the slot's look of done, current or still to come.
class TollmereTierView : public engine::Component {
public:
    static constexpr const char* ANIMATION_Completed = "completed";
    static constexpr const char* ANIMATION_TURN_COMPLETED = "transitionCompleted";
    static constexpr const char* ANIMATION_CURRENT = "current";
    static constexpr const char* ANIMATION_TURN_CURRENT = "transitionCurrent";
    static constexpr const char* ANIMATION_UNREACHED = "unreached";
    enum class State { Completed = 0, Current = 1, Unreached = 2 };

    static void Describe(engine::ComponentDescription<TollmereTierView>& description);

    State state() const { return _state; }
    void SetState(State state);
    engine::Task<> AnimateState(State state);
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);

private:
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::ui::Image> _bossImage;
    State _state = State::Unreached;
};

/// The row of four tier slots with their bosses, the current tier's slot at the head of its prize row.
class TollmereTierGroupView : public engine::Component, public ITollmereLoungeModule {
public:
    /// Where the current tier sits in the row.
    enum class eTierState { first = 1, second = 2, third = 3, final = 4 };

    static void Describe(engine::ComponentDescription<TollmereTierGroupView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void UpdateView();
    eTierState GetCurrentTierState() const;
    /// Where `tier` sits in a row of a plan of `tiersAmount` tiers.
    static eTierState GetTierState(int tier, int tiersAmount);
    int currentTier() const { return _currentTier; }

private:
    engine::Ref<TollmereTierView> Slot(int index) const;
    void UpdateTierSprites(eTierState state);
    void UpdateTiersStates(eTierState state);
    void UpdateGoods(eTierState state);
    std::shared_ptr<BaseTollmereController> Controller() const;

    engine::Ref<engine::Node> _container;
    engine::Ref<TollmereTierView> _first, _second, _third, _last;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<ITollmereController> _iTollmere;
    int _currentTier = 1;
};

/// The screen on which a beaten boss's tier prize is collected.
class TollmereTierCollectionView : public engine::Component, public ITollmereLoungeModule, public ITierCollector {
public:
    static constexpr const char* CLOSING_ANIMATION_NAME = "close";
    static constexpr float CLOSING_DELAY = 0.5F;

    static void Describe(engine::ComponentDescription<TollmereTierCollectionView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Task<> CollectionRoutine() override;
    void AnimationEventPlayConfettiSound();
    bool isOn() const;

private:
    void UpdateView();
    void OnBossHealthChanged(bool isAlive);
    void Show();
    void OnCollectClick();
    std::shared_ptr<BaseTollmereController> Controller() const;

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::ui::Button> _collectBtn;
    engine::Ref<ITollmereController> _iTollmere;
    engine::SubscriptionId _clicked{};
};

/// The screen on which the whole plan's prize is collected, after the last tier's.
class TollmerePlanCollectionView : public engine::Component, public ITollmereLoungeModule, public IPlanCollector {
public:
    static constexpr const char* CLOSING_ANIMATION_NAME = "close";
    static constexpr float CLOSING_DELAY = 0.5F;

    static void Describe(engine::ComponentDescription<TollmerePlanCollectionView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Task<> CollectionRoutine() override;
    void AnimationEventPlayConfettiSound();
    /// Leaves the button's text as the template has it.
    void SetButtonText() {}

private:
    void UpdateView();
    void Show();
    void OnCollectClick();
    std::shared_ptr<BaseTollmereController> Controller() const;

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<ITollmereController> _iTollmere;
    engine::SubscriptionId _clicked{};
};

/// The plan's prize as the lounge shows it: lit while the plan runs.
class TollmerePlanPrizeView : public engine::Component, public ITollmereLoungeModule {
public:
    static constexpr const char* ANIMATION_NAME_ACTIVE = "active";
    static constexpr const char* ANIMATION_NAME_INACTIVE = "inactive";
    static constexpr const char* ANIMATION_NAME_TRANSITION_INACTIVE = "transition inactive";

    static void Describe(engine::ComponentDescription<TollmerePlanPrizeView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;

private:
    void UpdateView();
    void OnPlanComplete();

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<ITollmereController> _iTollmere;
};

} // namespace zuviva
