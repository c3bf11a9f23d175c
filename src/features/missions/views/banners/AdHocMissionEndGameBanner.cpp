/*
 * Shows the play mission under the match results through two components on one node. The
 * controller looks the mission up when it starts and hands its end time, progress and title to the
 * view, which then draws the countdown, the bar or the completed mark. When the countdown runs
 * out, control returns to the controller, which updates the mission's status and tells the view.
 * The bar's starting point lives in the shared mission controller, so it carries over from one
 * banner to the next.
 */
#include "features/missions/views/banners/AdHocMissionEndGameBanner.h"

#include "common/format/FormatUtils.h"
#include "common/time/CountdownRoutines.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "ims/views/IMSRotatingBannerView.h"

#include <algorithm>

namespace zuviva::missions {

void AdHocMissionEndGameBannerController::Describe(
    engine::ComponentDescription<AdHocMissionEndGameBannerController>& description) {
    description.Field("isInRotatingBanner", &AdHocMissionEndGameBannerController::_isInRotatingBanner)
        .Action("CloseBanner", &AdHocMissionEndGameBannerController::CloseBanner);
}

void AdHocMissionEndGameBannerController::OnStart() {
    _view = GetNode()->GetComponent<AdHocMissionEndGameBannerView>();
    _missionModel = Missions().GetMission(_missionType);
    if (!_missionModel || !_view) {
        GetNode()->SetActive(false);
        return;
    }
    // The view has no controller yet at this point, so its `MissionExpired` hides the whole banner
    // instead of leaving an old look in place.
    if (TimeLeft(*_missionModel).TotalSeconds() <= 0) {
        _view->MissionExpired();
        return;
    }
    const auto challenge = _missionModel->GetActiveChallenge();
    if (!challenge)
        return;
    // Must come before `SetMissionView`, which reaches the mission through the controller stored
    // here and hides the banner if there is none.
    _view->Initialized(engine::Ref<AdHocMissionEndGameBannerController>::From(*this), _missionModel->EndDate,
                       challenge->Progress, challenge->FirstThreshold().value_or(0),
                       Missions().GetTitleFromChallenge(*challenge));
    // Not awaited: the bar's fill takes a second and nothing here depends on its end.
    std::ignore = _view->SetMissionView();
}

void AdHocMissionEndGameBannerController::MissionExpired() {
    // A mission that already counts as completed keeps its status, so running out of time does not
    // turn it into an expired one.
    if (_missionModel && !MissionController::IsMissionCompleted(_missionModel->Status))
        _missionModel->Status = MissionStatus::Expired;
    if (_view)
        _view->MissionExpired();
}

void AdHocMissionEndGameBannerController::OnLastMissionViewUpdate(const MissionPtr& missionModel) {
    // Compared by ID, not by pointer, so an update carried by another object for the same mission
    // still redraws the banner.
    if (missionModel && _missionModel && missionModel->ID == _missionModel->ID && _view)
        std::ignore = _view->SetMissionView();
}

void AdHocMissionEndGameBannerController::CloseBanner() {
    // Outside a rotating banner the close action does nothing; inside one it removes the whole
    // rotating banner, not just this node.
    if (!_isInRotatingBanner)
        return;
    if (auto rotating = GetNode()->GetComponentInParent<IMSRotatingBannerView>(true))
        rotating->GetNode()->Destroy();
}

// Members described as `Required` are used below without a null test. Those described as `Field`
// may be left out, so they are tested first or go through the `SetActive` helper; a new use must
// keep to the same split.
void AdHocMissionEndGameBannerView::Describe(engine::ComponentDescription<AdHocMissionEndGameBannerView>& description) {
    description.Field("adHocMissionImage", &AdHocMissionEndGameBannerView::_adHocMissionImage)
        .Required("timerText", &AdHocMissionEndGameBannerView::_timerText)
        .Required("challengeTypeText", &AdHocMissionEndGameBannerView::_challengeTypeText)
        .Required("ProgressBar", &AdHocMissionEndGameBannerView::_progressBar)
        .Required("progressBarFill", &AdHocMissionEndGameBannerView::_progressBarFill)
        .Required("progressBarText", &AdHocMissionEndGameBannerView::_progressBarText)
        .Field("toolTipEndGame", &AdHocMissionEndGameBannerView::_toolTipEndGame)
        .Field("toolTipInGame", &AdHocMissionEndGameBannerView::_toolTipInGame)
        .Required("completed", &AdHocMissionEndGameBannerView::_completed)
        .Required("claimButton", &AdHocMissionEndGameBannerView::_claimButton)
        .Field("gameEndInAnimmation", &AdHocMissionEndGameBannerView::_gameEndInAnimmation)
        .Field("gameEndOutAnimation", &AdHocMissionEndGameBannerView::_gameEndOutAnimation)
        .Action("ClaimButtonClicked", &AdHocMissionEndGameBannerView::ClaimButtonClicked);
}

void AdHocMissionEndGameBannerView::OnCreated() {
    SetActive(_toolTipInGame, false);
    SetActive(_toolTipEndGame, true);
    SetActive(_completed, false);
    // The picture may arrive while the results show.
    Missions().OnMissionIconLoaded.Subscribe(*this, [this] { ShowMissionIcon(); });
}

void AdHocMissionEndGameBannerView::ShowMissionIcon() {
    if (const auto& icon = Missions().MissionIcon(); icon && _adHocMissionImage)
        _adHocMissionImage->SetSprite(*icon);
}

void AdHocMissionEndGameBannerView::OnEnabled() {
    // An id of 0 stands for no subscription. The test keeps a repeated enable from adding a second
    // handler, which would raise the claim twice for one click.
    if (_claimSubscription == 0)
        _claimSubscription = _claimButton->clicked.Subscribe(*this, [this] { ClaimButtonClicked(); });
}

void AdHocMissionEndGameBannerView::OnDisabled() {
    _claimButton->clicked.Unsubscribe(_claimSubscription);
    _claimSubscription = 0;
}

void AdHocMissionEndGameBannerView::OnDestroyed() {
    StopTimer();
}

void AdHocMissionEndGameBannerView::Initialized(engine::Ref<AdHocMissionEndGameBannerController> controller,
                                                MissionClock endDate, int progress, int thresholds,
                                                std::string challengeType) {
    _controller = std::move(controller);
    _endDate = endDate;
    _progress = progress;
    _thresholds = thresholds;
    _challengeType = std::move(challengeType);
    ShowMissionIcon();
    StartTimer();
}

void AdHocMissionEndGameBannerView::StopTimer() {
    _timerCancel.Cancel();
    // A cancelled source stays cancelled, so a fresh one is needed before the next countdown takes
    // its token.
    _timerCancel = engine::CancellationSource();
}

void AdHocMissionEndGameBannerView::StartTimer() {
    StopTimer();
    _timerText->GetNode()->SetActive(true);
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(engine::Time::Utc());
    // Clamped at zero: an end time 5 seconds in the past gives -5 and becomes a countdown of 0,
    // not a negative one.
    const auto left = TimeSpan::FromSeconds(std::max(0.0, std::chrono::duration<double>(_endDate - now).count()));
    // The callback holds the controller's ref instead of `this` and tests it, because the
    // countdown ends long after this call returns.
    const auto controller = _controller;
    StartCountdown(
        left, _timerText, "",
        [controller] {
            if (controller)
                controller->MissionExpired();
        },
        _timerCancel.Token());
}

// The status is read from the mission at each call, while the title and counts are those stored by
// `Initialized`.
engine::Task<> AdHocMissionEndGameBannerView::SetMissionView() {
    const auto mission = _controller ? _controller->MissionModel() : nullptr;
    if (!mission) {
        GetNode()->SetActive(false);
        co_return;
    }
    switch (mission->Status) {
    case MissionStatus::Active:
        _progressBar->SetActive(true);
        _challengeTypeText->SetText(_challengeType);
        SetActive(_toolTipEndGame, true);
        co_await SetFillAndText(_progress, _thresholds);
        break;
    case MissionStatus::Completed:
        _challengeTypeText->SetText(_challengeType);
        SetActive(_toolTipEndGame, true);
        // The bar fills to its end first and only then gives way to the completed mark, so the
        // player sees the last step of progress.
        co_await SetFillAndText(_progress, _thresholds);
        // The banner can be destroyed during the one-second fill, so the nodes must not be touched
        // before this test.
        if (IsDestroyRequested())
            co_return;
        _progressBar->SetActive(false);
        _completed->SetActive(true);
        break;
    case MissionStatus::Expired:
        MissionExpired();
        break;
    case MissionStatus::Awarded:
    case MissionStatus::Unknown:
        GetNode()->SetActive(false);
        break;
    }
}

engine::Task<> AdHocMissionEndGameBannerView::SetFillAndText(int progress, int threshold) {
    // Progress is capped at the threshold: 7 of 5 is shown as 5 and gives a ratio of 1, while 3 of
    // 5 gives 0.6. A threshold of 0 or less counts as full, which also avoids a division by zero.
    const int shown = std::min(progress, threshold);
    _progressBarText->SetText(FormatUtils::MissionEndGameBannerFormat(shown) + "/" +
                              FormatUtils::MissionEndGameBannerFormat(threshold));
    const float ratio = threshold > 0 ? static_cast<float>(shown) / static_cast<float>(threshold) : 1.0f;
    auto& missions = Missions();
    _progressBarFill->SetFillAmount(missions.FromEndGameBannerFill());
    co_await engine::Tweens::Fill(_progressBarFill, ratio, engine::Seconds{1});
    if (IsDestroyRequested())
        co_return;
    // Stored only once the fill has finished. A banner destroyed halfway leaves the old value, and
    // the next one starts from there again.
    missions.SetFromEndGameBannerFill(ratio);
    // The exact comparison holds because a capped count divided by itself is exactly 1. Both
    // stored starting points then return to 0, so the next challenge's bar begins empty.
    if (ratio == 1.0f) {
        missions.SetFromAdHocFill(0);
        missions.SetFromEndGameBannerFill(0);
    }
}

void AdHocMissionEndGameBannerView::MissionExpired() {
    // A banner that was drawn keeps its last look; one that never was has nothing to show.
    if (!_controller)
        GetNode()->SetActive(false);
}

void AdHocMissionEndGameBannerView::PlayInAnimation() {
    // Without a clip player or a clip name the banner simply appears with no animation.
    if (auto player = GetNode()->GetComponent<engine::ClipPlayer>(); player && !_gameEndInAnimmation.name.empty())
        player->Play(_gameEndInAnimmation);
}

void AdHocMissionEndGameBannerView::PlayOutAnimation() {
    if (auto player = GetNode()->GetComponent<engine::ClipPlayer>(); player && !_gameEndOutAnimation.name.empty())
        player->Play(_gameEndOutAnimation);
}

void AdHocMissionEndGameBannerView::ClaimButtonClicked() {
    // The mark goes first, because listeners of the event may leave the match at once and the
    // lobby reads the mark on entry.
    if (auto update = Missions().ChallengeModelUpdate)
        update->IsChallengeCompleted = true;
    OnClaimButtonClicked.Raise();
}

bool AdHocMissionEndGameBannerView::IsCompletedShown() const {
    // Also false when the mark is on but one of its parents is inactive.
    return _completed->ActiveInHierarchy();
}

} // namespace zuviva::missions
