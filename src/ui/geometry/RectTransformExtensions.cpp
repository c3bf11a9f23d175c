/*
 * Measures and places UI elements by turning points between four spaces: local, parent, world and
 * screen pixels. Calls that deal in screen pixels first find a canvas and then its camera; with no
 * camera, world x and y are used as screen pixels. Placement works by measuring the element,
 * changing its size, measuring again and then shifting its anchored position, because a resize can
 * move the edges and the centre. Nothing is cached between calls, so each result reflects the
 * element as it stands at that moment. A small second group of helpers reads or sets single parts
 * of a node's placement.
 */
#include "ui/geometry/RectTransformExtensions.h"

#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "ui/geometry/RectExtensions.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

namespace zuviva::RectTransformExtensions {
namespace {

// A given canvas wins while it is alive; an empty or expired reference falls back to the search up
// from the element's node. Null comes back when the node is gone or no canvas is found, and
// CameraOf then treats the element as on an overlay.
std::shared_ptr<engine::ui::Canvas> CanvasOf(const RectTransform& rt, const CanvasRef& given) {
    if (auto canvas = given.Lock())
        return canvas;
    auto node = rt.GetNode().Lock();
    return node ? node->GetComponentInParent<engine::ui::Canvas>(true).Lock() : nullptr;
}

/// The camera of a camera canvas; none on an overlay, where world and screen coincide.
std::optional<engine::Camera> CameraOf(const std::shared_ptr<engine::ui::Canvas>& canvas) {
    if (!canvas || canvas->Mode() != engine::ui::RenderMode::Camera)
        return std::nullopt;
    return canvas->ViewCamera(engine::Service<engine::ui::Ui>().ScreenSize());
}

glm::vec2 WorldToScreen(const std::optional<engine::Camera>& camera, glm::vec3 world) {
    if (!camera)
        return glm::vec2(world);
    return glm::vec2(camera->WorldToScreen(world, engine::Service<engine::ui::Ui>().ScreenSize()));
}

/// Where a screen point meets the element's plane, in the element's own space.
std::optional<glm::vec2> ScreenToLocal(const RectTransform& rt, const std::optional<engine::Camera>& camera,
                                       glm::vec2 screen) {
    // Empty in three cases: the node is gone, the ray runs parallel to the element's plane, or the
    // plane lies behind the near plane.
    auto node = rt.GetNode().Lock();
    if (!node)
        return std::nullopt;
    // Without a camera the pixel already is a world x and y, so only a depth is missing; the
    // node's own is used.
    if (!camera)
        return glm::vec2(node->InverseTransformPoint(glm::vec3(screen, node->WorldPosition().z)));
    const auto size = engine::Service<engine::ui::Ui>().ScreenSize();
    // Two points on the ray under the pixel, one on the near and one on the far plane, are brought
    // into local space, where the element's plane is simply z = 0.
    const glm::vec3 near = camera->ScreenToWorld({screen, camera->nearPlane}, size);
    const glm::vec3 far = camera->ScreenToWorld({screen, camera->farPlane}, size);
    const glm::vec3 a = node->InverseTransformPoint(near);
    const glm::vec3 b = node->InverseTransformPoint(far);
    if (std::abs(b.z - a.z) < 1e-6f)
        return std::nullopt;
    // Solves a.z + t * (b.z - a.z) = 0. With a.z = -2 and b.z = 8, t is 0.2, a fifth of the way
    // from near to far. A negative t lies before the near plane and is refused, while t above 1,
    // beyond the far plane, is accepted.
    const float t = -a.z / (b.z - a.z);
    if (t < 0)
        return std::nullopt;
    return glm::vec2(a + (b - a) * t);
}

std::shared_ptr<RectTransform> ParentRect(const RectTransform& rt) {
    auto node = rt.GetNode().Lock();
    auto parent = node ? node->Parent().Lock() : nullptr;
    return parent ? parent->GetComponent<RectTransform>().Lock() : nullptr;
}

std::string NameOf(const RectTransform& rt) {
    auto node = rt.GetNode().Lock();
    return node ? node->Name() : std::string();
}

} // namespace

Rect GetScreenRect(const RectTransform& rt, CanvasRef canvas) {
    const auto camera = CameraOf(CanvasOf(rt, canvas));
    // Corners follow the RectCorner order, so 0 is bottom-left and 2 is top-right. Only this
    // diagonal is projected, and the subtraction is left signed so that callers can detect a
    // flipped element.
    const auto corners = rt.WorldCorners();
    const glm::vec2 min = WorldToScreen(camera, corners[0]);
    const glm::vec2 max = WorldToScreen(camera, corners[2]);
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

float GetScreenAspect(const RectTransform& rt, CanvasRef canvas) {
    const Rect screen = GetScreenRect(rt, canvas);
    if (screen.height <= 0) {
        engine::LogWarning("[{}] RectTransformExtensions::GetScreenAspect height is not a positive number",
                           engine::Time::FrameCount());
        return std::numeric_limits<float>::quiet_NaN();
    }
    return screen.width / screen.height;
}

// The test runs in local space, so a rotated or scaled element is tested against its real shape
// and not its screen bounds. All four edges count as inside, unlike the point test of Rect, which
// leaves out the right and top edges.
bool ContainsScreenPoint(const RectTransform& rt, glm::vec2 screen, CanvasRef canvas) {
    auto local = ScreenToLocal(rt, CameraOf(CanvasOf(rt, canvas)), screen);
    if (!local)
        return false;
    const Rect box = rt.LocalRect();
    return local->x >= box.XMin() && local->x <= box.XMax() && local->y >= box.YMin() && local->y <= box.YMax();
}

void SetScreenRect(RectTransform& rt, const Rect& target, CanvasRef canvas) {
    const auto canvasNow = CanvasOf(rt, canvas);
    // Written as a negated test so that a NaN size is turned away along with zero and negative
    // ones, before anything on the element changes.
    if (!(target.width > 0 && target.height > 0))
        return;
    Rect current = GetScreenRect(rt, canvas);
    // The scale below divides by the current size, so a collapsed element first gets a size delta
    // of 1 by 1 and is measured again. If that still gives no positive size, the call gives up
    // with a warning and the new size delta stays.
    if (current.width <= 0 || current.height <= 0) {
        rt.SetSizeDelta({1, 1});
        current = GetScreenRect(rt, canvas);
        if (current.width <= 0 || current.height <= 0) {
            engine::LogWarning("[{}] Not implemented to work oncollapsed or inverted rect ({}, {}, {}, {})", NameOf(rt),
                               current.x, current.y, current.width, current.height);
            return;
        }
    }
    if (RectExtensions::Approximately(current, target, 0.0001f))
        return;
    const auto camera = CameraOf(canvasNow);
    // Works as a ratio, so no conversion from pixels to local units is needed: an element 100
    // pixels wide with a target of 250 has its local width multiplied by 2.5.
    const glm::vec2 scale{target.width / current.width, target.height / current.height};
    const glm::vec2 off = scale - glm::vec2(1);
    if (glm::dot(off, off) >= 1e-10f) {
        // The position is left alone here, since the shift below sets it. The resize can move the
        // centre on screen, hence the fresh measurement.
        ScaleBy(rt, scale, false);
        current = GetScreenRect(rt, canvas);
    }
    auto parent = ParentRect(rt);
    if (!parent)
        throw std::logic_error("SetScreenRect: " + NameOf(rt) + " has no UI parent");
    // Anchored positions are offsets in the parent's space, so both centres are converted there
    // before they are subtracted. If either conversion fails, the element keeps its new size but
    // is not moved.
    auto wanted = ScreenToLocal(*parent, camera, target.Center());
    auto now = ScreenToLocal(*parent, camera, current.Center());
    if (wanted && now)
        rt.SetAnchoredPosition(rt.AnchoredPosition() + (*wanted - *now));
}

void SetAnchorsWithCurrentScreenRect(RectTransform& rt, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    // Measured before the anchors change, because the size depends on their span; SetScreenRect
    // then restores this rectangle under the new anchors.
    const Rect screen = GetScreenRect(rt);
    // A span this thin leaves the element too small to measure once the anchors move.
    if (anchorMax.x - anchorMin.x < 0.01f || anchorMax.y - anchorMin.y < 0.1f)
        rt.SetSizeDelta({1, 1});
    rt.SetAnchorMax(anchorMax);
    rt.SetAnchorMin(anchorMin);
    SetScreenRect(rt, screen);
}

void ScaleBy(RectTransform& rt, glm::vec2 factor, bool adjustAnchoredPosition) {
    // Both sizes come from this one reading, taken before the first resize.
    const Rect local = rt.LocalRect();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, factor.x * local.width);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, factor.y * local.height);
    if (adjustAnchoredPosition)
        rt.SetAnchoredPosition(rt.AnchoredPosition() * factor);
}

float ScaleFactorToScreenHeight(const RectTransform& rt, float screenHeight) {
    return screenHeight / GetScreenRect(rt).height;
}

void ScaleToScreenHeight(RectTransform& rt, float screenHeight) {
    // An element 50 pixels tall asked to be 100 gets a factor of 2, which also doubles its
    // anchored position.
    const float factor = ScaleFactorToScreenHeight(rt, screenHeight);
    ScaleBy(rt, {factor, factor}, true);
}

Rect GetWorldRect(const RectTransform& rt) {
    const auto corners = rt.WorldCorners();
    return Rect::FromMinMax(glm::vec2(corners[0]), glm::vec2(corners[2]));
}

glm::vec2 GetWorldCorner(const RectTransform& rt, RectCorner corner) {
    return glm::vec2(rt.WorldCorners()[static_cast<std::size_t>(corner)]);
}

glm::vec2 GetLocalCorner(const RectTransform& rt, RectCorner corner) {
    return glm::vec2(rt.LocalCorners()[static_cast<std::size_t>(corner)]);
}

Rect InverseTransformRect(const RectTransform& rt, const RectTransform& rt2) {
    Rect r = rt2.LocalRect();
    auto node = rt.GetNode().Lock();
    auto node2 = rt2.GetNode().Lock();
    if (!node || !node2)
        return r;
    // Only the lower-left corner is converted; width and height stay in the units of `rt2`. If
    // either node is gone, the rectangle of `rt2` is returned unconverted.
    const glm::vec3 p = node->InverseTransformPoint(node2->TransformPoint({r.x, r.y, 0}));
    r.x = p.x;
    r.y = p.y;
    return r;
}

void FillSpaceOf(RectTransform& rt, const RectTransform& rt2) {
    const Rect r = InverseTransformRect(rt, rt2);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.width);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.height);
    // Read after the resize, which moves the edges around the pivot. If the left edge is now at
    // -100 and `r` starts at -80, the element moves 20 to the right.
    const Rect current = rt.LocalRect();
    rt.SetAnchoredPosition(rt.AnchoredPosition() + glm::vec2(r.XMin() - current.XMin(), r.YMin() - current.YMin()));
}

void FillParentSpace(RectTransform& rt) {
    auto parent = ParentRect(rt);
    if (!parent)
        throw std::logic_error("FillParentSpace: " + NameOf(rt) + " has no UI parent");
    FillSpaceOf(rt, *parent);
}

void SetInsetAndSizeFromParentEdgeInterior(RectTransform& rt, ParentEdge edge, float inset, float size) {
    const Rect local = rt.LocalRect();
    const bool horizontal = edge == ParentEdge::Left || edge == ParentEdge::Right;
    const float extent = horizontal ? local.width : local.height;
    const float i = std::clamp(inset, 0.0f, extent);
    // Whatever clamping took off the inset is also taken off the size: with an extent of 100, an
    // inset of -10 and a size of 50 give i = 0 and s = 40.
    const float s = std::clamp(size - std::abs(inset - i), 0.0f, extent);
    // Anchored to that edge of the parent, at `i` from it and `s` long on that axis.
    const int axis = horizontal ? 0 : 1;
    const bool fromEnd = edge == ParentEdge::Right || edge == ParentEdge::Top;
    glm::vec2 anchorMin = rt.AnchorMin(), anchorMax = rt.AnchorMax(), sizeDelta = rt.SizeDelta(),
              position = rt.AnchoredPosition();
    anchorMin[axis] = anchorMax[axis] = fromEnd ? 1.0f : 0.0f;
    sizeDelta[axis] = s;
    const float pivot = rt.Pivot()[axis];
    // The anchored position locates the pivot, not the edge. From the right or top, i = 10, s = 40
    // and a pivot of 0.5 give -30; from the left or bottom they give 30. The other axis keeps its
    // values.
    position[axis] = fromEnd ? -i - s * (1 - pivot) : i + s * pivot;
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(position);
}

Rect TransformRect(const RectTransform& rt, const Rect& r) {
    auto node = rt.GetNode().Lock();
    if (!node)
        return r;
    const glm::vec3 min = node->TransformPoint({r.XMin(), r.YMin(), 0});
    const glm::vec3 max = node->TransformPoint({r.XMax(), r.YMax(), 0});
    return Rect::FromMinMax(glm::vec2(min), glm::vec2(max));
}

Rect TransformScreenRect(const RectTransform& rt, const Rect& screenRect, CanvasRef canvas) {
    auto canvasNow = CanvasOf(rt, canvas);
    // A missing canvas is only reported; the conversion goes on as for an overlay. A corner that
    // cannot be converted counts as the local origin.
    if (!canvasNow)
        engine::LogWarning("[{}][{} unable to find parent canvas", engine::Time::FrameCount(), NameOf(rt));
    const auto camera = CameraOf(canvasNow);
    const glm::vec2 min = ScreenToLocal(rt, camera, screenRect.Min()).value_or(glm::vec2(0));
    const glm::vec2 max = ScreenToLocal(rt, camera, screenRect.Max()).value_or(glm::vec2(0));
    return TransformRect(rt, Rect::FromMinMax(min, max));
}

std::optional<glm::vec2> ScreenPointToLocalPoint(const RectTransform& rt, glm::vec2 screen, CanvasRef canvas) {
    return ScreenToLocal(rt, CameraOf(CanvasOf(rt, canvas)), screen);
}

glm::vec2 LocalPointToScreenPoint(const RectTransform& rt, glm::vec2 local, CanvasRef canvas) {
    auto node = rt.GetNode().Lock();
    const glm::vec3 world = node ? node->TransformPoint({local, 0}) : glm::vec3(local, 0);
    return WorldToScreen(CameraOf(CanvasOf(rt, canvas)), world);
}

void SetAnchor(RectTransform& rt, AnchorPresets preset, int offsetX, int offsetY) {
    rt.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    struct Anchors {
        glm::vec2 min, max;
    };
    // Rows are indexed by the value of AnchorPresets, so both must keep the same order. The empty
    // row holds the place of BottomStretch, which returns before the table is read.
    static constexpr Anchors table[] = {
        {{0, 1}, {0, 1}},
        {{0.5f, 1}, {0.5f, 1}},
        {{1, 1}, {1, 1}},
        {{0, 0.5f}, {0, 0.5f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}},
        {{1, 0.5f}, {1, 0.5f}},
        {{0, 0}, {0, 0}},
        {{0.5f, 0}, {0.5f, 0}},
        {{1, 0}, {1, 0}},
        {},
        {{0, 0}, {0, 1}},
        {{1, 0}, {1, 1}},
        {{0.5f, 0}, {0.5f, 1}},
        {{0, 1}, {1, 1}},
        {{0, 0.5f}, {1, 0.5f}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 1}},
    };
    const auto index = static_cast<std::size_t>(preset);
    if (preset == AnchorPresets::BottomStretch || index >= std::size(table))
        return;
    rt.SetAnchorMin(table[index].min);
    rt.SetAnchorMax(table[index].max);
}

void SetPivot(RectTransform& rt, PivotPresets preset) {
    // Indexed by the value of PivotPresets in the same way; a value outside the table leaves the
    // pivot unchanged.
    static constexpr glm::vec2 table[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                          {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    const auto index = static_cast<std::size_t>(preset);
    if (index < std::size(table))
        rt.SetPivot(table[index]);
}

void RebuildOnce(engine::ui::LayoutGroup& group) {
    auto node = group.GetNode().Lock();
    if (!node)
        return;
    // Both are switched on before the rebuild because an earlier call leaves them off. The fitter
    // is optional.
    group.SetEnabled(true);
    auto fitter = node->GetComponent<engine::ui::ContentSizeFitter>().Lock();
    if (fitter)
        fitter->SetEnabled(true);
    engine::ui::LayoutRebuilder::ForceRebuild(*node);
    if (fitter)
        fitter->SetEnabled(false);
    group.SetEnabled(false);
}

} // namespace zuviva::RectTransformExtensions

namespace zuviva::TransformTools {

void SetLocalX(engine::Node& node, float value) {
    auto position = node.LocalPosition();
    position.x = value;
    node.SetLocalPosition(position);
}

void SetScale(engine::Node& node, float x, float y) {
    node.SetLocalScale({x, y, node.LocalScale().z});
}

float GetWidth(const engine::Ref<engine::RectTransform>& rt) {
    auto rect = rt.Lock();
    return rect ? rect->SizeDelta().x : 0;
}

float GetHeight(const engine::Ref<engine::RectTransform>& rt) {
    auto rect = rt.Lock();
    return rect ? rect->SizeDelta().y : 0;
}

} // namespace zuviva::TransformTools
