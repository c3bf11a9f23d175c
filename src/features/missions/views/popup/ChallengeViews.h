#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/missions/models/MissionModels.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
} // namespace ui
} // namespace engine

namespace zuviva {
class GoodsContainer;
}

namespace zuviva::missions {

class AdHocMissionContainerController;

/// Marks the objects that a challenge tab shows for one of its states.
class ChallengeLockedView final : public engine::Component {};
class ChallengeInProgressView final : public engine::Component {};
class ChallengeCompletedView final : public engine::Component {};
class ChallengeAwardedView final : public engine::Component {};

/// One challenge tab of the mission popup: its title, progress bar and state, and the button that claims its prize.
/// The container controller above it draws it and is its way to the mission.
class ChallengeView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ChallengeView>& description);

    /// Redraws the tab for one challenge.
    engine::Task<> UpdateChallengeView(int index, std::string challengeType, ChallengeStatus status, int progress,
                                       std::vector<int> thresholds, bool isIMSGoodsListEmpty);
    void SetBackgroundToggleColor(bool enable);
    void SetInitialVisuals();
    void SetLockedVisuals();
    engine::Task<> SetInProgressVisuals();
    void SetCompletedVisuals();
    void SetAwardedVisuals();
    /// Fills the bar from where the container last left it to progress/threshold over a second.
    engine::Task<> SetFillAndText(int progress, int threshold);
    /// The bar of a completed or awarded challenge: full, reading threshold/threshold.
    void ShowFinishedBar(int threshold);
    /// The selected tab claims its challenge's prize, once.
    void ClaimChallengeRewards();

    ChallengeStatus GetChallengeStatus() const { return _status; }
    bool IsFakeGoods() const { return _isFakeGoods; }
    int ChallengeIndex() const { return _challengeIndex; }
    bool IsClaimButtonClicked() const { return _isClaimButtonClicked; }
    /// The tab's own toggle: the first among its direct children.
    engine::Ref<engine::ui::Toggle> Toggle() const;
    const engine::Ref<engine::ui::Text>& ProgressBarText() const { return _progressBarText; }
    const engine::Ref<engine::ui::Image>& ProgressBarFill() const { return _progressBarFill; }
    const engine::Ref<engine::ui::Text>& TitleText() const { return _challengeTypeText; }

    engine::Event<> OnProgressBarFillAnimationCompleted;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> Claim();

    engine::Ref<engine::Node> _challengeLockedView;
    engine::Ref<engine::Node> _challengeAwardedView;
    engine::Ref<engine::ui::Image> _tabBackgroundImage;
    glm::vec4 _tabEnableColor{1, 1, 1, 1};
    glm::vec4 _tabDisableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::ui::Text> _tabNumber;
    glm::vec4 _tabNumberEnableColor{1, 1, 1, 1};
    glm::vec4 _tabNumberDisableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::ui::Button> _challengeClaimButton;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::Node> _awardedCommon;
    engine::Ref<engine::Node> _challengeInProgressView;
    engine::Ref<engine::Node> _challengeCompletedView;
    engine::Ref<engine::Node> _challengeType;
    engine::Ref<engine::ui::Image> _progressBarFill;
    engine::Ref<engine::ui::Text> _challengeTypeText;
    engine::Ref<engine::ui::Text> _progressBarText;
    /// What the tab shows below the row while it is the selected one.
    engine::Ref<engine::Node> _page;

    ChallengeStatus _status = ChallengeStatus::Uninitialized;
    bool _isFakeGoods = false;
    int _challengeIndex = 0;
    bool _isClaimButtonClicked = false;
    engine::SubscriptionId _claimSubscription = 0;
    engine::SubscriptionId _toggleSubscription = 0;
    engine::Ref<AdHocMissionContainerController> _container;
};

/// The row of challenge tabs: one per challenge of the mission, their toggles in one group, the first one not yet
/// awarded selected.
class ChallengesContainerView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ChallengesContainerView>& description);

    const std::vector<engine::Ref<ChallengeView>>& ConfiguredChallenges() const { return _configured; }
    const engine::Ref<engine::ui::ToggleGroup>& ToggleGroup() const { return _toggleGroup; }
    void OnToggleClicked(const engine::Ref<engine::ui::Toggle>& toggle);
    /// Selects the tab, which the group then redraws.
    static void Select(const engine::Ref<ChallengeView>& tab);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    std::vector<engine::Ref<ChallengeView>> _configured;
    engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
    engine::Ref<AdHocMissionContainerController> _container;
    std::vector<engine::Ref<ChallengeView>> _maxPotentialChallengesView;
    std::vector<engine::Ref<engine::ui::Toggle>> _toggles;
    bool _closing = false;
};

/// The prize of the selected challenge, hidden when it pays neither coins, gems nor packs.
class ChallengeRewardView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ChallengeRewardView>& description);

    void SetChallengeReward(int siblingIndex);
    void SetChallengeGoods(int siblingIndex);

private:
    engine::Ref<AdHocMissionContainerController> _adHocMissionContainerController;
    engine::Ref<GoodsContainer> _goodsContainer;
};

/// A challenge's coins and gems group, hidden when that challenge pays neither; its sibling index is the
/// challenge's.
class ChallengeCoinsGemsGroupActivationView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ChallengeCoinsGemsGroupActivationView>& description);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Ref<AdHocMissionContainerController> _container;
};

} // namespace zuviva::missions
