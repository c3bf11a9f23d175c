/*
 * Recomputes a frame's position and size late in each update from the pair it first had, so a new
 * offset or parent width takes effect without adding up.
 */
#include "ui/geometry/NarrowScreenPlacement.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace zuviva {

void NarrowScreenPlacement::Describe(engine::ComponentDescription<NarrowScreenPlacement>& description) {
    description.Field("narrowerThan", &NarrowScreenPlacement::_narrowerThan)
        .Field("offset", &NarrowScreenPlacement::_offset)
        .Field("grow", &NarrowScreenPlacement::_grow);
}

// The limit itself counts as wide. With a limit of 1200, offset -30, 0 and grow -40, 0, a frame at
// 100, 0 sized 400 by 300 goes to 70, 0 sized 360 by 300 in a room of 1000.
NarrowScreenPlacement::Placement NarrowScreenPlacement::Place(Placement authored, float room) const {
    // A parent without a width yet (before its first layout) leaves the frame as it was made.
    if (!(room > 0) || room >= _narrowerThan)
        return authored;
    return {authored.position + _offset, authored.size + _grow};
}

void NarrowScreenPlacement::OnLateUpdate() {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    auto parent = node ? node->Parent().Lock() : nullptr;
    auto room = parent ? parent->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!rect || !room)
        return;
    // Must be read before the first write below, or the offset would become part of the original.
    if (!_authored)
        _authored = Placement{rect->AnchoredPosition(), rect->SizeDelta()};
    const Placement placed = Place(*_authored, room->Size().x);
    if (rect->AnchoredPosition() != placed.position)
        rect->SetAnchoredPosition(placed.position);
    if (rect->SizeDelta() != placed.size)
        rect->SetSizeDelta(placed.size);
}

} // namespace zuviva
