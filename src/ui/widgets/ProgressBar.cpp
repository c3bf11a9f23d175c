/*
 * Turns a share into a sideways position of the picture and moves it there, at once or by a tween.
 * Both ways go through CalculateDest, and the virtual position methods let a subclass change the
 * ends or the thing that moves. Tweens are tied to the bar itself, so Stop can end them, and each
 * new value stops the running slide first.
 */
#include "ui/widgets/ProgressBar.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

namespace zuviva {

void ProgressBar::Describe(engine::ComponentDescription<ProgressBar>& description) {
    description.Required("_progressBar", &ProgressBar::_progressBar)
        .Field("_txtField", &ProgressBar::_txtField)
        .Field("rightToLeft", &ProgressBar::rightToLeft)
        .Field("reverseProgress", &ProgressBar::reverseProgress);
}

// For a bar 200 wide that comes in from the left, empty is -200 and full is 0, so 0.25 gives -200
// + 200 * 0.25 = -150. With reverseProgress the share becomes 0.75 and the place -50. OnOutOfRange
// gets the raw value, before clamping.
float ProgressBar::CalculateDest(float value) const {
    if (value < 0 || value > 1)
        OnOutOfRange(value);
    value = std::clamp(value, 0.0F, 1.0F);
    if (reverseProgress)
        value = 1 - value;
    const float empty = EmptyPosition();
    return empty + (FullPosition() - empty) * value;
}

float ProgressBar::EmptyPosition() const {
    auto rect = _progressBar.Lock();
    return rect ? GetDirection() * rect->Size().x : 0;
}

float ProgressBar::ReadPosition() const {
    auto rect = _progressBar.Lock();
    return rect ? rect->AnchoredPosition().x : 0;
}

void ProgressBar::WritePosition(float position) {
    if (auto rect = _progressBar.Lock())
        rect->SetAnchoredPosition({position, rect->AnchoredPosition().y});
}

float ProgressBar::Position() const {
    return ReadPosition();
}

void ProgressBar::SetValue(float value) {
    // A slide left running would overwrite the new position.
    Stop();
    WritePosition(CalculateDest(value));
}

void ProgressBar::Stop() {
    engine::Tweens::Kill(*this);
}

void ProgressBar::SetValueAnimated(float value, float duration, std::optional<float> from,
                                   std::function<void()> onComplete) {
    (void)Slide(value, duration, from, std::move(onComplete));
}

engine::Task<> ProgressBar::SetValuePromise(float value, float duration, std::optional<float> from) {
    return Slide(value, duration, from, {});
}

engine::Task<> ProgressBar::Slide(float value, float duration, std::optional<float> from,
                                  std::function<void()> onComplete) {
    Stop();
    // The jump comes before the tween is made, since the slide starts from the position it reads.
    // The destination is computed once here, so a later change of width or direction does not move
    // it.
    if (from)
        WritePosition(CalculateDest(*from));
    engine::Tween slide = engine::Tweens::To(
        *this, [this] { return ReadPosition(); }, [this](float position) { WritePosition(position); },
        CalculateDest(value), engine::Seconds(duration));
    if (onComplete)
        slide.OnComplete(std::move(onComplete));
    co_await slide;
}

void ProgressBar::SetText(std::string text) {
    auto field = _txtField.Lock();
    if (!field) {
        engine::LogError("ProgressBar --> SetText --> _txtField is null");
        return;
    }
    field->SetText(std::move(text));
}

} // namespace zuviva
