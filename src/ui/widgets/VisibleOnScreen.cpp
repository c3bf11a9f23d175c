/*
 * Compares the part of an element inside the screen with the area it had at creation. OnCreated
 * fixes that area, OnUpdate refreshes the share from the current rectangle, and IsVisible tests
 * the stored share against the threshold without measuring again.
 */
#include "ui/widgets/VisibleOnScreen.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>

namespace zuviva {

void VisibleOnScreen::Describe(engine::ComponentDescription<VisibleOnScreen>& description) {
    description.Field("visibilityThreshold", &VisibleOnScreen::visibilityThreshold);
}

void VisibleOnScreen::OnCreated() {
    if (auto rect = GetNode()->GetComponent<engine::RectTransform>()) {
        const engine::Rect screen = RectTransformExtensions::GetScreenRect(*rect.Lock());
        // Without a RectTransform the area stays 0, and IsVisible then answers false.
        rectArea = screen.width * screen.height;
    }
}

void VisibleOnScreen::OnUpdate(float) {
    auto rect = GetNode()->GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const engine::Rect screen = RectTransformExtensions::GetScreenRect(*rect.Lock());
    const glm::vec2 size = engine::Service<engine::ui::Ui>().ScreenSize();
    const float left = std::max(screen.x, 0.0F);
    const float bottom = std::max(screen.y, 0.0F);
    const float right = std::min(screen.x + screen.width, size.x);
    const float top = std::min(screen.y + screen.height, size.y);
    // Each side is clamped by itself, because an element off the screen both ways would otherwise
    // multiply two negatives into a positive area. A 100 by 100 element with x at -25 keeps 75 *
    // 100, a share of 0.75.
    const float seen = std::max(right - left, 0.0F) * std::max(top - bottom, 0.0F);
    visibilityOnScreen = rectArea > 0 ? seen / rectArea : 0;
}

bool VisibleOnScreen::IsVisible() const {
    auto node = GetNode();
    // An element of no area is never seen, whatever the threshold.
    return node && node->ActiveInHierarchy() && rectArea > 0 && visibilityOnScreen >= visibilityThreshold;
}

} // namespace zuviva
