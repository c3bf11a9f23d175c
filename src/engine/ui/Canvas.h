#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <array>
#include <utility>

#include <glm/vec2.hpp>

namespace engine::ui {

enum class RenderMode { Overlay, Camera };
/// `Expand` fits the whole design on screen; `Shrink` fills the screen with it; `Match` blends between fitting
/// the width (0) and the height (1).
enum class ScreenMatch { Expand, Shrink, Match };

/// The root of a tree of UI, drawn over everything (overlay) or through a camera. The root canvas sizes its node to
/// the screen at the scale that maps the design resolution onto it. A nested canvas with `overrideSorting` draws
/// and is hit at its own sorting order instead of its place in the tree.
class Canvas : public Component {
public:
    static void Describe(ComponentDescription<Canvas>& description);

    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode mode) { _mode = mode; }
    /// The camera of a camera canvas; the canvas stands `planeDistance` in front of it, filling its view.
    const engine::Camera& GetCamera() const { return _camera; }
    void SetCamera(const engine::Camera& camera) { _camera = camera; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool override) { _overrideSorting = override; }

    /// Design pixels to screen pixels.
    float ScaleFactor() const { return _scaleFactor; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetScreenMatch(ScreenMatch match, float matchWidthOrHeight = 0) {
        _screenMatch = match;
        _match = matchWidthOrHeight;
    }

    /// A canvas below another canvas, which draws with it unless it overrides the sorting.
    bool IsNested() const;
    /// The camera that shows the canvas on a screen of `screen` pixels.
    engine::Camera ViewCamera(glm::ivec2 screen) const;
    /// Sizes and places a root canvas for the screen; nested canvases follow their parents.
    void Fit(glm::ivec2 screen);

private:
    RenderMode _mode = RenderMode::Overlay;
    engine::Camera _camera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    glm::vec2 _referenceResolution{1280, 720};
    ScreenMatch _screenMatch = ScreenMatch::Expand;
    float _match = 0;
    float _scaleFactor = 1;
};

/// Makes its canvas's elements reachable by the pointer; switching it off leaves the canvas deaf to taps.
class GraphicRaycaster : public Component {};

/// Fades and locks a subtree: its alpha multiplies the graphics below, `interactable` off disables every control
/// below, and `blocksRaycasts` off lets the pointer through. `ignoreParentGroups` stops the groups above it from
/// counting.
class CanvasGroup : public Component {
public:
    static void Describe(ComponentDescription<CanvasGroup>& description);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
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

namespace engine {
template <>
struct EnumNames<ui::RenderMode> {
    static constexpr std::array values{std::pair{"overlay", ui::RenderMode::Overlay},
                                       std::pair{"camera", ui::RenderMode::Camera}};
};
template <>
struct EnumNames<ui::ScreenMatch> {
    static constexpr std::array values{std::pair{"expand", ui::ScreenMatch::Expand},
                                       std::pair{"shrink", ui::ScreenMatch::Shrink},
                                       std::pair{"match", ui::ScreenMatch::Match}};
};
} // namespace engine
