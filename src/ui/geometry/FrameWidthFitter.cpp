/*
 * Recomputes a frame's width late in each update from its remembered original width and its
 * parent's current width.
 */
#include "ui/geometry/FrameWidthFitter.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace zuviva {

void FrameWidthFitter::Describe(engine::ComponentDescription<FrameWidthFitter>& description) {
    description.Field("margin", &FrameWidthFitter::_margin);
}

float FrameWidthFitter::Fit(float authored, float room, float margin) {
    // A parent without a width yet (before its first layout) leaves the frame as it was made.
    if (!(room > 0))
        return authored;
    // With margin 20, a frame of 800 becomes 660 in a room of 700 and stays 800 in one of 1000.
    // `authored` must not be negative, or clamp's limits cross.
    return std::clamp(room - 2 * margin, 0.0f, authored);
}

void FrameWidthFitter::OnLateUpdate() {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!rect || rect->AnchorMin().x != rect->AnchorMax().x)
        return;
    auto parent = node->Parent().Lock();
    auto room = parent ? parent->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!room)
        return;
    // Taken once, before the first write, so a shrunken frame can widen again.
    if (!_authored)
        _authored = rect->SizeDelta().x;
    const float width = Fit(*_authored, room->Size().x, _margin);
    if (rect->SizeDelta().x != width)
        rect->SetSizeDelta({width, rect->SizeDelta().y});
}

} // namespace zuviva
