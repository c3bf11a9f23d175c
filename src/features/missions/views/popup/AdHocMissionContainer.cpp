/*
 * Runs the content of the mission popup. The controller picks the mission when it is created and,
 * on start, hands the time left to the view on the same node, which either starts a countdown or
 * reports the mission as ended. The countdown's end goes back to the controller, which marks the
 * mission expired and tells the view to show it. The controller also refreshes the challenge tabs
 * and announces whether all prizes are claimed, while the view turns claim answers into reward
 * popups and reports their coming and going to the controller.
 */
#include "features/missions/views/popup/AdHocMissionContainer.h"

#include "common/time/CountdownRoutines.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/popup/ChallengeViews.h"
#include "features/missions/views/popup/MissionRewardView.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "progression/goods/HeldGems.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva::missions {

namespace {

// Accepts an unset component, so the template's optional parts can be passed without a test.
void SetActive(const engine::Ref<engine::Component>& component, bool active) {
    if (component)
        if (auto node = component->GetNode())
            node->SetActive(active);
}

} // namespace

void AdHocMissionContainerController::Describe(engine::ComponentDescription<AdHocMissionContainerController>&) {}

// With no mission of this type the popup is closed and the model stays null, which the methods
// below test for.
void AdHocMissionContainerController::OnCreated() {
    _missionModel = Missions().GetMission(_missionType);
    if (!_missionModel)
        CloseMissionPopupOf(GetNode());
}

void AdHocMissionContainerController::OnStart() {
    if (!_missionModel)
        return;
    if (auto view = GetNode()->GetComponent<AdHocMissionContainerView>())
        view->Initialize(TimeLeft(*_missionModel));
}

void AdHocMissionContainerController::OnDestroyed() {
    // A features request that this container started, or starts from now on, ends at once.
    _cancel.Cancel();
}

engine::Ref<ChallengesContainerView> AdHocMissionContainerController::Challenges() const {
    auto view = GetNode()->GetComponent<AdHocMissionContainerView>();
    return view ? view->GetChallengesContainerView() : engine::Ref<ChallengesContainerView>{};
}

// An index of -1 means the tab of the challenge in progress: with the first challenge done and the
// second in progress it becomes 1. Any other index must lie within the configured tabs. Nothing
// changes when no tab or no challenge matches.
engine::Task<> AdHocMissionContainerController::UpdateChallenge(int index) {
    auto challenges = Challenges();
    // The local copy keeps one mission for the whole tab update, though TryGetEndpointFeatures may
    // replace the member during the wait.
    const auto mission = _missionModel;
    if (!challenges || !mission)
        co_return;
    engine::Ref<ChallengeView> tab;
    if (index == -1) {
        const auto [inProgress, found] = GetChallengeInProgress();
        if (!found)
            co_return;
        tab = inProgress;
        index = *found;
    } else {
        const auto& configured = challenges->ConfiguredChallenges();
        if (index < 0 || index >= static_cast<int>(configured.size()))
            co_return;
        tab = configured[index];
    }
    // There may be more tabs than the mission has challenges: with 5 tabs and 3 challenges, index
    // 3 has a tab but stops here.
    if (index >= mission->GetNumChallenges() || !tab)
        co_return;
    for (const auto& other : challenges->ConfiguredChallenges())
        if (other)
            other->SetBackgroundToggleColor(other == tab);
    const auto challenge = mission->Challenges[index];
    co_await tab->UpdateChallengeView(index, Missions().GetTitleFromChallenge(*challenge), challenge->Status,
                                      challenge->Progress, challenge->Thresholds, !HasPrize(challenge->GoodsList));
    // The container may be on its way out once the tab's update ends, and then no event is raised
    // for it.
    if (IsDestroyRequested())
        co_return;
    FirstClaimChallengesLastMission();
}

// Tabs and challenges share their index. Only the first challenge in progress counts: if it has no
// tab, the result is empty and later challenges are not tried. An index can still come with an
// unset tab, so UpdateChallenge tests both.
std::pair<engine::Ref<ChallengeView>, std::optional<int>>
AdHocMissionContainerController::GetChallengeInProgress() const {
    if (!_missionModel)
        return {};
    const auto& challenges = _missionModel->Challenges;
    for (int i = 0; i < static_cast<int>(challenges.size()); ++i) {
        if (challenges[i]->Status != ChallengeStatus::InProgress)
            continue;
        auto container = Challenges();
        if (!container || i >= static_cast<int>(container->ConfiguredChallenges().size()))
            return {};
        return {container->ConfiguredChallenges()[i], i};
    }
    return {};
}

// The result tells whether the fetch worked, not whether the mission changed: when no mission of
// this type is found afterwards, the old one is kept.
engine::Task<bool> AdHocMissionContainerController::TryGetEndpointFeatures() {
    const bool fetched = co_await FetchMissions(TIMES_OUT, _cancel.Token());
    if (fetched && !IsDestroyRequested())
        if (auto mission = Missions().GetMission(_missionType))
            _missionModel = std::move(mission);
    co_return fetched;
}

void AdHocMissionContainerController::SetChallengeReward(int siblingIndex) {
    auto view = GetNode()->GetComponent<AdHocMissionContainerView>();
    if (auto reward = view ? view->GetChallengeRewardView() : engine::Ref<ChallengeRewardView>{})
        reward->SetChallengeReward(siblingIndex);
}

// Raises the event in either case, with true only when the mission is completed and no waiting
// prize carries its ID. With mission 7 completed, a waiting prize of mission 7 gives false, while
// one of mission 6 does not count.
void AdHocMissionContainerController::FirstClaimChallengesLastMission() {
    if (!_missionModel)
        return;
    const int id = _missionModel->ID;
    const auto& waiting = Store().ChallengesGoodsCollection;
    const bool nothingToClaim =
        std::ranges::none_of(waiting, [id](const ChallengeGoodsCollection& prize) { return prize.MissionID == id; });
    OnAllChallengesAwarded.Raise(nothingToClaim && MissionController::IsMissionCompleted(_missionModel->Status));
}

void AdHocMissionContainerController::InitiateMissionExpired() {
    if (auto view = GetNode()->GetComponent<AdHocMissionContainerView>())
        view->InitiateMissionExpired();
}

void AdHocMissionContainerController::MissionExpired() {
    auto& missions = Missions();
    missions.SetFromAdHocFill(0);
    missions.SetFromEndGameBannerFill(0);
    // A completed mission keeps its status, while any other is marked before the view is told. The
    // view shows the ended state in both cases.
    if (_missionModel && !MissionController::IsMissionCompleted(_missionModel->Status))
        _missionModel->Status = MissionStatus::Expired;
    InitiateMissionExpired();
}

void AdHocMissionContainerView::Describe(engine::ComponentDescription<AdHocMissionContainerView>& description) {
    description.Required("missionActiveView", &AdHocMissionContainerView::_missionActiveView)
        .Required("missionExpiredView", &AdHocMissionContainerView::_missionExpiredView)
        .Field("missionCompletedView", &AdHocMissionContainerView::_missionCompletedView)
        .Required("missionRewardView", &AdHocMissionContainerView::_missionRewardView)
        .Required("challengeRewardView", &AdHocMissionContainerView::_challengeRewardView)
        .Field("infoButton", &AdHocMissionContainerView::_infoButton)
        .Field("panelButton", &AdHocMissionContainerView::_panelButton)
        .Required("timer", &AdHocMissionContainerView::_timer)
        .Required("timerText", &AdHocMissionContainerView::_timerText)
        .Field("missionID", &AdHocMissionContainerView::_missionID)
        .Action("InfoButtonClicked", &AdHocMissionContainerView::InfoButtonClicked)
        .Action("PanelButtonClicked", &AdHocMissionContainerView::PanelButtonClicked);
}

void AdHocMissionContainerView::OnCreated() {
    SetActive(_missionExpiredView, false);
    SetActive(_missionCompletedView, false);
    // The panel is the button's parent, so the whole panel, button included, starts hidden and is
    // switched by the two click methods below.
    if (_panelButton)
        if (auto panel = _panelButton->GetNode()->Parent())
            panel->SetActive(false);
    _challengesContainer = GetNode()->GetComponentInChildren<ChallengesContainerView>(true);
    _controller = GetNode()->GetComponent<AdHocMissionContainerController>();
}

void AdHocMissionContainerView::OnStart() {
    const auto mission = _controller ? _controller->MissionModel() : nullptr;
    if (_missionID && mission)
        _missionID->SetText(fmt::format("Mission ID: {}", mission->ID));
}

// The subscriptions are all tied to _listeners, which is made anew on each enabling; OnDisabled
// drops it and so ends them together. The button and tab handlers capture this and rely on that.
void AdHocMissionContainerView::OnEnabled() {
    _listeners = std::make_shared<int>(0);
    const std::weak_ptr<const void> owner = _listeners;
    const auto self = engine::Ref<AdHocMissionContainerView>::From(*this);
    const auto showReward = [self](const PurchaseSuccessData& data) {
        if (auto view = self.Lock())
            std::ignore = view->InstantiateClaimRewardPopup(data);
    };
    auto& missions = Missions();
    missions.OnClaimMissionRewardPopupAnimation.Subscribe(owner, showReward);
    missions.OnClaimChallengesRewardsPopupAnimation.Subscribe(owner, showReward);
    if (_infoButton)
        _infoButton->clicked.Subscribe(owner, [this] { InfoButtonClicked(); });
    if (_panelButton)
        _panelButton->clicked.Subscribe(owner, [this] { PanelButtonClicked(); });
    if (_challengesContainer)
        for (const auto& tab : _challengesContainer->GetNode()->GetComponentsInChildren<ChallengeView>(false))
            tab->OnProgressBarFillAnimationCompleted.Subscribe(owner, [this] {
                if (_missionRewardView)
                    if (auto button = _missionRewardView->GetClaimButton())
                        button->GetNode()->SetActive(true);
            });
}

void AdHocMissionContainerView::OnDisabled() {
    _listeners.reset();
}

// The countdown is stopped here and not in OnDisabled, so it runs on while the view is merely
// disabled.
void AdHocMissionContainerView::OnDestroyed() {
    StopTimer();
}

void AdHocMissionContainerView::Initialize(TimeSpan timeSpan) {
    const auto mission = _controller ? _controller->MissionModel() : nullptr;
    if (mission && !HasPrize(mission->GoodsList))
        SetActive(_missionRewardView, false);
    // A mission with no time left has ended: it shows as expired instead of counting up again.
    if (timeSpan.TotalSeconds() <= 0) {
        // Going through the controller also updates the mission's status, and it calls back to
        // InitiateMissionExpired for the display.
        if (_controller)
            _controller->MissionExpired();
        return;
    }
    StartTimer(timeSpan);
}

void AdHocMissionContainerView::StopTimer() {
    _timerCancel.Cancel();
    _timerCancel = engine::CancellationSource();
}

void AdHocMissionContainerView::StartTimer(TimeSpan missionTimeSpan) {
    // Ends a running countdown first, or two would write to the same text.
    StopTimer();
    _timer->SetActive(true);
    const auto controller = _controller;
    StartCountdown(
        missionTimeSpan, _timerText, "",
        [controller] {
            if (controller)
                controller->MissionExpired();
        },
        _timerCancel.Token());
}

void AdHocMissionContainerView::InitiateMissionExpired() {
    StopTimer();
    _timer->SetActive(false);
    // The mission's normal content stays on, and the expired view is shown together with it.
    SetActive(_missionActiveView, true);
    SetActive(_challengesContainer, true);
    SetActive(_missionExpiredView, true);
}

bool AdHocMissionContainerView::IsExpiredShown() const {
    return _missionExpiredView && _missionExpiredView->GetNode()->ActiveInHierarchy();
}

// While the controller lives, each RewardPopupAdded is matched by one RewardPopupRemoved: when the
// making is cancelled, when it fails, or when the shown popup is removed. After the wait only
// locals are used, because the view may be gone by then. The data is taken by value for a similar
// reason: the caller's reference need not last through the wait.
engine::Task<> AdHocMissionContainerView::InstantiateClaimRewardPopup(PurchaseSuccessData purchaseData) {
    auto controller = _controller;
    auto queue = BgPopupManager::Current();
    if (!controller || !queue)
        co_return;
    // Counted from the claim's answer, so that a tab waiting for the popup sees it before the popup is made.
    controller->RewardPopupAdded();
    engine::Ref<PurchaseSuccessfulPopup> popup;
    try {
        popup = co_await queue->DisplayPopup<PurchaseSuccessfulPopup>(PopupType::Purchase_Success,
                                                                      PopupDisplayMode::ShowAndKeep);
    } catch (const engine::TaskCanceled&) {
        if (controller)
            controller->RewardPopupRemoved();
        throw;
    } catch (const std::exception& error) {
        // This failure does not leave the method: popup stays unset, and the check below takes the
        // count back.
        engine::LogError("[AdHocMissionContainerView] the reward popup cannot be shown: {}", error.what());
    }
    if (!popup) {
        if (controller)
            controller->RewardPopupRemoved();
        co_return;
    }
    // The gems won join the gems held, as they do for a purchase.
    popup->addToGemsBalance = [](std::int64_t gems) { HeldGems::Add(gems); };
    popup->Initialize(std::move(purchaseData), PurchaseSuccessfulPopupTitleType::TotalPrizes);
    // The mission's content may have gone while the popup was being made; the popup then has nobody to tell.
    if (const auto owner = controller.Lock())
        popup->OnPopupRemoved().Subscribe(*owner, [controller] {
            if (controller)
                controller->RewardPopupRemoved();
        });
}

// Switches the panel on instead of toggling it, so a tap that arrives twice, through the
// template's action and the subscription, still leaves it open.
void AdHocMissionContainerView::InfoButtonClicked() {
    if (_panelButton)
        if (auto panel = _panelButton->GetNode()->Parent())
            panel->SetActive(true);
}

void AdHocMissionContainerView::PanelButtonClicked() {
    if (_panelButton)
        if (auto panel = _panelButton->GetNode()->Parent())
            panel->SetActive(false);
}

} // namespace zuviva::missions
