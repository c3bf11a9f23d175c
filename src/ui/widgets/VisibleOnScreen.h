#pragma once

#include "engine/scene/Component.h"

namespace zuviva {

/// Measures, every frame, which share of its element lies on the screen, and says whether that is enough for the
/// element to count as seen. Works on overlay canvases and, through their cameras, on camera canvases alike.
class VisibleOnScreen : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<VisibleOnScreen>& description);

    /// Active in the hierarchy and on screen by at least `visibilityThreshold`.
    bool IsVisible() const;
    /// The share measured in the last frame, from 0 to 1.
    float VisibilityOnScreen() const { return visibilityOnScreen; }

    /// 1: all of the element must be on screen.
    float visibilityThreshold = 1;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaSeconds) override;

private:
    /// The element's area on screen as it was when the watcher woke; a later resize is not taken into account.
    float rectArea = 0;
    float visibilityOnScreen = 0;
};

} // namespace zuviva
