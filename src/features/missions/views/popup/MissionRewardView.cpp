/*
 * Shows the mission's own prize and carries out its claim. The view finds the container controller
 * under its root when created, fills itself from that container's mission on start, and listens to
 * the container and the claim button only between OnEnabled and OnDisabled. What has to be known
 * beyond this one view, namely the awarded flag, the last mission's id and whether the lock has
 * opened, is kept in the shared mission controller. A claim goes through ClaimMissionRewards,
 * which guards against repeats, to Claim, which awaits the answer and updates the displays.
 */
#include "features/missions/views/popup/MissionRewardView.h"

#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/animator/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/popup/AdHocMissionContainer.h"
#include "features/missions/views/shared/MissionViewRoutines.h"

namespace zuviva::missions {

void MissionRewardView::Describe(engine::ComponentDescription<MissionRewardView>& description) {
    description.Field("claimButton", &MissionRewardView::_claimButton)
        .Required("locked", &MissionRewardView::_locked)
        .Field("completed", &MissionRewardView::_completed)
        .Field("awarded", &MissionRewardView::_awarded)
        .Required("goodsContainer", &MissionRewardView::_goodsContainer)
        .Action("ClaimMissionRewards", &MissionRewardView::ClaimMissionRewards);
}

void MissionRewardView::OnCreated() {
    _container = GetNode()->Root()->GetComponentInChildren<AdHocMissionContainerController>(true);
    if (_claimButton) {
        _claimButton->GetNode()->SetActive(true);
        // The button starts dead even when the lock has opened before; it wakes once the container
        // reports that all challenges are awarded.
        _claimButton->SetInteractable(false);
    }
    SetActive(_completed, true);
    SetActive(_awarded, false);
    SetActive(_locked, !Missions().IsLockedMissionAnimationDone());
}

void MissionRewardView::OnStart() {
    SetMissionReward();
}

void MissionRewardView::OnEnabled() {
    // Both subscriptions are tied to this fresh token by a weak pointer, so resetting it in
    // OnDisabled ends them together, and enabling again cannot leave an older pair alive.
    _listeners = std::make_shared<int>(0);
    const std::weak_ptr<const void> owner = _listeners;
    if (_claimButton)
        _claimButton->clicked.Subscribe(owner, [this] { ClaimMissionRewards(); });
    if (_container)
        _container->OnAllChallengesAwarded.Subscribe(
            owner, [this](bool flag) { std::ignore = SetClaimButtonInteractableState(flag); });
}

void MissionRewardView::OnDisabled() {
    _listeners.reset();
}

void MissionRewardView::SetMissionReward() {
    const auto mission = _container ? _container->MissionModel() : nullptr;
    if (!mission)
        return;
    auto& missions = Missions();
    // A mission not seen before starts with its prize unclaimed and its bars empty.
    if (mission->ID != missions.LastMissionID()) {
        missions.IsAwarded = false;
        missions.SetFromAdHocFill(0);
        missions.SetFromEndGameBannerFill(0);
        missions.SetLastMissionID(mission->ID);
    }
    // The goods are filled in before the time check, so a mission that has run out still shows
    // what its prize was.
    SetMissionGoods();
    // An ended mission is handed to the container whatever its status says; only the awarded mark
    // of a claim already recorded is put up first.
    if (TimeLeft(*mission).TotalSeconds() <= 0) {
        if (missions.IsAwarded)
            SetActive(_awarded, true);
        _container->InitiateMissionExpired();
        return;
    }
    // Either source is enough: the flag that Claim sets, or the status in the mission's data. A
    // status not named in either branch leaves the displays as OnCreated set them.
    if (missions.IsAwarded || mission->Status == MissionStatus::Awarded) {
        SetActive(_awarded, true);
        SetActive(_completed, false);
    } else if (mission->Status == MissionStatus::Active || mission->Status == MissionStatus::Completed) {
        SetActive(_awarded, false);
    }
}

void MissionRewardView::SetMissionGoods() {
    const auto mission = _container ? _container->MissionModel() : nullptr;
    if (!mission || !mission->GoodsList)
        return;
    // The goods container is declared Required in Describe, unlike the claim button, and is used
    // here without a null check.
    _goodsContainer->GetNode()->SetActive(true);
    _goodsContainer->Initialize(*mission->GoodsList);
}

void MissionRewardView::ClaimMissionRewards() {
    if (_isClaimButtonClicked)
        return;
    // Set before the request starts, so further taps are dropped while the answer is pending. That
    // also covers one tap arriving twice, by the button's event and by the action named in
    // Describe.
    _isClaimButtonClicked = true;
    std::ignore = Claim();
}

engine::Task<> MissionRewardView::Claim() {
    const bool result = co_await Missions().ClaimMissionRewards();
    // The view can be destroyed while the answer is awaited, so its members are not touched past
    // this point in that case.
    if (IsDestroyRequested())
        co_return;
    SetClaimMissionRewardsResult(result);
    Missions().IsAwarded = result;
    // A refused claim can be tapped again.
    _isClaimButtonClicked = result;
}

void MissionRewardView::SetClaimMissionRewardsResult(bool result) {
    if (_claimButton)
        _claimButton->GetNode()->SetActive(!result);
    if (result)
        SetActive(_awarded, true);
}

// Reacts to true only; false never turns the button off again. On the first true with the lock
// still closed, it waits for the reward popup to go, enables the button, plays the opening and
// hides the lock. Once the flag is set, a later true just enables the button.
engine::Task<> MissionRewardView::SetClaimButtonInteractableState(bool flag) {
    if (!flag)
        co_return;
    auto& missions = Missions();
    if (missions.IsLockedMissionAnimationDone()) {
        if (_claimButton)
            _claimButton->SetInteractable(true);
        co_return;
    }
    // The container raises this on every redraw: the first one opens the lock.
    missions.SetLockedMissionAnimationDone(true);
    // The condition holds its own reference to the container, so polling does not read it through
    // this view. It looks every 25 ms and gives up after 15000 ms, and the lock then opens even if
    // the reward popup is still up.
    const auto container = _container;
    co_await WaitUntil([container] { return !container || !container->IsRewardPopupUp(); }, kRewardPopupPoll,
                       kRewardPopupWait, DestroyToken());
    if (IsDestroyRequested())
        co_return;
    if (_claimButton)
        _claimButton->SetInteractable(true);
    // The lock is hidden only after its animation has ended; with no animator or no such state the
    // wait is over at once and the lock simply disappears.
    co_await PlayAnimation(GetNode()->GetComponent<engine::Animator>(), "Locked_Open");
    if (!IsDestroyRequested())
        SetActive(_locked, false);
}

bool MissionRewardView::IsLockShown() const {
    return _locked && _locked->ActiveInHierarchy();
}

bool MissionRewardView::IsAwardedShown() const {
    return _awarded && _awarded->ActiveInHierarchy();
}

void MissionGemsPacksGroupActivationView::Describe(engine::ComponentDescription<MissionGemsPacksGroupActivationView>&) {
}

void MissionGemsPacksGroupActivationView::OnCreated() {
    _container = GetNode()->Root()->GetComponentInChildren<AdHocMissionContainerController>(true);
}

void MissionGemsPacksGroupActivationView::OnStart() {
    const auto mission = _container ? _container->MissionModel() : nullptr;
    // Both must be absent to hide the group: 0 gems with one pack keeps it. With no mission or no
    // goods list it also stays as it is.
    if (mission && mission->GoodsList && mission->GoodsList->GemsValue() == 0 && mission->GoodsList->Packs.empty())
        GetNode()->SetActive(false);
}

} // namespace zuviva::missions
