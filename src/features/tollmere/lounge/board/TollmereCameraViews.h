#pragma once

#include "common/frame/Ticker.h"
#include "engine/async/Task.h"
#include "features/framework/views/FeatureCameras.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <array>

#include <glm/vec2.hpp>

namespace zuviva {

/// The share of the way a blend of that style has gone at a share `t` of its time.
float CameraBlendProgress(eCameraBlendStyle style, const CameraBlendCurve& curve, float t);

/// The board world's four cameras: the free one the player drags between turns, the one that follows the piece
/// during a turn, one over the whole board and one that zooms onto a tile. The one with the top priority is seen,
/// blended from the last by the style and time of the switch. The board world is flat, so the lens is applied by
/// moving and scaling `_world` under the world's canvas.
class TollmereCameraView : public BaseFeatureCameraView, public ITollmereLoungeModule, public ICameraView {
public:
    static constexpr int CAM_ACTIVE_PRIORITY = 999;
    static constexpr int CAM_INACTIVE_PRIORITY = -999;
    enum Cam : std::size_t { Follow = 0, Centre = 1, Zoom = 2, Pan = 3 };

    static void Describe(engine::ComponentDescription<TollmereCameraView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) override;

    engine::Ref<FeatureCameraBrain> MainCamera() const override { return _brain; }
    engine::Task<> ZoomToTarget(glm::vec3 position, float zoomRatio, float duration, eCameraBlendStyle style,
                                CameraBlendCurve curve = {}) override;
    engine::Task<> ChangeToCenterCamera(float duration, eCameraBlendStyle style, CameraBlendCurve curve = {}) override;
    engine::Task<> ReturnToPlayerFollowCam(float duration, eCameraBlendStyle style,
                                           CameraBlendCurve curve = {}) override;
    engine::Task<> DoShake(float force, float sustainTime) override {
        return BaseFeatureCameraView::DoShake(force, sustainTime);
    }
    void ReturnToAppropriateNormalCamera() override;

    void CutToPanCamera();
    void BlendToFollowCamera(float duration, eCameraBlendStyle style, CameraBlendCurve curve = {});

    int Priority(Cam cam) const { return _priorities[cam]; }
    engine::Ref<FeatureVirtualCamera> Camera(Cam cam) const;
    bool wasInNormalCam() const { return _wasInNormalCam; }
    bool inTurn() const { return _inTurn; }
    float zoomCamOrthoSize() const { return _zoomCamOrthoSize; }
    eCameraBlendStyle blendStyle() const { return _blendStyle; }
    float blendDuration() const { return _blendDuration; }

    /// Where the lens stands now and half the height it takes in, blends included.
    struct Pose {
        glm::vec2 position{0};
        float size = 1;
    };
    Pose CurrentPose() const;

protected:
    void OnUpdate(float deltaSeconds) override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    void SetBlend(float duration, eCameraBlendStyle style, CameraBlendCurve curve);
    void Activate(Cam cam);
    Pose PoseOf(Cam cam) const;
    void FollowTarget();
    void ApplyLens(const Pose& pose);
    RoutineHandle StartOnHost(std::function<engine::Task<>(engine::CancellationToken)> body);

    engine::Ref<FeatureVirtualCamera> _normalCam;
    engine::Ref<FeatureVirtualCamera> _centerCam;
    engine::Ref<FeatureVirtualCamera> _zoomCam;
    engine::Ref<FeatureVirtualCamera> _panCam;
    std::array<int, 4> _priorities{CAM_INACTIVE_PRIORITY, CAM_INACTIVE_PRIORITY, CAM_INACTIVE_PRIORITY,
                                   CAM_ACTIVE_PRIORITY};
    engine::Ref<engine::Node> _zoomCamTarget;
    engine::Ref<engine::Node> _world;
    engine::Ref<engine::Node> _followTarget;
    bool _inTurn = false;
    float _zoomCamOrthoSize = 0;
    bool _wasInNormalCam = true;
    engine::Ref<ITollmereController> _iTollmere;

    Cam _active = Pan;
    Pose _from;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    eCameraBlendStyle _blendStyle = eCameraBlendStyle::Cut;
    CameraBlendCurve _blendCurve;
};

/// Lets the player drag the free camera, but only with the finger over the board's picture: a drag that starts
/// on a button or a bar leaves the board alone.
class TollmerePanCameraView : public PanCamera, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmerePanCameraView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    const std::shared_ptr<IMainViewRawImage>& mainViewRawImage() const { return _mainViewRawImage; }

protected:
    void OnUpdate(float deltaSeconds) override;
    void TryMoveByInput() override;

private:
    engine::Ref<ITollmereController> _iTollmere;
    std::shared_ptr<IMainViewRawImage> _mainViewRawImage;
    glm::vec2 _boundsMin{-1e6F};
    glm::vec2 _boundsMax{1e6F};
};

} // namespace zuviva
