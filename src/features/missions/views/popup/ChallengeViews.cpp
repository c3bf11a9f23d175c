/*
 * Draws the row of challenge tabs in the mission popup, claims the prize of the selected tab and
 * shows what a challenge pays. A toggle that turns on goes through OnToggleClicked to the
 * container controller, which has the tab redrawn for its challenge. After a successful claim the
 * missions are fetched again, the tab is redrawn and the next open tab is selected. A tab's
 * sibling index doubles as its challenge's index in the mission, so the order of the nodes has to
 * match the order of the challenges. The fill a bar starts from is held behind Missions(), outside
 * the tabs, and so carries over from one showing to the next.
 */
#include "features/missions/views/popup/ChallengeViews.h"

#include "common/format/FormatUtils.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/popup/AdHocMissionContainer.h"
#include "features/missions/views/shared/MissionViewRoutines.h"

#include <algorithm>

namespace zuviva::missions {

namespace {

// Gives null for a missing container, a missing mission or an index out of range, so callers need
// a single check. With three challenges, 0 to 2 yield a challenge, while -1 and 3 yield null.
ChallengePtr ChallengeAt(const engine::Ref<AdHocMissionContainerController>& container, int index) {
    if (!container || !container->MissionModel())
        return nullptr;
    const auto& challenges = container->MissionModel()->Challenges;
    return index >= 0 && index < static_cast<int>(challenges.size()) ? challenges[index] : nullptr;
}

} // namespace

// The title text, progress text and bar fill are used without a null check further down, so they
// have to stay Required. The tab's background, number and page are checked before use and may be
// left out.
void ChallengeView::Describe(engine::ComponentDescription<ChallengeView>& description) {
    description.Required("challengeLockedView", &ChallengeView::_challengeLockedView)
        .Required("challengeAwardedView", &ChallengeView::_challengeAwardedView)
        .Field("tabBackgroundImage", &ChallengeView::_tabBackgroundImage)
        .Field("tabEnableColor", &ChallengeView::_tabEnableColor)
        .Field("tabDisableColor", &ChallengeView::_tabDisableColor)
        .Field("tabNumber", &ChallengeView::_tabNumber)
        .Field("tabNumberEnableColor", &ChallengeView::_tabNumberEnableColor)
        .Field("tabNumberDisableColor", &ChallengeView::_tabNumberDisableColor)
        .Required("challengeClaimButton", &ChallengeView::_challengeClaimButton)
        .Field("goodsContainer", &ChallengeView::_goodsContainer)
        .Field("awardedCommon", &ChallengeView::_awardedCommon)
        .Required("challengeInProgressView", &ChallengeView::_challengeInProgressView)
        .Required("challengeCompletedView", &ChallengeView::_challengeCompletedView)
        .Required("challengeType", &ChallengeView::_challengeType)
        .Required("progressBarFill", &ChallengeView::_progressBarFill)
        .Required("challengeTypeText", &ChallengeView::_challengeTypeText)
        .Required("progressBarText", &ChallengeView::_progressBarText)
        .Field("page", &ChallengeView::_page)
        .Action("ClaimChallengeRewards", &ChallengeView::ClaimChallengeRewards);
}

void ChallengeView::OnCreated() {
    _container = GetNode()->GetComponentInParent<AdHocMissionContainerController>(true);
}

void ChallengeView::OnEnabled() {
    // A zero id means not subscribed. OnDisabled sets it back to zero, so each new enabling
    // subscribes again without doubling the handler.
    if (_challengeClaimButton && _claimSubscription == 0)
        _claimSubscription = _challengeClaimButton->clicked.Subscribe(*this, [this] { ClaimChallengeRewards(); });
    if (auto toggle = Toggle(); toggle && _page) {
        // The page is matched to the toggle at once, since valueChanged reports later changes and
        // not the present state.
        _page->SetActive(toggle->IsOn());
        // This id is not reset in OnDisabled, so the one subscription lasts across disabling and
        // enabling.
        if (_toggleSubscription == 0)
            _toggleSubscription = toggle->valueChanged.Subscribe(*this, [this](bool on) { _page->SetActive(on); });
    }
    SetBackgroundToggleColor(true);
    // Enabling puts the tab back to its locked look until the next UpdateChallengeView draws the
    // real status. A tab must therefore be activated before it is redrawn, not after.
    SetInitialVisuals();
}

void ChallengeView::OnDisabled() {
    if (_challengeClaimButton && _claimSubscription != 0)
        _challengeClaimButton->clicked.Unsubscribe(_claimSubscription);
    _claimSubscription = 0;
    SetBackgroundToggleColor(false);
}

engine::Ref<engine::ui::Toggle> ChallengeView::Toggle() const {
    for (const auto& child : GetNode()->Children())
        if (auto toggle = child->GetComponent<engine::ui::Toggle>())
            return toggle;
    return {};
}

engine::Task<> ChallengeView::UpdateChallengeView(int index, std::string challengeType, ChallengeStatus status,
                                                  int progress, std::vector<int> thresholds, bool isIMSGoodsListEmpty) {
    // Of the state methods, SetAwardedVisuals alone touches this object, so it is hidden here
    // before each redraw; otherwise it would stay up after a change to another status.
    SetActive(_awardedCommon, false);
    if (_container)
        _container->SetChallengeReward(static_cast<int>(GetNode()->SiblingIndex()));
    _challengeTypeText->SetText(std::move(challengeType));
    _status = status;
    // Stored before the switch because SetInProgressVisuals reads the index to tell the first
    // challenge from the others.
    _challengeIndex = index;
    _isFakeGoods = isIMSGoodsListEmpty;
    bool fill = true;
    switch (status) {
    case ChallengeStatus::InProgress:
        // Not awaited, so the bar below starts filling without waiting for the unlock animation to
        // end.
        std::ignore = SetInProgressVisuals();
        break;
    case ChallengeStatus::Completed:
        SetCompletedVisuals();
        fill = false;
        break;
    case ChallengeStatus::Locked:
        SetLockedVisuals();
        break;
    case ChallengeStatus::Awarded:
        SetAwardedVisuals();
        fill = false;
        break;
    // Leaves the state objects as they are, though the bar is still filled below.
    case ChallengeStatus::Uninitialized:
        break;
    }
    // Only the first threshold counts. An empty list gives 0, which SetFillAndText draws as a full
    // bar and ShowFinishedBar as an empty text.
    const int threshold = thresholds.empty() ? 0 : thresholds.front();
    if (fill)
        co_await SetFillAndText(progress, threshold);
    else
        ShowFinishedBar(threshold);
}

void ChallengeView::ShowFinishedBar(int threshold) {
    // A finished challenge's bar stands full at once; the fills the next showing starts from are left alone.
    _progressBarFill->SetFillAmount(1.0f);
    _progressBarText->SetText(
        threshold > 0 ? FormatUtils::MissionFormat(threshold) + "/" + FormatUtils::MissionFormat(threshold) : "");
}

void ChallengeView::SetBackgroundToggleColor(bool enable) {
    if (_tabBackgroundImage)
        _tabBackgroundImage->SetColor(enable ? _tabEnableColor : _tabDisableColor);
    if (_tabNumber)
        _tabNumber->SetColor(enable ? _tabNumberEnableColor : _tabNumberDisableColor);
}

void ChallengeView::SetInitialVisuals() {
    SetActive(_challengeAwardedView, false);
    SetActive(_challengeInProgressView, false);
    SetActive(_challengeCompletedView, false);
    SetActive(_challengeLockedView, true);
    SetActive(_challengeType, true);
}

void ChallengeView::SetLockedVisuals() {
    SetActive(_challengeLockedView, true);
    SetActive(_challengeInProgressView, false);
    SetActive(_challengeCompletedView, false);
    SetActive(_challengeAwardedView, false);
}

// The locked object is hidden last, after any unlock animation, so that it stays visible while the
// animation plays.
engine::Task<> ChallengeView::SetInProgressVisuals() {
    SetActive(_challengeInProgressView, true);
    SetActive(_challengeCompletedView, false);
    SetActive(_challengeAwardedView, false);
    auto& missions = Missions();
    // The unlock plays once while the app runs, and never for the first challenge, which is never locked.
    if (_challengeIndex != 0 && !missions.IsLockedChallengeAnimationDone()) {
        // Set before the wait, so a redraw that comes in while the animation runs does not start
        // it a second time.
        missions.SetLockedChallengeAnimationDone(true);
        co_await PlayAnimation(GetNode()->GetComponentInChildren<engine::Animator>(true), "Locked_Open");
        // The tab may have been destroyed during the animation, and its objects must not be
        // touched then.
        if (IsDestroyRequested())
            co_return;
    }
    SetActive(_challengeLockedView, false);
}

void ChallengeView::SetCompletedVisuals() {
    SetActive(_challengeCompletedView, true);
    SetActive(_challengeInProgressView, false);
    SetActive(_challengeLockedView, false);
    SetActive(_challengeAwardedView, false);
}

void ChallengeView::SetAwardedVisuals() {
    SetActive(_challengeAwardedView, true);
    SetActive(_awardedCommon, true);
    SetActive(_challengeInProgressView, false);
    SetActive(_challengeCompletedView, false);
    SetActive(_challengeLockedView, false);
}

// Progress beyond the threshold is cut off: 7 of 5 is shown as 5 of 5 with a ratio of 1, while 2
// of 5 gives 0.4.
engine::Task<> ChallengeView::SetFillAndText(int progress, int threshold) {
    const int shown = std::min(progress, threshold);
    _progressBarText->SetText(FormatUtils::MissionFormat(shown) + "/" + FormatUtils::MissionFormat(threshold));
    // A challenge without a count to reach has nothing left to do.
    const float ratio = threshold > 0 ? static_cast<float>(shown) / static_cast<float>(threshold) : 1.0f;
    auto& missions = Missions();
    const float from = missions.FromAdHocFill();
    _progressBarFill->SetFillAmount(from);
    // A stored fill of exactly 1 sets the bar straight to its new ratio, as animating would make a
    // full bar run backwards. From any other value it moves there over one second.
    if (from == 1.0f)
        _progressBarFill->SetFillAmount(ratio);
    else
        co_await engine::Tweens::Fill(_progressBarFill, ratio, engine::Seconds{1});
    if (IsDestroyRequested())
        co_return;
    // The exact comparison holds because the ratio is either the literal 1 or a number divided by
    // itself once the progress reaches the threshold.
    if (ratio == 1.0f)
        OnProgressBarFillAnimationCompleted.Raise();
    // Several tabs may be drawn in a row, but just the one in progress stores its fill. If it
    // stores 0.4 at 2 of 5, a later redraw at 3 of 5 moves from 0.4 to 0.6.
    if (_container) {
        const auto [tab, index] = _container->GetChallengeInProgress();
        if (tab.Is(this))
            missions.SetFromAdHocFill(ratio);
    }
    // A banner fill of 1 clears both stored fills, overriding the ratio saved just above, so the
    // next bar starts from empty.
    if (missions.FromEndGameBannerFill() == 1.0f) {
        missions.SetFromAdHocFill(0);
        missions.SetFromEndGameBannerFill(0);
    }
}

// The flag is raised before the claim starts, so a second click during the request does nothing.
// Claim lowers it again when there is no mission or the claim fails; after a success it stays up
// and this tab claims no more.
void ChallengeView::ClaimChallengeRewards() {
    const auto toggle = Toggle();
    if (_isClaimButtonClicked || (toggle && !toggle->IsOn()))
        return;
    _isClaimButtonClicked = true;
    std::ignore = Claim();
}

// Runs claim, refetch, redraw, wait for the reward popup and selection of the next tab, in that
// order. After each wait for a request or redraw it checks that the tab still exists, since the
// popup can close meanwhile.
engine::Task<> ChallengeView::Claim() {
    const auto container = _container;
    const auto mission = container ? container->MissionModel() : nullptr;
    if (!mission) {
        _isClaimButtonClicked = false;
        co_return;
    }
    const int siblingIndex = static_cast<int>(GetNode()->SiblingIndex());
    // The claim names the shown mission itself; the stored mission may already be a newer one.
    const bool claimed = co_await Missions().ClaimSingleChallengeReward(mission->ID, siblingIndex, !_isFakeGoods);
    if (IsDestroyRequested())
        co_return;
    if (!claimed) {
        _isClaimButtonClicked = false;
        co_return;
    }
    // The redraw below takes its data from the container's mission, so the refetch has to come
    // first.
    co_await container->TryGetEndpointFeatures();
    if (IsDestroyRequested() || !container)
        co_return;
    co_await container->UpdateChallenge(siblingIndex);
    if (IsDestroyRequested() || !container)
        co_return;
    // Only a reward popup that is really up holds the next tab back.
    co_await WaitUntil([container] { return !container || !container->IsRewardPopupUp(); }, kRewardPopupPoll,
                       kRewardPopupWait, DestroyToken());
    // The container's view is looked up on the controller's own node, so the two components must
    // sit on the same object.
    auto containerView = container->GetNode()->GetComponent<AdHocMissionContainerView>();
    auto challenges =
        containerView ? containerView->GetChallengesContainerView() : engine::Ref<ChallengesContainerView>{};
    // An empty row ends here, because the fallback below takes the front tab.
    if (!challenges || challenges->ConfiguredChallenges().empty())
        co_return;
    // The tabs not redrawn yet still show the statuses from before the claim, so the refreshed mission decides:
    // the challenge the claim has just opened is the one to show.
    const auto& tabs = challenges->ConfiguredChallenges();
    // With refreshed statuses of awarded, in progress and locked, the second tab is chosen. When
    // no tab is in progress or completed, the first one is.
    const auto next = std::ranges::find_if(tabs, [&container](const engine::Ref<ChallengeView>& tab) {
        const auto challenge = tab ? ChallengeAt(container, static_cast<int>(tab->GetNode()->SiblingIndex())) : nullptr;
        return challenge &&
               (challenge->Status == ChallengeStatus::InProgress || challenge->Status == ChallengeStatus::Completed);
    });
    ChallengesContainerView::Select(next != tabs.end() ? *next : tabs.front());
}

void ChallengesContainerView::Describe(engine::ComponentDescription<ChallengesContainerView>&) {}

void ChallengesContainerView::OnCreated() {
    if (!Missions().GetMission(MissionType::Play)) {
        // Tells OnStart to leave the row alone, as the lists and the container are not filled in
        // on this path.
        _closing = true;
        CloseMissionPopupOf(GetNode());
        return;
    }
    _container = GetNode()->GetComponentInParent<AdHocMissionContainerController>(true);
    for (const auto& view : GetNode()->GetComponentsInChildren<ChallengeView>(false))
        _maxPotentialChallengesView.push_back(view);
    for (const auto& toggle : GetNode()->GetComponentsInChildren<engine::ui::Toggle>(false))
        _toggles.push_back(toggle);
    _toggleGroup = GetNode()->GetComponentInChildren<engine::ui::ToggleGroup>(true);
    if (_toggleGroup)
        for (const auto& toggle : _toggles)
            toggle->SetGroup(_toggleGroup);
}

void ChallengesContainerView::OnStart() {
    if (_closing || !_container || !_container->MissionModel())
        return;
    for (const auto& view : _maxPotentialChallengesView)
        view->GetNode()->SetActive(false);
    // The smaller of the two counts wins: four challenges with six tabs show four, and eight
    // challenges with six tabs show six.
    const int count =
        std::min(_container->MissionModel()->GetNumChallenges(), static_cast<int>(_maxPotentialChallengesView.size()));
    for (int i = 0; i < count; ++i) {
        auto view = _maxPotentialChallengesView[i];
        _configured.push_back(view);
        view->GetNode()->SetActive(true);
        std::ignore = _container->UpdateChallenge(i);
    }
    // Switching off is allowed for now so that the loop below can clear every toggle; it is
    // forbidden again once a tab is selected.
    if (_toggleGroup)
        _toggleGroup->SetAllowSwitchOff(true);
    for (const auto& toggle : _toggles) {
        toggle->SetIsOn(false, false);
        // The tab that loses the selection raises the event too, with false, and is not redrawn
        // for it.
        toggle->valueChanged.Subscribe(*this, [this, toggle](bool on) {
            if (on)
                OnToggleClicked(toggle);
        });
    }
    if (_configured.empty())
        return;
    // Decides by the statuses the tabs hold: awarded, awarded, in progress selects the third. When
    // all are awarded, the first is selected.
    auto chosen = std::ranges::find_if(_configured, [](const engine::Ref<ChallengeView>& tab) {
        return tab->GetChallengeStatus() != ChallengeStatus::Awarded;
    });
    Select(chosen != _configured.end() ? *chosen : _configured.front());
    if (_toggleGroup)
        _toggleGroup->SetAllowSwitchOff(false);
}

void ChallengesContainerView::Select(const engine::Ref<ChallengeView>& tab) {
    auto toggle = tab ? tab->Toggle() : engine::Ref<engine::ui::Toggle>{};
    if (!toggle)
        return;
    if (toggle->IsOn()) {
        // Already selected: the group would not notify, so the tab is redrawn here.
        toggle->valueChanged.Raise(true);
        return;
    }
    // Turning the toggle on raises valueChanged, which leads through OnToggleClicked to the
    // redraw.
    toggle->SetIsOn(true);
}

void ChallengesContainerView::OnToggleClicked(const engine::Ref<engine::ui::Toggle>& toggle) {
    if (!_container || !toggle)
        return;
    // The toggle is a direct child of its tab, so the parent's sibling index is the challenge's,
    // not the toggle's own.
    const auto tab = toggle->GetNode()->Parent();
    if (tab)
        std::ignore = _container->UpdateChallenge(static_cast<int>(tab->SiblingIndex()));
}

void ChallengeRewardView::Describe(engine::ComponentDescription<ChallengeRewardView>& description) {
    description.Field("adHocMissionContainerController", &ChallengeRewardView::_adHocMissionContainerController)
        .Required("goodsContainer", &ChallengeRewardView::_goodsContainer);
}

void ChallengeRewardView::SetChallengeReward(int siblingIndex) {
    if (!_adHocMissionContainerController)
        _adHocMissionContainerController = GetNode()->GetComponentInParent<AdHocMissionContainerController>(true);
    const auto challenge = ChallengeAt(_adHocMissionContainerController, siblingIndex);
    if (!challenge || !HasPrize(challenge->GoodsList)) {
        GetNode()->SetActive(false);
        return;
    }
    // Needed because an earlier challenge without a prize may have hidden this object.
    GetNode()->SetActive(true);
    SetChallengeGoods(siblingIndex);
}

// Can be called by itself, so it checks the challenge again. Without a controller, which
// SetChallengeReward looks up when none is set, it does nothing.
void ChallengeRewardView::SetChallengeGoods(int siblingIndex) {
    const auto challenge = ChallengeAt(_adHocMissionContainerController, siblingIndex);
    if (!challenge || !challenge->GoodsList)
        return;
    _goodsContainer->GetNode()->SetActive(true);
    _goodsContainer->Initialize(*challenge->GoodsList);
}

void ChallengeCoinsGemsGroupActivationView::Describe(
    engine::ComponentDescription<ChallengeCoinsGemsGroupActivationView>&) {}

void ChallengeCoinsGemsGroupActivationView::OnCreated() {
    // Searched from the root, so the group does not have to lie below the controller.
    _container = GetNode()->Root()->GetComponentInChildren<AdHocMissionContainerController>(true);
}

void ChallengeCoinsGemsGroupActivationView::OnStart() {
    // Both values must be zero to hide the group: 0 coins with 5 gems keeps it, and so does a
    // challenge without a goods list.
    const auto challenge = ChallengeAt(_container, static_cast<int>(GetNode()->SiblingIndex()));
    if (challenge && challenge->GoodsList && challenge->GoodsList->GemsValue() == 0 &&
        challenge->GoodsList->CoinsValue() == 0)
        GetNode()->SetActive(false);
}

} // namespace zuviva::missions
