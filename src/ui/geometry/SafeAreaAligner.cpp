/*
 * Turns screen measurements into layout shares. The component reads the safe area and its own
 * anchors on creation and writes the adjusted anchors back, while the viewport function stands
 * alone and keeps no state.
 */
#include "ui/geometry/SafeAreaAligner.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"

namespace zuviva {

SafeAreaAligner::Anchors SafeAreaAligner::Align(const engine::Rect& safeArea, float screenWidth, Anchors current) {
    if (screenWidth <= 0)
        return current;
    // On a screen 2000 wide, a safe area from 100 to 1900 gives anchors 0.05 and 0.95.
    return {{safeArea.XMin() / screenWidth, current.min.y}, {safeArea.XMax() / screenWidth, current.max.y}};
}

void SafeAreaAligner::OnCreated() {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!rect)
        return;
    const auto& ui = engine::Service<engine::ui::Ui>();
    const auto anchors =
        Align(ui.SafeArea(), static_cast<float>(ui.ScreenSize().x), {rect->AnchorMin(), rect->AnchorMax()});
    rect->SetAnchors(anchors.min, anchors.max);
}

std::optional<glm::vec4> FixedAspectViewport(glm::vec2 screen) {
    constexpr float target = 16.0f / 9.0f;
    if (screen.x <= 0 || screen.y <= 0)
        return std::nullopt;
    const float aspect = screen.x / screen.y;
    if (aspect > target) {
        const float width = target / aspect;
        return glm::vec4{(1 - width) * 0.5f, 0, width, 1};
    }
    if (aspect < target) {
        // A 4:3 screen has an aspect of 1.333, so the height is 1.333 / 1.778 = 0.75 and the bars
        // take 0.125 each.
        const float height = 1 / (target / aspect);
        return glm::vec4{0, (1 - height) * 0.5f, 1, height};
    }
    return std::nullopt;
}

} // namespace zuviva
