/*
 * Shows progress by shifting a full-width fill sideways rather than resizing it. UpdateWithAnim
 * only records a target and a start; OnUpdate then works out the position from the wall clock, and
 * UpdateImmediate sets value and target together.
 */
#include "ui/widgets/DynamicLoader.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace zuviva {

void DynamicLoader::Describe(engine::ComponentDescription<DynamicLoader>& description) {
    description.Required("fill", &DynamicLoader::_fill);
}

void DynamicLoader::OnCreated() {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    _width = rect ? rect->Size().x : 0;
    if (auto fill = _fill.Lock(); fill)
        if (auto fillRect = fill->GetComponent<engine::RectTransform>().Lock()) {
            // The fill is stretched to the bar's own size, so an offset of 0 covers it fully; in a
            // bar 200 wide, 0.25 puts it at -150.
            fillRect->SetAnchors({0, 0}, {1, 1});
            fillRect->SetPivot({0.5f, 0.5f});
            fillRect->SetSizeDelta({0, 0});
        }
    Place(_current);
}

void DynamicLoader::Place(float value) {
    auto fill = _fill.Lock();
    if (!fill)
        return;
    if (auto rect = fill->GetComponent<engine::RectTransform>().Lock())
        rect->SetAnchoredPosition({FillX(_width, value), 0});
}

void DynamicLoader::UpdateImmediate(float value) {
    _current = _future = value;
    _slide.reset();
    Place(value);
}

void DynamicLoader::UpdateWithAnim(float value, std::function<void()> onComplete) {
    if (value <= _future)
        return;
    _future = value;
    // A new target in mid-slide starts from where the fill stands now, so it does not jump.
    _slide = Slide{_current, engine::Time::Realtime().count(), std::move(onComplete)};
}

void DynamicLoader::OnUpdate(float) {
    if (!_slide)
        return;
    const double elapsed = engine::Time::Realtime().count() - _slide->startedAt;
    // Going from 0.2 to 0.6, a quarter of a second gives 0.2 + 0.4 * 0.5 = 0.4. The minimum stops
    // a late frame from overshooting.
    _current =
        std::min(_future, _slide->from + (_future - _slide->from) * static_cast<float>(elapsed / UPDATE_SECONDS));
    Place(_current);
    if (_current >= _future) {
        // The slide is cleared before the callback runs, so the callback can start another one
        // that survives.
        auto done = std::move(_slide->onComplete);
        _slide.reset();
        if (done)
            done();
    }
}

} // namespace zuviva
