/*
 * Works out what a feature's camera shows and handles the input and screen fitting around it. The
 * brain's Lens combines its own camera with the active virtual camera's clamped position and size,
 * then adds the shake of the impulse source. The camera views hand a render texture to the brain
 * and adapt the orthographic size to the texture's aspect, while receiver views show a texture in
 * an image. Panning moves the virtual camera's node, which the clamping then limits. Swipe areas
 * turn drags into page steps, and the full-screen rect follows changes of the screen size.
 */
#include "features/framework/views/FeatureCameras.h"

#include "common/frame/AppTools.h"
#include "common/frame/Inputs.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RawImage.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

void FeatureVirtualCamera::Describe(engine::ComponentDescription<FeatureVirtualCamera>& description) {
    description.Field("orthographicSize", &FeatureVirtualCamera::_orthographicSize);
}

// Reads the node's position without changing it; PanCamera writes the result back. Bounds limit x
// and y and leave z alone: with x bounds -2 to 2, a node at x 3 gives 2. The first corner must not
// exceed the second on either axis, as std::clamp requires.
glm::vec3 FeatureVirtualCamera::CorrectedPosition() const {
    auto node = GetNode().Lock();
    glm::vec3 at = node ? node->LocalPosition() : glm::vec3(0);
    if (_bounds) {
        at.x = std::clamp(at.x, _bounds->first.x, _bounds->second.x);
        at.y = std::clamp(at.y, _bounds->first.y, _bounds->second.y);
    }
    return at;
}

void FeatureImpulseSource::Describe(engine::ComponentDescription<FeatureImpulseSource>& description) {
    description.Field("sustainTime", &FeatureImpulseSource::_sustainTime)
        .Field("decayTime", &FeatureImpulseSource::_decayTime);
}

// Restarts the shake from full strength, even while an earlier one is still fading. Realtime is
// the clock that Offset measures against, so both must use the same one.
void FeatureImpulseSource::GenerateImpulse(float force) {
    _force = force;
    _started = engine::Time::Realtime().count();
}

glm::vec2 FeatureImpulseSource::Offset() const {
    // A negative start means that no impulse has been generated yet.
    if (_started < 0)
        return glm::vec2(0);
    const double age = engine::Time::Realtime().count() - _started;
    // Full strength during the sustain time, then a straight fall to zero over the decay time.
    // With sustain 0.5 and decay 0.25, an age of 0.6 gives 1 - 0.1 / 0.25 = 0.6; a force of 2 then
    // makes the strength 0.12. The floor of 0.01 keeps a zero decay time from dividing by zero.
    const double fade = age <= _sustainTime ? 1.0 : 1.0 - (age - _sustainTime) / std::max(_decayTime, 0.01F);
    if (fade <= 0)
        return glm::vec2(0);
    // Two unrelated beats, so the camera wanders rather than rocks on one line.
    const auto strength = static_cast<float>(fade) * _force * 0.1F;
    return {strength * static_cast<float>(std::sin(age * 53)), strength * static_cast<float>(std::cos(age * 41))};
}

void FeatureCameraBrain::Describe(engine::ComponentDescription<FeatureCameraBrain>& description) {
    description.Field("_activeCamera", &FeatureCameraBrain::_active).Field("_impulse", &FeatureCameraBrain::_impulse);
}

engine::Camera FeatureCameraBrain::Lens() const {
    // Works on a copy, so neither the shake nor the virtual camera's values build up in _camera
    // from call to call.
    engine::Camera lens = _camera;
    if (auto active = _active.Lock()) {
        lens.orthographicSize = active->OrthographicSize();
        const glm::vec3 at = active->CorrectedPosition();
        // Keeps the brain's own z; the virtual camera decides x and y alone.
        lens.position = {at.x, at.y, lens.position.z};
    }
    if (auto impulse = _impulse.Lock()) {
        const glm::vec2 shake = impulse->Offset();
        // Added after the virtual camera's position, which would otherwise overwrite it. It also
        // comes after the clamping, so a shake can pass the bounds.
        lens.position += glm::vec3(shake, 0);
    }
    return lens;
}

// Lets a derived view list the shared fields under its own type. The casts are needed because a
// pointer to an inherited member has the base class's type, even when named through T.
template <typename T>
void BaseFeatureCameraView::DescribeBase(engine::ComponentDescription<T>& description) {
    description.Field("_brain", static_cast<engine::Ref<FeatureCameraBrain> T::*>(&T::_brain))
        .Field("_impulseSource", static_cast<engine::Ref<FeatureImpulseSource> T::*>(&T::_impulseSource))
        .Field("originalResolution", static_cast<glm::vec2 T::*>(&T::originalResolution));
}

void BaseFeatureCameraView::Describe(engine::ComponentDescription<BaseFeatureCameraView>& description) {
    DescribeBase(description);
}

void BaseFeatureCameraView::SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) {
    auto brain = _brain.Lock();
    if (!brain) {
        engine::LogError("{} Missing ref for _brain", "BaseFeatureCameraView");
        return;
    }
    // An empty texture is passed on too and clears the camera's target.
    brain->Camera().target = std::move(rt);
}

// Designed aspect divided by current aspect, so above 1 means narrower than designed and below 1
// wider. Designed for 1000x2000 (0.5), a 1000x2500 target (0.4) gives 1.25 and a 1000x1600 one
// (0.625) gives 0.8. No side of either resolution may be 0.
float BaseFeatureCameraView::AspectFactor(glm::vec2 currentResolution) const {
    return (originalResolution.x / originalResolution.y) / (currentResolution.x / currentResolution.y);
}

void BaseFeatureCameraView::AdjustCameras(const std::shared_ptr<engine::RenderTexture>& rt,
                                          const std::vector<engine::Ref<FeatureVirtualCamera>>& cameras) {
    if (!rt)
        return;
    for (const auto& camera : cameras)
        if (auto live = camera.Lock())
            AdjustCameraOrthographicSize(*live, live->OrthographicSize(), glm::vec2(rt->Size()));
}

void BaseFeatureCameraView::AdjustCameraOrthographicSize(FeatureVirtualCamera& cam, float originalOrthographicSize,
                                                         glm::vec2 currentResolution) {
    const float factor = AspectFactor(currentResolution);
    // Acts on targets wider than designed: at factor 0.8 a size of 5 becomes 4, which keeps size
    // times aspect at 2.5 (5 * 0.5 and 4 * 0.625). Narrower targets keep their size.
    if (factor < 1)
        cam.SetOrthographicSize(factor * originalOrthographicSize);
}

engine::Task<> BaseFeatureCameraView::DoShake(float force, float sustainTime) {
    auto impulse = _impulseSource.Lock();
    if (!impulse) {
        engine::LogError("{} No impulse reference attached ,DoShake failed", "BaseFeatureCameraView");
        co_return;
    }
    // Set before the impulse starts, so its first offset is already measured against the new
    // sustain time.
    impulse->SetSustainTime(sustainTime);
    impulse->GenerateImpulse(force);
    // Lets go of the source before the wait, since the coroutine's frame would otherwise keep it
    // alive until the delay ends.
    impulse.reset();
    // Waits for the sustain part only; the decay is still running when the task completes.
    co_await engine::Delay(engine::Seconds(sustainTime));
}

void FeatureCameraView::Describe(engine::ComponentDescription<FeatureCameraView>& description) {
    DescribeBase(description);
    description.Field("_normalCam", &FeatureCameraView::_normalCam);
}

void FeatureCameraView::SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) {
    // Passed as a copy, not moved, because the next line still needs the texture.
    BaseFeatureCameraView::SetRenderTexture(rt);
    AdjustCameras(rt, {_normalCam});
}

void FeatureCameraView::AdjustCameraOrthographicSize(FeatureVirtualCamera& cam, float originalOrthographicSize,
                                                     glm::vec2 currentResolution) {
    const float factor = AspectFactor(currentResolution);
    // The opposite case to the base class: it acts on targets narrower than designed. At factor
    // 1.25 a size of 5 becomes 6.25, and 6.25 * 0.4 again gives 2.5, so the designed width stays
    // in view.
    if (factor > 1)
        cam.SetOrthographicSize(factor * originalOrthographicSize);
}

void RawImageRTReceiverView::Describe(engine::ComponentDescription<RawImageRTReceiverView>& description) {
    description.Required("_image", &RawImageRTReceiverView::_image);
}

void RawImageRTReceiverView::SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) {
    // An empty render texture takes the picture off the image instead of leaving the last one.
    if (auto image = _image.Lock())
        image->SetTexture(rt ? rt->ColourTexture() : nullptr);
}

void MainRawImageRTReceiverView::Describe(engine::ComponentDescription<MainRawImageRTReceiverView>& description) {
    description.Required("_image", static_cast<engine::Ref<engine::ui::RawImage> MainRawImageRTReceiverView::*>(
                                       &MainRawImageRTReceiverView::_image));
}

void ReleaseRenderTexture::OnDestroyed() {
    auto node = GetNode().Lock();
    if (!node)
        return;
    // Drops the camera's share of the texture; the texture itself goes when its last owner lets
    // go.
    if (auto brain = node->GetComponent<FeatureCameraBrain>().Lock())
        brain->Camera().target.reset();
}

void PanCamera::Describe(engine::ComponentDescription<PanCamera>& description) {
    description.Field("_speedMobile", &PanCamera::_speedMobile)
        .Field("_invertXMobile", &PanCamera::_invertXMobile)
        .Field("_invertYMobile", &PanCamera::_invertYMobile);
}

void PanCamera::OnCreated() {
    if (auto node = GetNode().Lock())
        _vCam = node->GetComponent<FeatureVirtualCamera>();
}

glm::vec3 PanCamera::PanFor(glm::vec2 delta, glm::vec2 screen) const {
    // No screen size yet means no pan, rather than a division by zero.
    if (screen.x <= 0 || screen.y <= 0)
        return glm::vec3(0);
    const float sx = _invertXMobile ? -1.0F : 1.0F;
    const float sy = _invertYMobile ? -1.0F : 1.0F;
    // The movement is taken as a fraction of the screen, so the same sweep pans equally far at any
    // resolution: at speed 10, 100 pixels on a screen 1000 wide give 1 unit.
    return {_speedMobile * delta.x / screen.x * sx, _speedMobile * delta.y / screen.y * sy, 0};
}

void PanCamera::OnUpdate(float) {
    // Pulls the node back inside the bounds before new movement is added. Without this, dragging
    // against an edge would pile up overshoot that has to be dragged back before the view moves
    // again.
    ResetToCorrectedPosition();
    TryMoveByInput();
}

void PanCamera::ResetToCorrectedPosition() {
    auto camera = _vCam.Lock();
    auto node = GetNode().Lock();
    if (camera && node)
        node->SetLocalPosition(camera->CorrectedPosition());
}

bool PanCamera::IsInputPressed() {
    return Inputs::IsTouching();
}

void PanCamera::TryMoveByInput() {
    if (!IsInputPressed())
        return;
    auto node = GetNode().Lock();
    if (!node)
        return;
    const glm::vec3 pan = PanFor(Inputs::Moved(), {AppTools::screenWidth(), AppTools::screenHeight()});
    // On its own axes: turned with the lens.
    node->SetLocalPosition(node->LocalPosition() + node->LocalRotation() * pan);
}

template <typename T>
void BaseFeatureSwipeArea::DescribeSwipe(engine::ComponentDescription<T>& description) {
    description.Field("_swipeThreshold", static_cast<int T::*>(&T::_swipeThreshold))
        .Field("_step", static_cast<int T::*>(&T::_step))
        .Field("_swipeType", static_cast<eSwipeType T::*>(&T::_swipeType))
        .Field("_invertDirection", static_cast<bool T::*>(&T::_invertDirection));
}

void BaseFeatureSwipeArea::OnBeginDrag(engine::ui::PointerData& data) {
    // A drag that begins while a page is still animating is ignored as a whole, since OnDrag and
    // OnEndDrag do nothing unless _isDragging is set.
    if (!_isDragging && !_isAnimating)
        OnDragStart(data);
}

void BaseFeatureSwipeArea::OnDragStart(const engine::ui::PointerData& data) {
    _isDragging = true;
    _dragStartPos = data.position;
}

float BaseFeatureSwipeArea::GetDragOffset(glm::vec2 position) const {
    switch (_swipeType) {
    case eSwipeType::Horizontal:
        return position.x - _dragStartPos.x;
    case eSwipeType::Vertical:
        return position.y - _dragStartPos.y;
    }
    return 0;
}

// An offset of 0 counts as positive. With inversion, an offset of -30 gives 1 instead of -1.
int BaseFeatureSwipeArea::GetPageIncrementDirection(float totalDragOffset) const {
    const int direction = totalDragOffset >= 0 ? 1 : -1;
    return _invertDirection ? -direction : direction;
}

// Leaves _dragStartPos alone, which OnEndDrag relies on when it measures the offset after this
// call.
void BaseFeatureSwipeArea::ResetDragVariables() {
    _isDragging = false;
    _lastTotalDragDelta = 0;
}

void BaseFeatureSwipeArea::OnDrag(engine::ui::PointerData& data) {
    if (!_isDragging)
        return;
    const float offset = GetDragOffset(data.position);
    const float previous = std::exchange(_lastTotalDragDelta, offset);
    const auto threshold = static_cast<float>(_swipeThreshold);
    // A flick turns the page before release, when the total and the latest step both pass the
    // threshold. With threshold 50, going from 20 to 90 is a step of 70 and turns at once; 20, 45,
    // 70 moves in steps of 25 at most, so the page follows the finger and the release decides.
    if (std::abs(offset) > threshold && std::abs(offset - previous) > threshold) {
        // Clearing _isDragging makes the rest of this drag, its end included, do nothing, so one
        // flick cannot turn two pages.
        ResetDragVariables();
        ChangePage(_step * GetPageIncrementDirection(offset), true, false);
        return;
    }
    DragPage(offset);
}

void BaseFeatureSwipeArea::OnEndDrag(engine::ui::PointerData& data) {
    if (!_isDragging)
        return;
    ResetDragVariables();
    const float offset = GetDragOffset(data.position);
    // An offset exactly at the threshold does not turn the page; it asks for a change of 0, as any
    // shorter drag does.
    if (std::abs(offset) > static_cast<float>(_swipeThreshold))
        ChangePage(_step * GetPageIncrementDirection(offset), true, false);
    else
        ChangePage(0, true, false);
}

void BaseFeatureSwipeArea::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        ChangePage(0, false, true);
}

void FeatureFullScreenRectTransform::Describe(
    engine::ComponentDescription<FeatureFullScreenRectTransform>& description) {
    description.Field("_useSafeArea", &FeatureFullScreenRectTransform::_useSafeArea)
        .Field("_persistentResize", &FeatureFullScreenRectTransform::_persistentResize)
        .Field("_persistentResizeLimit", &FeatureFullScreenRectTransform::_persistentResizeLimit);
}

engine::Ref<engine::ui::Canvas> FeatureFullScreenRectTransform::Root() {
    // Only a found canvas is kept; after a failed search the next call looks again.
    if (_root)
        return _root;
    auto node = GetNode().Lock();
    if (node)
        for (const auto& canvas : node->GetComponentsInParent<engine::ui::Canvas>())
            _root = canvas;
    if (!_root)
        engine::LogError("FeatureFullScreenRectTransform - There is no canvas found with tag: {}", tagName);
    return _root;
}

void FeatureFullScreenRectTransform::Resize() {
    auto root = Root();
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!root || !rect)
        return;
    const glm::vec2 screen(AppTools::screenWidth(), AppTools::screenHeight());
    const engine::Rect target =
        _useSafeArea ? engine::Service<engine::ui::Ui>().SafeArea() : engine::Rect{0, 0, screen.x, screen.y};
    RectTransformExtensions::SetScreenRect(*rect, target, root);
    // Read back after the change, so that OnLateUpdate does not take this resize for one made by
    // something else.
    _lastSize = rect->Size();
    // Counts resizes from any cause towards the persistent limit: with a limit of 3, the one in
    // OnStart leaves two.
    ++_currentResizeCount;
}

void FeatureFullScreenRectTransform::OnStart() {
    _currentResizeCount = 0;
    Resize();
}

void FeatureFullScreenRectTransform::OnEnabled() {
    // Our window can be resized at any time, not only while the view is being designed.
    _onScreenSize = Callback<>::Owned(*this, [this] { Resize(); });
    AppTools::AddScreenSizeChange(_onScreenSize);
}

void FeatureFullScreenRectTransform::OnDisabled() {
    // Uses the same stored callback that OnEnabled added, so the view gets no size changes while
    // disabled.
    AppTools::RemoveScreenSizeChange(_onScreenSize);
}

void FeatureFullScreenRectTransform::OnLateUpdate() {
    if (!_persistentResize || _currentResizeCount >= _persistentResizeLimit)
        return;
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!rect || rect->Size() == _lastSize)
        return;
    // Stored before the checks below, so an unchanged size is examined once and not again each
    // frame.
    _lastSize = rect->Size();
    auto root = Root();
    if (!root)
        return;
    // Built on first need and reused. It captures a Ref that is locked on use instead of a bare
    // this, so a call that arrives after the view is gone does nothing.
    if (!_resizer)
        _resizer.emplace([self = engine::Ref<FeatureFullScreenRectTransform>::From(*this)] {
            if (auto live = self.Lock())
                live->Resize();
        });
    const engine::Rect onScreen = RectTransformExtensions::GetScreenRect(*rect, root);
    const glm::vec2 screen(AppTools::screenWidth(), AppTools::screenHeight());
    // A difference of up to one unit is accepted, so rounding does not set off further resizes.
    if (std::abs(onScreen.width - screen.x) > 1 || std::abs(onScreen.height - screen.y) > 1)
        _resizer->Invoke();
}

} // namespace zuviva
