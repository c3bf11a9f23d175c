/*
 * Fills the daily mission's widget each time it is enabled and runs two cancellable routines: a
 * countdown that hides the widget when the mission's time runs out, and a tooltip that closes
 * itself. Each routine has its own cancellation source, and restarting one cancels the old source
 * and takes a fresh one. Disabling the widget cancels both. The end-of-game state is read from the
 * unclaimed counter's node, so showing that counter also makes ButtonOnClick do nothing.
 */
#include "features/missions/views/banners/DailyMissionInGameView.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/shared/MissionViewRoutines.h"

#include <fmt/format.h>

namespace zuviva::missions {

// The parts bound with Field may be missing from a template, so the code below tests them for
// null; the Required ones are used without a test.
void DailyMissionInGameView::Describe(engine::ComponentDescription<DailyMissionInGameView>& description) {
    description.Required("timerText", &DailyMissionInGameView::_timerText)
        .Required("tooltipContainer", &DailyMissionInGameView::_tooltipContainer)
        .Required("progressBarFill", &DailyMissionInGameView::_progressBarFill)
        .Required("progressBarText", &DailyMissionInGameView::_progressBarText)
        .Required("titleText", &DailyMissionInGameView::_titleText)
        .Field("descriptionText", &DailyMissionInGameView::_descriptionText)
        .Field("unclaimedCounterContainer", &DailyMissionInGameView::_unclaimedCounterContainer)
        .Field("unclaimedCounterText", &DailyMissionInGameView::_unclaimedCounterText)
        .Action("ButtonOnClick", &DailyMissionInGameView::ButtonOnClick)
        .Action("TooltipButtonClick", &DailyMissionInGameView::TooltipButtonClick)
        .Action("CloseIfOpen", &DailyMissionInGameView::CloseIfOpen)
        .Action("ShowUnclaimedCounter", &DailyMissionInGameView::ShowUnclaimedCounter)
        .Action("HideUnclaimedCounter", &DailyMissionInGameView::HideUnclaimedCounter)
        .Action("MoveToEndGamePosition", &DailyMissionInGameView::MoveToEndGamePosition)
        .Action("ResetPosition", &DailyMissionInGameView::ResetPosition);
}

// Without a daily mission or an active challenge it returns early, leaving the texts as they were
// and starting neither routine.
void DailyMissionInGameView::OnEnabled() {
    _animator = GetNode()->GetComponent<engine::Animator>();
    const auto& daily = Store().DailyMissions;
    _mission = daily.empty() ? nullptr : daily.front();
    if (!_mission)
        return;
    _challenge = _mission->GetActiveChallenge();
    if (!_challenge)
        return;
    const auto title = Missions().GetTitleFromChallenge(*_challenge);
    _titleText->SetText(title);
    if (_descriptionText)
        _descriptionText->SetText(title);
    SetFillAndText(_challenge->Progress, _challenge->FirstThreshold().value_or(0));
    // The cast drops the fraction of a second: 90.9 seconds left start the countdown at 90.
    _countdownTime = std::chrono::duration_cast<std::chrono::seconds>(
        _mission->TimeLeft(std::chrono::time_point_cast<std::chrono::milliseconds>(engine::Time::Utc())));
    _countdown.Cancel();
    _countdown = engine::CancellationSource();
    std::ignore = RunCountdown(_countdown.Token());
    ShowAndHideTooltip();
}

void DailyMissionInGameView::OnDisabled() {
    _countdown.Cancel();
    StopTooltipRoutine();
}

void DailyMissionInGameView::SetFillAndText(int progress, int threshold) {
    // A goal of a single step hides the count and leaves just the bar. A challenge without
    // thresholds arrives from OnEnabled as 0 and keeps the count.
    if (threshold == 1)
        _progressBarText->GetNode()->SetActive(false);
    std::ignore = Missions().FillAnimationCoroutine(_mission, _challenge, _progressBarFill, _progressBarText, progress,
                                                    threshold);
}

engine::Task<> DailyMissionInGameView::RunCountdown(engine::CancellationToken token) {
    while (!token.IsCanceled()) {
        UpdateCountdown();
        // UpdateCountdown can reach zero and cancel this very token, so both are tested again
        // before another second is waited for.
        if (token.IsCanceled() || _countdownTime <= std::chrono::seconds{0})
            co_return;
        co_await engine::DelayRealtime(engine::Seconds{1}, token);
    }
}

// The text shows the value before the subtraction: 3661 seconds read 01:01:01 and leave 3660. At 1
// it writes 00:00:01, drops to 0 and hides the widget in the same call.
void DailyMissionInGameView::UpdateCountdown() {
    const auto total = _countdownTime.count();
    const auto hours = (total / 3600) % 24;
    _timerText->SetText(fmt::format("{:02}:{:02}:{:02}", hours < 0 ? 0 : hours, total < 0 ? 0 : (total / 60) % 60,
                                    total < 0 ? 0 : total % 60));
    _countdownTime -= std::chrono::seconds{1};
    if (_countdownTime <= std::chrono::seconds{0})
        StopCountdown();
}

void DailyMissionInGameView::StopCountdown() {
    _countdown.Cancel();
    GetNode()->SetActive(false);
}

bool DailyMissionInGameView::IsTooltipOpen() const {
    return _tooltipContainer->ActiveInHierarchy();
}

bool DailyMissionInGameView::IsInEndGame() const {
    return _unclaimedCounterContainer && _unclaimedCounterContainer->ActiveInHierarchy();
}

void DailyMissionInGameView::ShowAndHideTooltip() {
    // An ended mission may already have hidden the widget from within OnEnabled, and then no
    // tooltip is started.
    if (!GetNode()->ActiveInHierarchy())
        return;
    // Drops a hide still pending from an earlier call: shown at 0 s and again at 3 s, the tooltip
    // closes at 8 s, not at 5.
    StopTooltipRoutine();
    std::ignore = ShowAndHideTooltipRoutine(_tooltip.Token());
}

engine::Task<> DailyMissionInGameView::ShowAndHideTooltipRoutine(engine::CancellationToken token) {
    ShowTooltip();
    co_await engine::DelayRealtime(engine::Seconds{static_cast<double>(TOOLTIP_TIME.count())}, token);
    HideTooltip();
}

void DailyMissionInGameView::StopTooltipRoutine() {
    _tooltip.Cancel();
    _tooltip = engine::CancellationSource();
}

void DailyMissionInGameView::ShowTooltip() {
    _tooltipContainer->SetActive(true);
    if (_animator) {
        // Clears the opposite trigger first, so that one still pending cannot play after this one.
        _animator->ResetTrigger("Anim_Out");
        _animator->SetTrigger("Anim_In");
    }
}

void DailyMissionInGameView::HideTooltip() {
    if (_animator) {
        _animator->ResetTrigger("Anim_In");
        _animator->SetTrigger("Anim_Out");
    }
    _tooltipContainer->SetActive(false);
}

void DailyMissionInGameView::ButtonOnClick() {
    if (IsInEndGame())
        return;
    StopTooltipRoutine();
    if (IsTooltipOpen())
        HideTooltip();
    else
        ShowAndHideTooltip();
}

void DailyMissionInGameView::TooltipButtonClick() {
    StopTooltipRoutine();
    HideTooltip();
}

void DailyMissionInGameView::ShowUnclaimedCounter() {
    const auto completed = Store().DailyMissionChallengesCompleted().size();
    // With nothing to claim the counter is hidden, which also ends the state that IsInEndGame
    // reports.
    if (completed < 1 || !_unclaimedCounterContainer) {
        HideUnclaimedCounter();
        return;
    }
    _unclaimedCounterContainer->SetActive(true);
    if (_unclaimedCounterText)
        _unclaimedCounterText->SetText(std::to_string(completed));
}

void DailyMissionInGameView::HideUnclaimedCounter() {
    if (_unclaimedCounterContainer)
        _unclaimedCounterContainer->SetActive(false);
}

// Sets a fixed local position, so repeated calls do not add up. ResetPosition goes to the parent's
// origin, whatever position the template had set.
void DailyMissionInGameView::MoveToEndGamePosition() {
    GetNode()->SetLocalPosition({0, -150, 0});
}

void DailyMissionInGameView::ResetPosition() {
    GetNode()->SetLocalPosition({0, 0, 0});
}

} // namespace zuviva::missions
