/*
 * Remembers whether the pointer is over the object, so that the default arrow returns on exit or
 * when the component is disabled in mid-hover.
 */
#include "ui/views/pointer/HandCursorView.h"

#include "engine/scene/Node.h"
#include "ui/views/pointer/PointerCursor.h"

namespace zuviva {

void HandCursorView::OnCreated() {
    Destroy();
}

void HandCursorView::OnDisabled() {
    // Without a hover the picture may be someone else's choice, so it is left alone.
    if (_isHovered)
        SetCursor(false);
}

void HandCursorView::OnPointerEnter(engine::ui::PointerData&) {
    if (!GetNode()->ActiveInHierarchy())
        return;
    _isHovered = true;
    SetCursor(true);
}

void HandCursorView::OnPointerExit(engine::ui::PointerData&) {
    SetCursor(false);
    _isHovered = false;
}

void HandCursorView::SetCursor(bool value) {
    if (value)
        PointerCursor::Set(DEFAULT_CURSOR_TEXTURE_RESOURCE_PATH, _textureOffset);
    else
        PointerCursor::SetDefault();
}

} // namespace zuviva
