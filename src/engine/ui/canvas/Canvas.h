#pragma once

#include "engine/render/camera/Camera.h"
#include "engine/scene/Component.h"

#include <array>
#include <utility>

#include <glm/vec2.hpp>

namespace engine::ui {

/// Whether a canvas is drawn over everything in screen pixels, or through a camera on a plane in the world.
enum class RenderMode { Overlay, Camera };
/// `Expand` fits the whole design on screen, its width allowed to narrow to the canvas's narrowest width; `Shrink`
/// fills the screen with it; `Match` blends between fitting the width (0) and the height (1).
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
    ScreenMatch GetScreenMatch() const { return _screenMatch; }
    /// With `Match`: 0 fits the width, 1 the height.
    float MatchWidthOrHeight() const { return _match; }
    void SetScreenMatch(ScreenMatch match, float matchWidthOrHeight = 0) {
        _screenMatch = match;
        _match = matchWidthOrHeight;
    }
    /// With `Expand`, and with `Match` for the width it matches: the narrowest design width that the canvas's layouts
    /// still take at full height, so a screen narrower than the design keeps its height and gives up width first; 0
    /// keeps the design's own width.
    float NarrowestWidth() const { return _narrowestWidth; }
    void SetNarrowestWidth(float width) { _narrowestWidth = width; }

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
    float _narrowestWidth = 0;
    float _scaleFactor = 1;
};

/// Makes its canvas's elements reachable by the pointer; switching it off leaves the canvas deaf to taps.
class GraphicRaycaster : public Component {};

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
