/*
 * Keeps the node's anchors on the screen's safe area, checking again at each late update and
 * writing only when something differs.
 */
#include "engine/ui/layout/SafeArea.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"

namespace engine::ui {

void SafeArea::OnLateUpdate() {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<RectTransform>().Lock() : nullptr;
    if (!rect)
        return;
    const auto& ui = Service<Ui>();
    const glm::vec2 screen = ui.ScreenSize();
    const Rect area = ui.SafeArea();
    // Anchors are fractions: on a 1000 by 2000 screen, an area from (0, 100) to (1000, 1900) gives
    // (0, 0.05) and (1, 0.95).
    const glm::vec2 min = area.Min() / screen;
    const glm::vec2 max = area.Max() / screen;
    if (rect->AnchorMin() != min || rect->AnchorMax() != max || rect->SizeDelta() != glm::vec2(0) ||
        rect->AnchoredPosition() != glm::vec2(0)) {
        rect->SetAnchors(min, max);
        // With no size delta or offset, the rectangle is exactly the span between its anchors.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}

} // namespace engine::ui
