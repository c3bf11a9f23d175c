#include "engine/ui/canvas/Canvas.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine::ui {

void Canvas::Describe(ComponentDescription<Canvas>& description) {
    description.Field("mode", &Canvas::_mode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("overrideSorting", &Canvas::_overrideSorting)
        .Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("screenMatch", &Canvas::_screenMatch)
        .Field("match", &Canvas::_match)
        .Field("narrowestWidth", &Canvas::_narrowestWidth)
        .Field("planeDistance", &Canvas::_planeDistance);
}

bool Canvas::IsNested() const {
    auto node = GetNode().Lock();
    for (auto parent = node ? node->Parent().Lock() : nullptr; parent; parent = parent->Parent().Lock())
        if (auto canvas = parent->GetComponent<Canvas>().Lock(); canvas && canvas->IsActiveAndEnabled())
            return true;
    return false;
}

engine::Camera Canvas::ViewCamera(glm::ivec2 screen) const {
    auto camera = _mode == RenderMode::Camera ? _camera : engine::Camera::Overlay(screen);
    // The camera's own view was drawn before; the canvas only goes over it.
    camera.clear = ClearFlags::Nothing;
    return camera;
}

void Canvas::Fit(glm::ivec2 screen) {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<RectTransform>().Lock() : nullptr;
    if (!rect || IsNested())
        return;
    const glm::vec2 size = screen;
    const glm::vec2 ratio = size / glm::max(_referenceResolution, glm::vec2(1));
    switch (_screenMatch) {
    case ScreenMatch::Expand: {
        const float width =
            _narrowestWidth > 0 ? std::min(_narrowestWidth, _referenceResolution.x) : _referenceResolution.x;
        _scaleFactor = std::min(size.x / std::max(width, 1.0f), ratio.y);
        break;
    }
    case ScreenMatch::Shrink:
        _scaleFactor = std::max(ratio.x, ratio.y);
        break;
    case ScreenMatch::Match: {
        // The width matched is the design's, or, with a narrowest width, the narrower width that the screen shows
        // at the design's height, down to that narrowest width: a 4:3 screen then keeps the height as well.
        float width = _referenceResolution.x;
        if (_narrowestWidth > 0 && ratio.y > 0)
            width = std::clamp(size.x / ratio.y, std::min(_narrowestWidth, width), width);
        const float widthRatio = size.x / std::max(width, 1.0f);
        // Blending in log space keeps halfway between a doubled width and a doubled height at a doubled scale.
        const float blend = std::clamp(_match, 0.0f, 1.0f);
        _scaleFactor = std::exp2(std::lerp(std::log2(widthRatio), std::log2(ratio.y), blend));
        break;
    }
    }
    if (!(_scaleFactor > 0))
        _scaleFactor = 1;

    const glm::vec2 canvasSize = size / _scaleFactor;
    if (rect->Pivot() != glm::vec2(0))
        rect->SetPivot({0, 0});
    if (rect->SizeDelta() != canvasSize)
        rect->SetSizeDelta(canvasSize);
    if (rect->AnchoredPosition() != glm::vec2(0))
        rect->SetAnchoredPosition({0, 0});

    if (_mode == RenderMode::Overlay) {
        node->SetLocalRotation(glm::quat(1, 0, 0, 0));
        node->SetLocalScale(glm::vec3(_scaleFactor, _scaleFactor, 1));
        return;
    }
    // A camera canvas stands across the camera's view at its plane distance, with its origin at the view's
    // bottom-left corner.
    const float viewHeight = _camera.projection == Projection::Orthographic
                                 ? 2 * _camera.orthographicSize
                                 : 2 * _planeDistance * std::tan(glm::radians(_camera.fieldOfView) / 2);
    const float worldPerPixel = viewHeight / std::max(size.y, 1.0f);
    const float scale = worldPerPixel * _scaleFactor;
    const glm::vec3 right = _camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = _camera.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 centre = _camera.position + _camera.Forward() * _planeDistance;
    const glm::vec3 corner = centre - right * (size.x * worldPerPixel / 2) - up * (viewHeight / 2);
    node->SetLocalRotation(_camera.rotation);
    node->SetLocalScale(glm::vec3(scale, scale, scale));
    node->SetWorldPosition(corner);
}

} // namespace engine::ui
