#pragma once

#include "common/time/TimeSpan.h"
#include "economy/store/StoreController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/missions/models/MissionModels.h"

#include <optional>
#include <utility>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva::missions {

class ChallengeRewardView;
class ChallengeView;
class ChallengesContainerView;
class MissionRewardView;

/// Marks the objects of the mission's running, expired and completed displays.
class MissionActiveView final : public engine::Component {};
class MissionExpiredView final : public engine::Component {};
class MissionCompletedView final : public engine::Component {};

/// The root of the mission content: holds the shown mission, redraws the challenge tabs from it, refetches it
/// after a claim, tells the prize when its lock may open and marks the mission expired when its time runs out.
class AdHocMissionContainerController final : public engine::Component {
public:
    /// Seconds a features request may take.
    static constexpr int TIMES_OUT = 10;

    static void Describe(engine::ComponentDescription<AdHocMissionContainerController>& description);

    const MissionPtr& MissionModel() const { return _missionModel; }
    MissionType GetMissionType() const { return _missionType; }

    /// Redraws the tab of that challenge; -1 takes the challenge in progress, and none then redraws nothing.
    engine::Task<> UpdateChallenge(int index);
    /// The first challenge in progress with its tab; both absent when none is.
    std::pair<engine::Ref<ChallengeView>, std::optional<int>> GetChallengeInProgress() const;
    /// Fetches the missions again and takes the new one; yields whether that worked.
    engine::Task<bool> TryGetEndpointFeatures();
    void SetChallengeReward(int siblingIndex);
    /// Raises `OnAllChallengesAwarded`: true once no prize of this mission's challenges is left to claim and the
    /// mission is completed.
    void FirstClaimChallengesLastMission();
    void InitiateMissionExpired();
    void MissionExpired();

    /// Whether a reward popup that this container opened is still up.
    bool IsRewardPopupUp() const { return _rewardPopupsUp > 0; }
    void RewardPopupAdded() { ++_rewardPopupsUp; }
    void RewardPopupRemoved() {
        if (_rewardPopupsUp > 0)
            --_rewardPopupsUp;
    }

    engine::Event<bool> OnAllChallengesAwarded;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Ref<ChallengesContainerView> Challenges() const;

    MissionType _missionType = MissionType::Play;
    MissionPtr _missionModel;
    int _rewardPopupsUp = 0;
    engine::CancellationSource _cancel;
};

/// The container's display: the countdown, the expired overlay, the info panel, the mission's id, and the reward
/// popup after each claim.
class AdHocMissionContainerView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AdHocMissionContainerView>& description);

    void Initialize(TimeSpan timeSpan);
    void StartTimer(TimeSpan missionTimeSpan);
    void InitiateMissionExpired();
    engine::Task<> InstantiateClaimRewardPopup(PurchaseSuccessData purchaseData);
    void InfoButtonClicked();
    void PanelButtonClicked();

    const engine::Ref<MissionRewardView>& GetMissionRewardView() const { return _missionRewardView; }
    const engine::Ref<ChallengeRewardView>& GetChallengeRewardView() const { return _challengeRewardView; }
    const engine::Ref<ChallengesContainerView>& GetChallengesContainerView() const { return _challengesContainer; }
    const engine::Ref<engine::ui::Text>& TimerText() const { return _timerText; }
    bool IsExpiredShown() const;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void StopTimer();

    engine::Ref<MissionActiveView> _missionActiveView;
    engine::Ref<MissionExpiredView> _missionExpiredView;
    engine::Ref<MissionCompletedView> _missionCompletedView;
    engine::Ref<MissionRewardView> _missionRewardView;
    engine::Ref<ChallengeRewardView> _challengeRewardView;
    engine::Ref<engine::ui::Button> _infoButton;
    engine::Ref<engine::ui::Button> _panelButton;
    engine::Ref<engine::Node> _timer;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _missionID;
    engine::Ref<ChallengesContainerView> _challengesContainer;
    engine::Ref<AdHocMissionContainerController> _controller;
    std::shared_ptr<int> _listeners;
    engine::CancellationSource _timerCancel;
};

} // namespace zuviva::missions
