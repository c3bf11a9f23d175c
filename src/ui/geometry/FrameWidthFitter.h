#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace zuviva {

/// Keeps a frame no wider than its parent allows: where there is room it keeps the width it was made with, and on a
/// narrower parent (a 4:3 screen) it takes the parent's width less `margin` on each side. Its anchored children
/// follow its edges. Only the width is its own; the frame's scale stays free for entries and exits.
class FrameWidthFitter : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FrameWidthFitter>& description);

    /// The width for a frame made `authored` wide inside a parent `room` wide.
    static float Fit(float authored, float room, float margin);

protected:
    void OnStart() override { OnLateUpdate(); }
    void OnLateUpdate() override;

private:
    float _margin = 20;
    std::optional<float> _authored;
};

} // namespace zuviva
