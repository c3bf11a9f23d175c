/*
 * Counts down in whole seconds, redrawing the ring and the number at each one, and calls the end
 * callback when the time is up. Initialize stores the data and shows the full time, StartTimer
 * launches the loop, and StopTimer ends it without the callback. The time-out animation is
 * separate and is played by the caller.
 */
#include "progression/boost/views/EndGameCoinsBoostTimerView.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <string>

namespace zuviva {

void EndGameCoinsBoostTimerView::Describe(engine::ComponentDescription<EndGameCoinsBoostTimerView>& description) {
    using V = EndGameCoinsBoostTimerView;
    description.Required("timerFill", &V::timerFill)
        .Required("secsLeft", &V::secsLeft)
        .Field("explodeAnimation", &V::explodeAnimation)
        .Field("lastChanceColor", &V::lastChanceColor)
        .Field("lastChanceTime", &V::lastChanceTime);
}

void EndGameCoinsBoostTimerView::Initialize(Data data) {
    StopTimer();
    _data = std::move(data);
    // Keeps at least one second, so the loop always shows a value before it ends.
    _data.TotalTime = std::max(_data.TotalTime, 1);
    UpdateTimerView(_data.TotalTime, _data.TotalTime);
    if (explodeAnimation)
        explodeAnimation->SetActive(false);
}

void EndGameCoinsBoostTimerView::StartTimer() {
    if (_running)
        return;
    _running = true;
    std::ignore = Run();
}

void EndGameCoinsBoostTimerView::StopTimer() {
    _running = false;
    // Marks any waiting loop as outdated. If the timer is stopped and restarted within a second,
    // the old loop wakes to find _running true again, but its number, say 0 against 1, makes it
    // quit.
    ++_run;
}

engine::Task<> EndGameCoinsBoostTimerView::Run() {
    const int run = _run;
    const int total = _data.TotalTime;
    // Shows total, ..., 1 and ends a second after 1: the display never reads 0.
    for (int left = total; left > 0; --left) {
        UpdateTimerView(total, left);
        co_await engine::Delay(engine::Seconds(1), DestroyToken());
        if (!_running || run != _run)
            co_return;
    }
    // Cleared before the callback, which may therefore start the timer again. The callback is
    // copied first because it may call Initialize and replace _data while it runs.
    _running = false;
    if (auto end = _data.OnTimerEnd)
        end();
}

void EndGameCoinsBoostTimerView::UpdateTimerView(int maxSec, int secRemain) {
    // With 10 seconds in all and a limit of 5, 6 left is white and 5 left takes the last-chance
    // colour with the ring at 0.5.
    const engine::Color color =
        static_cast<float>(secRemain) <= lastChanceTime ? lastChanceColor : engine::Color{1, 1, 1, 1};
    timerFill->SetFillAmount(maxSec > 0 ? static_cast<float>(secRemain) / static_cast<float>(maxSec) : 0);
    secsLeft->SetText(std::to_string(secRemain));
    secsLeft->SetColor({color.r, color.g, color.b, color.a});
}

engine::Task<> EndGameCoinsBoostTimerView::PlayTimeOutAnimation() {
    if (explodeAnimation) {
        explodeAnimation->SetActive(true);
        co_await engine::Tweens::Scale(explodeAnimation, 1.6F, engine::Seconds(0.4));
        explodeAnimation->SetActive(false);
    }
    // Runs after the explosion has finished, or at once without one, and leaves the timer's node
    // at scale 0.
    co_await engine::Tweens::Scale(GetNode(), 0.0F, engine::Seconds(0.2));
}

} // namespace zuviva
