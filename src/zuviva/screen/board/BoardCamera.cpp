/*
 * Moves the table's camera by changing three separate values of `_camera`: its position, its field
 * of view and its lens shift. Animated changes are tweens that read and write these values step by
 * step, while unanimated ones set them at once. `Initialize` must come first, since centring and
 * resetting rely on the offset and field of view measured there. A free function at the end tells
 * whether the tiles' box fits the screen through a given camera.
 */
#include "zuviva/screen/board/BoardCamera.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"

#include <glm/geometric.hpp>

namespace zuviva {

// Works on its own copy of the camera, which must be stored before the two measurements that read
// it.
void BoardCamera::Initialize(const engine::Camera& camera, glm::vec3 boardPosition, Settings settings) {
    _camera = camera;
    _settings = std::move(settings);
    _boardCameraInitialPositionDeltaY = boardPosition.y - _camera.position.y;
    _cameraInitialFOV = _camera.fieldOfView;
}

glm::vec3 BoardCamera::TargetFor(const Bounds& treeBounds) const {
    const glm::vec3 centre = treeBounds.Center();
    // Keeps the starting height difference: with the board at y 1 and the camera at -4 the delta
    // is 5, so a tree centred at y 3 puts the camera at -2. Depth is left alone, as zooming is
    // done by field of view.
    return {centre.x, centre.y - _boardCameraInitialPositionDeltaY, _camera.position.z};
}

engine::Task<> BoardCamera::CenterToTree(Bounds treeBounds, bool shouldAnimate, float moveDuration) {
    const glm::vec3 target = TargetFor(treeBounds);
    const glm::vec3 offset = _camera.position - target;
    // Compares the squared distance, so a camera within about 0.00001 units of its target counts
    // as already there and no tween is started.
    if (glm::dot(offset, offset) < 1e-10F)
        co_return;
    if (!shouldAnimate || moveDuration <= 0) {
        _camera.position = target;
        co_return;
    }
    // Registered on `*this`, as the other tweens here are, which lets `PlayEndGameAnimation` stop
    // them together.
    auto tween = engine::Tweens::To<glm::vec3>(
        *this, [this] { return _camera.position; }, [this](const glm::vec3& value) { _camera.position = value; },
        target, engine::Seconds(moveDuration));
    tween.SetEase(engine::Ease::OutSine);
    co_await tween;
}

engine::Task<> BoardCamera::TweenFieldOfView(float to, float duration, engine::Ease ease) {
    auto tween = engine::Tweens::To(
        *this, [this] { return _camera.fieldOfView; }, [this](float value) { _camera.fieldOfView = value; }, to,
        engine::Seconds(duration));
    tween.SetEase(ease);
    co_await tween;
}

engine::Task<> BoardCamera::ChangeCameraFOV(float fromFOV, float toFOV, bool shouldAnimate) {
    // Without animation the camera is left as the caller set it; `toFOV` is not applied here.
    if (fromFOV == toFOV || !shouldAnimate)
        co_return;
    _camera.fieldOfView = fromFOV;
    co_await TweenFieldOfView(toFOV, _settings.durationInSeconds, engine::Ease::OutSine);
}

engine::Task<> BoardCamera::ResetView(Bounds treeBounds, bool shouldAnimate) {
    // The move is not awaited but lasts the same half second as the zoom below; without animation
    // it jumps to its place.
    std::ignore = CenterToTree(treeBounds, shouldAnimate, 0.5F);
    if (!shouldAnimate) {
        _camera.fieldOfView = _cameraInitialFOV;
        co_return;
    }
    co_await TweenFieldOfView(_cameraInitialFOV, 0.5F, engine::Ease::OutQuad);
}

engine::Task<> BoardCamera::ShiftView(glm::vec2 share, bool shouldAnimate) {
    if (!shouldAnimate) {
        _camera.lensShift = share;
        co_return;
    }
    // `share` is the shift to end at, not an amount to add to the present one.
    auto tween = engine::Tweens::To<glm::vec2>(
        *this, [this] { return _camera.lensShift; }, [this](const glm::vec2& value) { _camera.lensShift = value; },
        share, engine::Seconds(_settings.durationInSeconds));
    tween.SetEase(engine::Ease::OutSine);
    co_await tween;
}

engine::Task<> BoardCamera::PlayCameraShakeEffect() {
    co_await engine::Delay(engine::Seconds(_settings.shakeEffectDelay), DestroyToken());
    // Read after the delay, so the bump starts from the view as it is then. With the default curve
    // a view of 40 widens to 41 and returns to 40, although the tween's target is 41.
    const float start = _camera.fieldOfView;
    auto tween = engine::Tweens::To(
        *this, [this] { return _camera.fieldOfView; }, [this](float value) { _camera.fieldOfView = value; }, start + 1,
        engine::Seconds(_settings.shakeEffectDuration));
    tween.SetEase(_settings.shakeEffectEase);
    co_await tween;
}

engine::Task<> BoardCamera::PlayStartGameAnimation(engine::CancellationToken token) {
    // The current view has to be saved before it is overwritten, as it is where the tween ends:
    // with the default settings a view of 30 jumps to 8 and opens back to 30.
    const float target = _camera.fieldOfView;
    _camera.fieldOfView = _settings.fromFOV;
    auto tween = engine::Tweens::To(
        *this, [this] { return _camera.fieldOfView; }, [this](float value) { _camera.fieldOfView = value; }, target,
        engine::Seconds(_settings.durationInSeconds));
    tween.SetEase(_settings.ease);
    // Kept in a local so that the registration lasts as long as the tween is awaited.
    auto registration = token.Register([tween]() mutable { tween.Kill(); });
    co_await tween;
}

engine::Task<> BoardCamera::PlayEndGameAnimation(std::function<void(float fieldOfView)> onStep) {
    // Must come before the new tween is built: older ones would go on writing the same field of
    // view, and the end value is worked out from where they stopped.
    engine::Tweens::Kill(*this);
    auto tween = engine::Tweens::To(
        *this, [this] { return _camera.fieldOfView; },
        [this, onStep = std::move(onStep)](float value) {
            // Written before the callback, so a listener that reads the camera finds the value it
            // is told.
            _camera.fieldOfView = value;
            if (onStep)
                onStep(value);
        },
        _camera.fieldOfView + _settings.endGameFieldOfViewChange, engine::Seconds(_settings.endGameDuration));
    tween.SetEase(_settings.endGameEase);
    co_await tween;
}

bool IsTreeFullyVisible(const engine::Camera& camera, const Bounds& treeBounds, glm::ivec2 targetSize,
                        const engine::Rect& safeArea, std::span<const engine::Rect> uiElementRects,
                        float screenWidthPaddingPercentage) {
    const glm::vec3 min = camera.WorldToScreen(treeBounds.Min, targetSize);
    const glm::vec3 max = camera.WorldToScreen(treeBounds.Max, targetSize);
    // Projection rounds by a hair, and a box exactly at a limit or edge to edge with the HUD must still fit.
    constexpr float slack = 1e-3F;
    // Each side moves inwards by the slack, so a box from 100 to 200 pixels is tested as 100.001
    // to 199.999.
    const engine::Rect tree{min.x + slack, min.y + slack, max.x - min.x - 2 * slack, max.y - min.y - 2 * slack};
    // Only the width has a margin: at the default share, a safe area 1000 pixels wide admits a box
    // of up to 950, while the height may be filled entirely.
    if (tree.width > safeArea.width * screenWidthPaddingPercentage || tree.height > safeArea.height)
        return false;
    // The camera centres on the tiles alone, so marks on one side can push the box off the screen though it is
    // narrow enough.
    if (tree.XMin() < safeArea.XMin() || tree.XMax() > safeArea.XMax() || tree.YMin() < safeArea.YMin() ||
        tree.YMax() > safeArea.YMax())
        return false;
    for (const engine::Rect& element : uiElementRects)
        if (tree.Overlaps(element))
            return false;
    return true;
}

} // namespace zuviva
