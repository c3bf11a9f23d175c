/*
 * Drives the countdown of a turn as one chain of coroutines on a single cancellation token.
 * SetTurnTime drops the chain before it and enters the new one at the ring or, when the normal
 * time is already over, at the global count. The ring's loop hands on to the global count, which
 * ends in TimesUp. Both loops measure from the clock on each pass instead of adding up waits, so a
 * late frame costs no accuracy. CloseTimer and SetTurnTime may overlap, and _generation decides
 * which of them wins.
 */
#include "zuviva/screen/hud/players/TurnTimersView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/screen/hud/HudEffects.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

void TurnTimersView::Describe(engine::ComponentDescription<TurnTimersView>& description) {
    description.Required("_timeLeftImage", &TurnTimersView::_timeLeftImage)
        .Required("_globalTimeLeftText", &TurnTimersView::_globalTimeLeftText)
        .Field("_animationTimerOut", &TurnTimersView::_animationTimerOut)
        .Field("_animationTimerGlobalIn", &TurnTimersView::_animationTimerGlobalIn)
        .Field("_animationTimerGlobalIdle", &TurnTimersView::_animationTimerGlobalIdle);
}

void TurnTimersView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

void TurnTimersView::OnDestroyed() {
    StopLoops();
}

// Read anew on each pass of the loops, so a correction of the clock moves a running count at once.
TurnTime::TimePoint TurnTimersView::Now() const {
    return _clock ? _clock() : engine::Time::Utc();
}

// Dropping the source after its cancel makes a second call do nothing.
void TurnTimersView::StopLoops() {
    if (_loops)
        _loops->Cancel();
    _loops.reset();
}

void TurnTimersView::SetTurnTime(TurnTime turnTime) {
    StopLoops();
    ++_generation;
    _turnTime = turnTime;
    GetNode()->SetActive(true);
    _loops = std::make_shared<engine::CancellationSource>();
    // Either a new start or close, or the end of the component, stops the loops.
    auto token = engine::CancellationToken::Linked({_loops->Token(), DestroyToken()});
    if (_turnTime.IsNormalTurnTimeLeft(Now())) {
        if (_animation)
            _animation->Stop();
        if (_timeLeftImage)
            _timeLeftImage->SetFillAmount(1);
        (void)TurnTimeCounter(token);
    } else {
        // The in clip is put at its end, not played, and the start sound is left out: that change
        // belongs to a ring that has just run dry.
        HudClips::JumpToEnd(_animation, _animationTimerGlobalIn);
        (void)GlobalTimeCounter(token);
    }
}

engine::Task<> TurnTimersView::TurnTimeCounter(engine::CancellationToken token) {
    const double total = std::chrono::duration<double>(_turnTime.NormalTurnEnd - _turnTime.NormalTurnStart).count();
    double passed = 0;
    do {
        passed = std::chrono::duration<double>(Now() - _turnTime.NormalTurnStart).count();
        // With a total of 20 s and 5 s passed, 1 - 5 / 20 leaves the ring at 0.75; at 22 s the
        // result is -0.1 and the clamp gives 0. A turn without normal time takes 0 here and avoids
        // a division by zero.
        const double left = total > 0 ? 1 - passed / total : 0;
        _timeLeftImage->SetFillAmount(static_cast<float>(std::clamp(left, 0.0, 1.0)));
        // Tested after the ring is set, so that it is drawn empty before the loop ends.
        if (passed >= total)
            break;
        co_await engine::NextFrame(token);
    } while (true);
    HudEffects::Current().PlaySound(HudSound::Global_Timer_Start);
    if (_animation && !_animationTimerGlobalIn.name.empty())
        _animation->Play(_animationTimerGlobalIn);
    co_await GlobalTimeCounter(token);
}

engine::Task<> TurnTimersView::GlobalTimeCounter(engine::CancellationToken token) {
    if (_turnTime.RemainingGlobalSeconds(Now()) <= 0) {
        TimesUp();
        co_return;
    }
    if (_animation && !_animationTimerGlobalIdle.name.empty())
        _animation->Queue(_animationTimerGlobalIdle.name);
    // Ticks fall on whole seconds from the first one: chained one-second waits each overrun by part of a frame, and
    // over a long reserve the drift would skip a second, the warning's among them.
    const auto firstTick = Now();
    long shown = -1;
    while (true) {
        // A stall or a pause can carry the clock past the end; the counter never shows less than nothing left.
        const long secondsLeft = std::max(0L, static_cast<long>(std::trunc(_turnTime.RemainingGlobalSeconds(Now()))));
        _globalTimeLeftText->SetText(std::to_string(secondsLeft));
        // The shown value keeps the warning to one play when two passes in a row both read 10. A
        // count that starts below 10 gives no warning.
        if (secondsLeft == 10 && shown != 10)
            HudEffects::Current().PlaySound(HudSound::Global_Timer_10_Sec);
        shown = secondsLeft;
        // Woken 2.03 s after the first tick, the loop waits 2 + 1 - 2.03 = 0.97 s and lands on 3
        // again. The tolerance makes a wake just short of a second count as that second, not as a
        // reason for another tiny wait.
        const double elapsed = std::chrono::duration<double>(Now() - firstTick).count() + engine::TimeTolerance.count();
        co_await engine::DelayRealtime(engine::Seconds(std::floor(elapsed) + 1 - elapsed), token);
        // Tested after the wait, so a shown 0 stays up until the next tick before time is up.
        if (secondsLeft < 1)
            break;
    }
    TimesUp();
}

// Leaves the timer visible; hiding it is up to CloseTimer.
void TurnTimersView::TimesUp() {
    HudEffects::Current().PlaySound(HudSound::Global_Timer_End);
    OnTimeUp.Raise();
}

engine::Task<> TurnTimersView::CloseTimer(bool shouldAnimate) {
    if (!GetNode()->ActiveInHierarchy())
        co_return;
    const int generation = _generation;
    if (shouldAnimate)
        co_await HudClips::Play(_animation, _animationTimerOut);
    // A turn that started meanwhile owns the timer now.
    if (generation != _generation)
        co_return;
    // The loops run on while the out clip plays, so the count can still change, or end, until this
    // point.
    StopLoops();
    GetNode()->SetActive(false);
}

} // namespace zuviva
