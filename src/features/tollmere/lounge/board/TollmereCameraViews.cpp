/*
 * Turns a choice among four cameras into one position and scale for the flat `_world` node. A
 * switch first keeps the pose now on show as the start of a blend, then names the new active
 * camera. The update advances the blend's clock; the late update moves the follow camera, mixes
 * the two poses and lays the result on the world. Turn events switch cameras only while
 * `_wasInNormalCam` holds, so a centred or zoomed view stays until a normal camera is asked for.
 * The pan view at the end filters the player's drags.
 */
#include "features/tollmere/lounge/board/TollmereCameraViews.h"

#include "common/frame/Inputs.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/framework/host/base/IBaseFeature.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

namespace {

// Moves a node and, where it has a RectTransform, lets that take over the new position too, so
// that the two do not disagree.
void SetLocal(engine::Node& node, glm::vec3 local) {
    node.SetLocalPosition(local);
    if (auto rect = node.GetComponent<engine::RectTransform>().Lock())
        rect->AdoptPosition();
}

} // namespace

// Time is clamped to 0..1, so a late frame cannot run past the end. At a quarter of the time
// EaseIn gives 0.0625, EaseInOut about 0.156 and EaseOut 0.4375. A custom curve's result is not
// clamped, so it may overshoot on purpose.
float CameraBlendProgress(eCameraBlendStyle style, const CameraBlendCurve& curve, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    switch (style) {
    case eCameraBlendStyle::Cut:
        return 1;
    case eCameraBlendStyle::EaseInOut:
        return t * t * (3 - 2 * t);
    case eCameraBlendStyle::EaseIn:
        return t * t;
    case eCameraBlendStyle::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case eCameraBlendStyle::HardIn:
        return t * t * t;
    case eCameraBlendStyle::HardOut:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case eCameraBlendStyle::Custom:
        return curve ? curve(t) : t;
    case eCameraBlendStyle::Linear:
        break;
    }
    return t;
}

void TollmereCameraView::Describe(engine::ComponentDescription<TollmereCameraView>& description) {
    using Self = TollmereCameraView;
    // The casts are needed for inherited members: `&Self::_brain` has the base class's
    // pointer-to-member type, not that of `Self`.
    description.Required("_brain", static_cast<engine::Ref<FeatureCameraBrain> Self::*>(&Self::_brain))
        .Field("_impulseSource", static_cast<engine::Ref<FeatureImpulseSource> Self::*>(&Self::_impulseSource))
        .Field("originalResolution", static_cast<glm::vec2 Self::*>(&Self::originalResolution))
        .Required("_normalCam", &Self::_normalCam)
        .Required("_centerCam", &Self::_centerCam)
        .Required("_zoomCam", &Self::_zoomCam)
        .Required("_panCam", &Self::_panCam)
        .Required("_zoomCamTarget", &Self::_zoomCamTarget)
        .Required("_world", &Self::_world)
        .Field("_followTarget", &Self::_followTarget);
}

engine::Ref<FeatureVirtualCamera> TollmereCameraView::Camera(Cam cam) const {
    switch (cam) {
    case Follow:
        return _normalCam;
    case Centre:
        return _centerCam;
    case Zoom:
        return _zoomCam;
    case Pan:
        break;
    }
    return _panCam;
}

void TollmereCameraView::SetModel(engine::Ref<ITollmereController> controller) {
    auto live = controller.Lock();
    if (!live)
        return;
    // Must be set before the prison branch below, since `StartOnHost` finds the host through it.
    _iTollmere = controller;
    // Until a texture fits the lenses, the zoom camera's own size is the one a full zoom reaches.
    if (auto zoom = _zoomCam.Lock(); zoom && _zoomCamOrthoSize <= 0)
        _zoomCamOrthoSize = zoom->OrthographicSize();
    // The centre camera clears `_wasInNormalCam`, so for a player in prison the turn events below
    // change `_inTurn` but leave the view alone.
    if (live->isInPrison())
        StartOnHost([this](engine::CancellationToken) { return ChangeToCenterCamera(0, eCameraBlendStyle::Cut); });
    else
        CutToPanCamera();
    live->onTurnStart.Subscribe(*this, [this] {
        _inTurn = true;
        if (_wasInNormalCam)
            BlendToFollowCamera(1, eCameraBlendStyle::EaseIn);
    });
    live->onTurnEnd.Subscribe(*this, [this] {
        _inTurn = false;
        if (_wasInNormalCam)
            CutToPanCamera();
    });
}

void TollmereCameraView::OnDestroyed() {
    _iTollmere = {};
}

// Gives back an empty handle, and never runs `body`, when the controller or its host is gone.
RoutineHandle TollmereCameraView::StartOnHost(std::function<engine::Task<>(engine::CancellationToken)> body) {
    auto controller = _iTollmere.Lock();
    auto host = controller ? controller->baseFeature() : nullptr;
    if (!host)
        return {};
    // The camera may go with the lounge while the host still runs the routine: it ends with the camera.
    return host->StartCoroutine(Routine([self = engine::Ref<TollmereCameraView>::From(*this),
                                         body = std::move(body)](engine::CancellationToken token) -> engine::Task<> {
        // Checked before `body` is called, because the bodies capture a bare `this`. The empty
        // coroutine captures nothing, so its task does not depend on the temporary lambda that
        // made it.
        if (!self.Lock())
            return [] static -> engine::Task<> { co_return; }();
        return body(std::move(token));
    }));
}

void TollmereCameraView::SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) {
    auto brain = _brain.Lock();
    if (!brain) {
        engine::LogError("{} Missing ref for _brain", "TollmereCameraView");
        return;
    }
    if (!rt)
        return;
    // The world is drawn flat into the texture, one world unit a pixel; the lenses act on `_world` instead.
    engine::Camera camera = engine::Camera::Overlay(rt->Size());
    camera.target = rt;
    brain->Camera() = camera;
    AdjustCameras(rt, {_normalCam, _centerCam, _zoomCam, _panCam});
    // Read only after `AdjustCameras`, and kept apart from the camera, because `ZoomToTarget`
    // overwrites the camera's own size with each zoom.
    if (auto zoom = _zoomCam.Lock())
        _zoomCamOrthoSize = zoom->OrthographicSize();
}

// Call this before `Activate`: the start pose comes from `CurrentPose`, which still needs the old
// active camera and the old blend's values. A switch in the middle of a blend thus goes on from
// where the lens stands instead of jumping.
void TollmereCameraView::SetBlend(float duration, eCameraBlendStyle style, CameraBlendCurve curve) {
    _from = CurrentPose();
    _blendElapsed = 0;
    // A duration of zero makes `CurrentPose` return the new camera's pose at once, which also
    // keeps it from dividing by zero.
    _blendDuration = style == eCameraBlendStyle::Cut ? 0 : std::max(duration, 0.0F);
    _blendStyle = style;
    if (style == eCameraBlendStyle::Custom && !curve) {
        engine::LogError("tried to use a custom style without giving a curve");
        curve = [](float t) { return t; };
    }
    _blendCurve = std::move(curve);
}

// `_active` decides which pose is shown; the priorities mirror it for `Priority`. The `Cam` values
// index the array, so they must stay within 0 to 3.
void TollmereCameraView::Activate(Cam cam) {
    _priorities.fill(CAM_INACTIVE_PRIORITY);
    _priorities[cam] = CAM_ACTIVE_PRIORITY;
    _active = cam;
}

void TollmereCameraView::CutToPanCamera() {
    _wasInNormalCam = true;
    SetBlend(0, eCameraBlendStyle::Cut, {});
    Activate(Pan);
}

void TollmereCameraView::BlendToFollowCamera(float duration, eCameraBlendStyle style, CameraBlendCurve curve) {
    _wasInNormalCam = true;
    SetBlend(duration, style, std::move(curve));
    Activate(Follow);
}

// The wait follows `duration` alone: a Cut with a positive duration changes the view at once, yet
// the task still ends only after that time.
engine::Task<> TollmereCameraView::ChangeToCenterCamera(float duration, eCameraBlendStyle style,
                                                        CameraBlendCurve curve) {
    _wasInNormalCam = false;
    SetBlend(duration, style, std::move(curve));
    Activate(Centre);
    if (duration > 0)
        co_await engine::Delay(engine::Seconds(duration), DestroyToken());
}

engine::Task<> TollmereCameraView::ZoomToTarget(glm::vec3 position, float zoomRatio, float duration,
                                                eCameraBlendStyle style, CameraBlendCurve curve) {
    _wasInNormalCam = false;
    // Comes before the target is moved and the lens resized: when a zoom is already on show, the
    // start pose is read from those same two objects.
    SetBlend(duration, style, std::move(curve));
    if (auto target = _zoomCamTarget.Lock()) {
        auto parent = target->Parent().Lock();
        // The position comes in world space, but `PoseOf` reads the target's local one, so it is
        // brought into the parent's space.
        SetLocal(*target, parent ? parent->InverseTransformPoint(position) : position);
    }
    auto follow = _normalCam.Lock();
    auto zoom = _zoomCam.Lock();
    if (follow && zoom) {
        const float from = follow->OrthographicSize();
        // A ratio of 0 keeps the follow camera's size and 1 reaches the fitted zoom size. With
        // sizes 400 and 200, a ratio of 0.5 gives 300.
        zoom->SetOrthographicSize(from - (from - _zoomCamOrthoSize) * zoomRatio);
    }
    // Locals of a coroutine live on through its waits; letting go here keeps the task from holding
    // the cameras during the delay.
    follow.reset();
    zoom.reset();
    Activate(Zoom);
    if (duration > 0)
        co_await engine::Delay(engine::Seconds(duration), DestroyToken());
}

engine::Task<> TollmereCameraView::ReturnToPlayerFollowCam(float duration, eCameraBlendStyle style,
                                                           CameraBlendCurve curve) {
    BlendToFollowCamera(duration, style, std::move(curve));
    if (duration > 0)
        co_await engine::Delay(engine::Seconds(duration), DestroyToken());
    // The follow camera is only a passage here: once the blend's time is over, the view is handed
    // to the camera the player can drag.
    CutToPanCamera();
}

void TollmereCameraView::ReturnToAppropriateNormalCamera() {
    if (_inTurn)
        StartOnHost(
            [this](engine::CancellationToken) { return ReturnToPlayerFollowCam(1, eCameraBlendStyle::EaseIn); });
    else
        CutToPanCamera();
}

// When the camera is gone the blend's start pose stands in, so the view holds still. The size is
// at least 1, as `ApplyLens` divides by it.
TollmereCameraView::Pose TollmereCameraView::PoseOf(Cam cam) const {
    auto camera = Camera(cam).Lock();
    if (!camera)
        return _from;
    // The zoom camera looks at its target; the others stand where their nodes are.
    glm::vec3 at = camera->CorrectedPosition();
    if (cam == Zoom)
        if (auto target = _zoomCamTarget.Lock())
            at = target->LocalPosition();
    return {glm::vec2(at), std::max(camera->OrthographicSize(), 1.0F)};
}

TollmereCameraView::Pose TollmereCameraView::CurrentPose() const {
    // The goal is read anew on each call, so a blend towards a moving follow camera still ends
    // exactly on it.
    const Pose to = PoseOf(_active);
    if (_blendDuration <= 0 || _blendElapsed >= _blendDuration)
        return to;
    const float share = CameraBlendProgress(_blendStyle, _blendCurve, _blendElapsed / _blendDuration);
    // Position and size share one progress: from size 400 to 200, halfway through an EaseIn, the
    // share is 0.25 and the size 350.
    return {_from.position + (to.position - _from.position) * share, _from.size + (to.size - _from.size) * share};
}

// Runs whichever camera is active, so the follow camera is already in place when a blend to it
// begins.
void TollmereCameraView::FollowTarget() {
    auto target = _followTarget.Lock();
    auto follow = _normalCam.Lock();
    auto camera = follow ? follow->GetNode().Lock() : nullptr;
    auto parent = camera ? camera->Parent().Lock() : nullptr;
    if (!target || !camera || !parent)
        return;
    const glm::vec3 at = parent->InverseTransformPoint(target->WorldPosition());
    // A point that is not finite is dropped and the camera keeps its last place. Only x and y
    // matter, since a pose has no depth.
    if (std::isfinite(at.x) && std::isfinite(at.y))
        SetLocal(*camera, at);
}

void TollmereCameraView::OnUpdate(float deltaSeconds) {
    _blendElapsed += deltaSeconds;
}

void TollmereCameraView::OnLateUpdate() {
    // Must come before the pose is read, or the lens would trail the target by a frame.
    FollowTarget();
    ApplyLens(CurrentPose());
}

void TollmereCameraView::ApplyLens(const Pose& pose) {
    auto world = _world.Lock();
    auto parent = world ? world->Parent().Lock() : nullptr;
    auto frame = parent ? parent->GetComponent<engine::RectTransform>().Lock() : nullptr;
    auto rect = world ? world->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!frame || !rect)
        return;
    // The lens takes in twice its size in height: the world is scaled so that this fills the frame. A frame narrower
    // than the designed one still takes in the designed width, so that the board's outer tiles stay clear of the
    // lounge's controls at its sides; the lenses' own sizes stay as they were fitted.
    // Until the world's canvas has been fitted to the texture it has no size, and a lens over it none either.
    const glm::vec2 size = frame->Size();
    if (size.y <= 0 || originalResolution.x <= 0 || originalResolution.y <= 0 || !std::isfinite(pose.position.x) ||
        !std::isfinite(pose.position.y) || !std::isfinite(pose.size))
        return;
    // Take a designed 1920 by 1080. A frame of 1440 by 1080 gives 810, and with a lens size of 540
    // the scale is 0.75, so 1440 units show the full 1920. A frame wider than designed keeps its
    // own height, 1080, and a scale of 1.
    const float framed = std::min(size.y, size.x * originalResolution.y / originalResolution.x);
    const float scale = framed / 2 / pose.size;
    world->SetLocalScale(glm::vec3(scale, scale, 1));
    // The world moves against the lens, and by scaled units: a lens at x 100 with scale 0.75
    // shifts the world by -75.
    rect->SetAnchoredPosition(-pose.position * scale);
}

void TollmerePanCameraView::Describe(engine::ComponentDescription<TollmerePanCameraView>& description) {
    using Self = TollmerePanCameraView;
    description.Field("_speedMobile", static_cast<float Self::*>(&Self::_speedMobile))
        .Field("_invertXMobile", static_cast<bool Self::*>(&Self::_invertXMobile))
        .Field("_invertYMobile", static_cast<bool Self::*>(&Self::_invertYMobile))
        .Field("_boundsMin", &Self::_boundsMin)
        .Field("_boundsMax", &Self::_boundsMax);
}

void TollmerePanCameraView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    if (auto camera = _vCam.Lock())
        camera->SetBounds(_boundsMin, _boundsMax);
    auto live = controller.Lock();
    if (!live)
        return;
    // The handler needs its own subscription id to unsubscribe, but the id exists only once
    // `Subscribe` has returned; the shared slot carries it in.
    auto once = std::make_shared<engine::SubscriptionId>();
    *once = live->onLoungeLoadingFinish.Subscribe(*this, [this, once] {
        auto bound = _iTollmere.Lock();
        if (!bound)
            return;
        bound->onLoungeLoadingFinish.Unsubscribe(*once);
        // An empty picture does not replace one already held.
        if (auto image = bound->GetMainViewRawImage())
            _mainViewRawImage = std::move(image);
    });
}

void TollmerePanCameraView::OnUpdate(float deltaSeconds) {
    PanCamera::OnUpdate(deltaSeconds);
    // The base class moves the node first; the RectTransform then takes up the result, as in
    // `SetLocal`.
    if (auto rect = GetNode()->GetComponent<engine::RectTransform>().Lock())
        rect->AdoptPosition();
}

void TollmerePanCameraView::TryMoveByInput() {
    if (!IsInputPressed())
        return;
    // Until loading has finished and given a picture, there is nothing to test against and each
    // press reaches the base class.
    if (_mainViewRawImage && !_mainViewRawImage->IsOverUI())
        return;
    PanCamera::TryMoveByInput();
}

} // namespace zuviva
