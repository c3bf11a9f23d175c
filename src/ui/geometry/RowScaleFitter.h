#pragma once

#include "engine/scene/Component.h"

namespace zuviva {

/// Shrinks a row of views as one, about its pivot, so that everything it draws fits its parent less `margin` on each
/// side: where there is room it keeps its scale of 1, and on a narrower parent (a 4:3 screen, or a row that has grown
/// a column) it takes the scale that fits. What it draws counts as far as its furthest graphic from the pivot on
/// either side, badges that jut out of their cards included, so that the row stays centred.
class RowScaleFitter : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<RowScaleFitter>& description);

    /// The scale for a row that reaches `halfWidth` from its pivot on its wider side, inside a parent `room` wide.
    static float Fit(float halfWidth, float room, float margin);

    /// How far the row's active graphics reach from its pivot on its wider side, in the row's own units.
    float HalfWidth() const;

protected:
    void OnStart() override { OnLateUpdate(); }
    void OnLateUpdate() override;

private:
    float _margin = 0;
    /// Measures only the children's own rectangles, for a frame whose overlays reach past it on purpose.
    bool _childRects = false;
};

} // namespace zuviva
