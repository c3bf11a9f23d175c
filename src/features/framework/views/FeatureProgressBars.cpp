/*
 * Overrides the hooks of ProgressBar that give the bar's ends and read and write its place along
 * one axis. One bar moves a UI rectangle by its anchored position, the other a scene node by its
 * local position. Neither keeps a copy of the place: it is read from the engine object each time,
 * and when that object is gone a read gives 0 and a write does nothing.
 */
#include "features/framework/views/FeatureProgressBars.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void FeatureProgressBar::Describe(engine::ComponentDescription<FeatureProgressBar>& description) {
    using Self = FeatureProgressBar;
    // The casts are for inherited members: a pointer to one has the base class's type, while the
    // description is for Self.
    description.Required("_progressBar", static_cast<engine::Ref<engine::RectTransform> Self::*>(&Self::_progressBar))
        .Field("_txtField", static_cast<engine::Ref<engine::ui::Text> Self::*>(&Self::_txtField))
        .Field("rightToLeft", static_cast<bool Self::*>(&Self::rightToLeft))
        .Field("reverseProgress", static_cast<bool Self::*>(&Self::reverseProgress))
        .Field("vertical", &Self::vertical)
        .Field("_overrideMaxPos", &Self::_overrideMaxPos)
        .Field("_maxPosValue", &Self::_maxPosValue)
        .Field("_overrideMinPos", &Self::_overrideMinPos)
        .Field("_minPosValue", &Self::_minPosValue);
}

// A fixed end wins; otherwise the bar is empty one whole length away from zero. With a direction
// of -1 and a width of 200 that is -200, and the full end, unless overridden, is 0.
float FeatureProgressBar::EmptyPosition() const {
    if (_overrideMinPos)
        return _minPosValue;
    auto rect = _progressBar.Lock();
    if (!rect)
        return 0;
    return GetDirection() * (vertical ? rect->Size().y : rect->Size().x);
}

float FeatureProgressBar::ReadPosition() const {
    auto rect = _progressBar.Lock();
    if (!rect)
        return 0;
    return vertical ? rect->AnchoredPosition().y : rect->AnchoredPosition().x;
}

void FeatureProgressBar::WritePosition(float position) {
    auto rect = _progressBar.Lock();
    if (!rect)
        return;
    // Both coordinates are read first so that the other axis keeps its value.
    glm::vec2 at = rect->AnchoredPosition();
    (vertical ? at.y : at.x) = position;
    rect->SetAnchoredPosition(at);
}

void FeatureProgressBar::OnOutOfRange(float value) const {
    engine::LogError("progress value is out of bounds 0 - 1 :{}", value);
}

void SpriteProgressBar::Describe(engine::ComponentDescription<SpriteProgressBar>& description) {
    using Self = SpriteProgressBar;
    // The content name _progressBar fills _sprite here, not the inherited field of that name.
    description.Required("_progressBar", &Self::_sprite)
        .Field("_minPosValue", &Self::_minPosValue)
        .Field("_maxPosValue", &Self::_maxPosValue)
        .Field("_vertical", &Self::_vertical)
        .Field("_reverseProgress", static_cast<bool Self::*>(&Self::reverseProgress));
}

float SpriteProgressBar::ReadPosition() const {
    auto node = _sprite.Lock();
    if (!node)
        return 0;
    return _vertical ? node->LocalPosition().y : node->LocalPosition().x;
}

void SpriteProgressBar::WritePosition(float position) {
    auto node = _sprite.Lock();
    if (!node)
        return;
    glm::vec3 at = node->LocalPosition();
    (_vertical ? at.y : at.x) = position;
    node->SetLocalPosition(at);
    // A picture placed on a canvas keeps the place through the next layout.
    if (auto rect = node->GetComponent<engine::RectTransform>().Lock())
        rect->AdoptPosition();
}

} // namespace zuviva
