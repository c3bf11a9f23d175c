#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

namespace zuviva {

/// Keeps a UI element clear of the notches and rounded corners at the sides of the screen. It takes the safe area
/// once, when it wakes; only the horizontal anchors follow it, so the top and bottom of the layout stay put.
class SafeAreaAligner : public engine::Component {
public:
    struct Anchors {
        glm::vec2 min;
        glm::vec2 max;
    };
    /// The anchors that bring the element's sides to the safe area's, keeping the vertical ones.
    static Anchors Align(const engine::Rect& safeArea, float screenWidth, Anchors current);

protected:
    void OnCreated() override;
};

/// The viewport (x, y, width, height as shares of the screen) that shows a 16:9 picture whole, with bars on the
/// longer sides; none for a screen that is 16:9 already.
std::optional<glm::vec4> FixedAspectViewport(glm::vec2 screen);

} // namespace zuviva
