#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"
#include "zuviva/screen/board/Bounds.h"

#include <functional>
#include <span>

namespace zuviva {

/// The board camera's tuning.
struct BoardCameraSettings {
    /// Rises to 1 and falls back to 0, so the landing bump leaves the view as it was.
    engine::Curve shakeEffectEase{{{0, 0, engine::Ease::OutSine}, {0.5F, 1, engine::Ease::InSine}, {1, 0}}};
    float shakeEffectDuration = 0.5F;
    float shakeEffectDelay = 0.5F;
    float durationInSeconds = 0.8F;
    engine::Ease ease = engine::Ease::OutQuad;
    float fromFOV = 8;
    /// Where the zoom-out search gives up, so that a HUD rectangle over the board's centre cannot hold it.
    float maxFieldOfView = 110;
    /// The camera's move as a match ends: how much wider it comes to see (narrower when negative), and over how long.
    float endGameFieldOfViewChange = 0;
    float endGameDuration = 1;
    engine::Ease endGameEase = engine::Ease::InOutSine;
};

/// The perspective camera over the table. It stands straight in front of the middle of the laid tiles, keeping the
/// height and tilt it started with, and zooms only by its field of view, never by moving closer.
class BoardCamera final : public engine::Component {
public:
    static constexpr float FOV_DIFF = 0.1F;

    using Settings = BoardCameraSettings;

    /// Takes the camera and measures its offset from the board and its field of view, which a round starts from.
    void Initialize(const engine::Camera& camera, glm::vec3 boardPosition, Settings settings = {});

    engine::Camera& Camera() { return _camera; }
    const engine::Camera& Camera() const { return _camera; }
    const Settings& GetSettings() const { return _settings; }
    float FieldOfView() const { return _camera.fieldOfView; }
    float BoardCameraInitialPositionDeltaY() const { return _boardCameraInitialPositionDeltaY; }
    float CameraInitialFOV() const { return _cameraInitialFOV; }

    /// Where `CenterToTree` puts the camera for these bounds.
    glm::vec3 TargetFor(const Bounds& treeBounds) const;
    engine::Task<> CenterToTree(Bounds treeBounds, bool shouldAnimate, float moveDuration);
    /// Shows a change that the caller has made already: jumps back to `fromFOV` and eases to `toFOV`.
    engine::Task<> ChangeCameraFOV(float fromFOV, float toFOV, bool shouldAnimate);
    void IncreaseFOVByDiff() { _camera.fieldOfView += FOV_DIFF; }
    void DecreaseFOVByDiff() { _camera.fieldOfView -= FOV_DIFF; }
    /// Back to the field of view of the start, over the tree's centre.
    engine::Task<> ResetView(Bounds treeBounds, bool shouldAnimate);
    /// Where the picture of the table is slid across the screen, as a share of its width and height; the camera
    /// itself stays where it is.
    glm::vec2 ViewShift() const { return _camera.lensShift; }
    void SetViewShift(glm::vec2 share) { _camera.lensShift = share; }
    engine::Task<> ShiftView(glm::vec2 share, bool shouldAnimate);
    engine::Task<> PlayCameraShakeEffect();
    /// Opens out from a narrow view to the current one as a match starts.
    engine::Task<> PlayStartGameAnimation(engine::CancellationToken token = {});
    /// The move of the match's end, from wherever the camera stands: it takes over from any move under way, and a
    /// second one starts again from there. Told of each field of view on the way.
    engine::Task<> PlayEndGameAnimation(std::function<void(float fieldOfView)> onStep = {});

private:
    engine::Task<> TweenFieldOfView(float to, float duration, engine::Ease ease);

    engine::Camera _camera;
    Settings _settings;
    float _boardCameraInitialPositionDeltaY = 0;
    float _cameraInitialFOV = 60;
};

/// Whether the tiles' box, seen through the camera, lies in the safe area, fits its width with a margin, and stays
/// clear of every HUD rectangle. All rectangles are in target pixels from the bottom-left.
bool IsTreeFullyVisible(const engine::Camera& camera, const Bounds& treeBounds, glm::ivec2 targetSize,
                        const engine::Rect& safeArea, std::span<const engine::Rect> uiElementRects,
                        float screenWidthPaddingPercentage = 0.95F);

} // namespace zuviva
