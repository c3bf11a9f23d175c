#pragma once

#include "engine/anim/AnimTargets.h"
#include "engine/scene/Component.h"

namespace engine::ui {

/// Fades and locks a subtree: its alpha multiplies the graphics below, `interactable` off disables every control
/// below, and `blocksRaycasts` off lets the pointer through. `ignoreParentGroups` stops the groups above it from
/// counting.
class CanvasGroup : public Component, public AlphaTarget {
public:
    static void Describe(ComponentDescription<CanvasGroup>& description);

    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    /// Whether the groups at and above `node` leave its controls usable.
    static bool AllowsInteraction(const Node& node);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
