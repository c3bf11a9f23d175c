#pragma once

#include "engine/object/Object.h"
#include "engine/scene/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class Node;
class RectTransform;
namespace ui {
class Canvas;
class LayoutGroup;
} // namespace ui
} // namespace engine

namespace zuviva {

/// Anchor presets, as content and code name them. `BottomStretch` keeps the anchors, moving only the position.
enum class AnchorPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    BottomStretch,
    VertStretchLeft,
    VertStretchRight,
    VertStretchCenter,
    HorStretchTop,
    HorStretchMiddle,
    HorStretchBottom,
    StretchAll
};
enum class PivotPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
/// Corners in the order the engine lists them.
enum class RectCorner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class ParentEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/// Measuring and placing UI elements in screen, world and local space. Screen points are pixels from the
/// bottom-left; an element on an overlay canvas is already in them, one on a camera canvas goes through its camera.
/// The canvas is the element's nearest one unless given.
namespace RectTransformExtensions {

using engine::Rect;
using engine::RectTransform;
using CanvasRef = engine::Ref<engine::ui::Canvas>;

/// Its lower-left corner and its size on screen; mirrored or upside-down elements give a negative size.
Rect GetScreenRect(const RectTransform& rt, CanvasRef canvas = {});
/// NaN with a warning when its height on screen is not positive.
float GetScreenAspect(const RectTransform& rt, CanvasRef canvas = {});
bool ContainsScreenPoint(const RectTransform& rt, glm::vec2 screen, CanvasRef canvas = {});
/// Moves and resizes the element, keeping its anchors and pivot, so that it covers `target` on screen.
void SetScreenRect(RectTransform& rt, const Rect& target, CanvasRef canvas = {});
/// New anchors for an element that stays where it is on screen.
void SetAnchorsWithCurrentScreenRect(RectTransform& rt, glm::vec2 anchorMin, glm::vec2 anchorMax);
void ScaleBy(RectTransform& rt, glm::vec2 factor, bool adjustAnchoredPosition);
float ScaleFactorToScreenHeight(const RectTransform& rt, float screenHeight);
void ScaleToScreenHeight(RectTransform& rt, float screenHeight);
Rect GetWorldRect(const RectTransform& rt);
glm::vec2 GetWorldCorner(const RectTransform& rt, RectCorner corner);
glm::vec2 GetLocalCorner(const RectTransform& rt, RectCorner corner);
/// `rt2`'s rectangle placed in `rt`'s space, with its size as it stands.
Rect InverseTransformRect(const RectTransform& rt, const RectTransform& rt2);
/// Sizes and moves `rt` over the space `rt2` takes.
void FillSpaceOf(RectTransform& rt, const RectTransform& rt2);
/// Throws `std::logic_error` when the parent is no UI element.
void FillParentSpace(RectTransform& rt);
/// Sets the inset and size from an edge of the parent, both kept within the element's own extent on that axis.
void SetInsetAndSizeFromParentEdgeInterior(RectTransform& rt, ParentEdge edge, float inset, float size);
/// The world rectangle between the world points of `r`'s corners.
Rect TransformRect(const RectTransform& rt, const Rect& r);
Rect TransformScreenRect(const RectTransform& rt, const Rect& screenRect, CanvasRef canvas = {});
/// None when the point is not in front of the canvas's camera.
std::optional<glm::vec2> ScreenPointToLocalPoint(const RectTransform& rt, glm::vec2 screen, CanvasRef canvas = {});
glm::vec2 LocalPointToScreenPoint(const RectTransform& rt, glm::vec2 local, CanvasRef canvas = {});

void SetAnchor(RectTransform& rt, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
void SetPivot(RectTransform& rt, PivotPresets preset);
/// One layout pass of the group (and its size fitter), which both stay switched off afterwards.
void RebuildOnce(engine::ui::LayoutGroup& group);

} // namespace RectTransformExtensions

/// Small setters and getters of a node's local placement and a UI element's size.
namespace TransformTools {

void SetLocalX(engine::Node& node, float value);
void SetScale(engine::Node& node, float x, float y);
inline void SetScale(engine::Node& node, float value) {
    SetScale(node, value, value);
}
/// 0 for an element that is missing or destroyed, else its size beyond the anchors' span.
float GetWidth(const engine::Ref<engine::RectTransform>& rt);
float GetHeight(const engine::Ref<engine::RectTransform>& rt);

} // namespace TransformTools
} // namespace zuviva
