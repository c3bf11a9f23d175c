/*
 * Shows the start-up's progress as a percentage and a sliding bar while tips take turns below.
 * Progress arrives in two ways, as a ratio that sets the percentage and as single steps that each
 * add one, and both end in ShowPercent, which keeps text and bar together. The tips run in a task
 * of their own, started on creation and tied to the view's lifetime.
 */
#include "core/views/LoadingScreenView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void LoadingScreenView::Describe(engine::ComponentDescription<LoadingScreenView>& description) {
    description.Required("_progressBar", &LoadingScreenView::_progressBar)
        .Required("_status", &LoadingScreenView::_status)
        .Required("_preloaderText", &LoadingScreenView::_preloaderText);
}

void LoadingScreenView::OnCreated() {
    _statusPercent = 0;
    ShowPercent();
    if (_preloaderText)
        _preloaderText->SetText(_preloaderTexts.front());
    std::ignore = RotateTips();
}

void LoadingScreenView::OnDestroyed() {
    // The view root may already be a new one after a restart; it only forgets this very view.
    if (Bg::V().Splash.Lock().get() == this)
        Bg::V().Splash = {};
}

const std::string& LoadingScreenView::CurrentTip() const {
    return _preloaderTexts[_tip];
}

// A full ratio reaches 93, which leaves the last seven percent to UpdateStatusPercent. A ratio of
// 0.5 gives 46.5 and shows 46.
void LoadingScreenView::UpdatePreloadPercent(float ratio) {
    // Halves go to the even neighbour.
    _statusPercent = static_cast<int>(std::nearbyint(static_cast<double>(ratio) * 93.0));
    ShowPercent();
}

// Seven steps after 93 show 100%. An eighth is still counted and reported as 101, but the screen
// stays at 100%.
void LoadingScreenView::UpdateStatusPercent(std::string_view text) {
    ++_statusPercent;
    Bg::Report(fmt::format("Loading screen at {}%: {}", _statusPercent, text));
    if (_statusPercent <= 100)
        ShowPercent();
}

void LoadingScreenView::ShowPercent() {
    if (_status)
        _status->SetText(fmt::format("{}%", _statusPercent));
    UpdateProgressBar();
}

void LoadingScreenView::UpdateProgressBar() {
    auto bar = _progressBar.Lock();
    if (!bar)
        return;
    auto rect = bar->GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const float width = rect->Size().x;
    const float share = std::clamp(static_cast<float>(_statusPercent) * 0.01f, 0.0f, 1.0f);
    // The bar slides in from the left instead of being resized: 400 wide, it sits at -400 for 0%,
    // at -300 for 25% and at 0 when full.
    rect->SetAnchoredPosition({-width + width * share, rect->AnchoredPosition().y});
}

engine::Task<> LoadingScreenView::RotateTips() {
    auto token = DestroyToken();
    // A tip every 4 s of real time, however long its fades take.
    auto due = engine::Time::Realtime();
    for (;;) {
        // The due time advances by a fixed step, so the 0.4 s of fading comes out of the next wait
        // instead of adding to it. After a long stall the wait is clamped to zero.
        due += engine::Seconds(TIP_SECONDS);
        co_await engine::DelayRealtime(std::max(due - engine::Time::Realtime(), engine::Seconds(0)), token);
        auto text = _preloaderText.Lock();
        if (!text)
            co_return;
        co_await engine::Tweens::Fade(text, 0, engine::Seconds(0.1)).AsTask();
        // The text is swapped while it is faded out, and the index wraps from the last tip to the
        // first.
        _tip = (_tip + 1) % _preloaderTexts.size();
        text->SetText(_preloaderTexts[_tip]);
        co_await engine::Tweens::Fade(text, 1, engine::Seconds(0.3)).AsTask();
    }
}

} // namespace zuviva
