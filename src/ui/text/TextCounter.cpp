/*
 * Animates a number on a text and delays timer texts to the late update, with one component per
 * text node holding at most one running count and one waiting timer text. The static calls find or
 * add that component and store the work in it; the frame callbacks then write to the engine text.
 * Disabling the component drops both.
 */
#include "ui/text/TextCounter.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ui/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

engine::Ref<TextCounter> TextCounter::On(engine::ui::Text& target) {
    auto node = target.GetNode().Lock();
    if (!node)
        return {};
    // Reusing the component is what makes a second count replace the first instead of both writing
    // to the same text.
    if (auto counter = node->GetComponent<TextCounter>())
        return counter;
    return node->AddComponent<TextCounter>();
}

std::int64_t TextCounter::ValueAt(std::int64_t from, std::int64_t to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Rounds down in both directions: a quarter of the way, 10 to 20 shows 12 (from 12.5) and 20
    // to 10 shows 17 (from 17.5).
    return static_cast<std::int64_t>(std::floor(static_cast<float>(from) + static_cast<float>(to - from) * t));
}

engine::Promise<> TextCounter::CountNumbers(engine::ui::Text& target, std::int64_t from, std::int64_t to,
                                            float duration, std::string left, std::string right,
                                            CurrencyFormat format) {
    auto done = std::make_shared<engine::TaskCompletionSource<>>();
    engine::Promise<> promise(done->GetTask());
    auto counter = On(target).Lock();
    if (!counter)
        return promise;
    // The minimum also keeps the divisor in `OnUpdate` above zero: a duration of 0 becomes 0.2
    // seconds, so a frame of 0.05 seconds advances `t` by 0.25. Assigning here drops the source of
    // a count still running.
    counter->_count =
        Count{from, to, std::max(MIN_DURATION, duration), std::move(left), std::move(right), format, 0, done};
    counter->Show(*counter->_count, ValueAt(from, to, 0));
    return promise;
}

engine::Promise<> TextCounter::CountNumbers(TextField& target, std::int64_t from, std::int64_t to, float duration,
                                            std::string left, std::string right, CurrencyFormat format) {
    return CountNumbers(target.Impl(), from, to, duration, std::move(left), std::move(right), format);
}

void TextCounter::SetTimerText(engine::ui::Text& target, int remainingCount, Dates::TimerTextMode mode,
                               std::string prefix) {
    auto node = target.GetNode().Lock();
    if (!node || !node->ActiveInHierarchy())
        return;
    const int index = static_cast<int>(mode);
    if (index < 0 || index > 5)
        return;
    // Converted now but written in `OnLateUpdate`, so of several calls before that only the last
    // one shows.
    if (auto counter = On(target).Lock())
        counter->_pendingTimerText = prefix + Dates::Convert(mode, static_cast<float>(remainingCount));
}

void TextCounter::Show(const Count& count, std::int64_t value) {
    auto node = GetNode().Lock();
    if (auto text = node ? node->GetComponent<engine::ui::Text>().Lock() : nullptr)
        text->SetText(count.left + Currency::Format(static_cast<double>(value), "", count.format) + count.right);
}

void TextCounter::OnUpdate(float deltaSeconds) {
    if (!_count)
        return;
    _count->t += deltaSeconds / _count->duration;
    if (_count->t >= 1) {
        // The count is moved out and cleared before the promise resolves, so that a follow-up
        // count started from there is not wiped by this one's end.
        auto finished = std::move(*_count);
        _count.reset();
        // Writes `to` itself, because `ValueAt` computes in float, which cannot hold every whole
        // number above 16777216.
        Show(finished, finished.to);
        finished.done->SetResult();
        return;
    }
    Show(*_count, ValueAt(_count->from, _count->to, _count->t));
}

void TextCounter::OnLateUpdate() {
    if (!_pendingTimerText)
        return;
    auto node = GetNode().Lock();
    if (auto text = node ? node->GetComponent<engine::ui::Text>().Lock() : nullptr)
        text->SetText(std::move(*_pendingTimerText));
    // Cleared even when no text was found, so an old timer text is not written later.
    _pendingTimerText.reset();
}

void TextCounter::OnDisabled() {
    // A count that ends with its text leaves its promise pending, as a superseded one does.
    _count.reset();
    _pendingTimerText.reset();
}

} // namespace zuviva
