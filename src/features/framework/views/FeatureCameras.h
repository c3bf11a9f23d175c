#pragma once

#include "common/events/Callback.h"
#include "common/events/EventSync.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class RenderTexture;
namespace ui {
class RawImage;
class Canvas;
} // namespace ui
} // namespace engine

namespace zuviva {

/// Everything that must know the texture a feature draws its own scene into.
class IRenderTextureReceiver {
public:
    virtual ~IRenderTextureReceiver() = default;
    virtual void SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) = 0;
};

/// A lens of the feature's scene: where it looks from and how much it takes in. The brain draws through the lens
/// of the virtual camera that is on.
class FeatureVirtualCamera : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FeatureVirtualCamera>& description);

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    /// Where the lens stands after its bounds have limited it: its node's place, kept inside `_bounds` when set.
    glm::vec3 CorrectedPosition() const;
    void SetBounds(glm::vec2 min, glm::vec2 max) { _bounds = std::pair{min, max}; }

private:
    float _orthographicSize = 5;
    std::optional<std::pair<glm::vec2, glm::vec2>> _bounds;
};

/// Shakes the brain's camera: a jolt that holds for its sustain time and then dies away.
class FeatureImpulseSource : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FeatureImpulseSource>& description);

    void SetSustainTime(float seconds) { _sustainTime = seconds; }
    void GenerateImpulse(float force);
    /// The offset of the shake at this moment, in world units.
    glm::vec2 Offset() const;

private:
    float _sustainTime = 0.2F;
    float _decayTime = 0.3F;
    float _force = 0;
    double _started = -1;
};

/// The feature's real camera, driven by the active virtual camera below the same view.
class FeatureCameraBrain : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FeatureCameraBrain>& description);

    engine::Camera& Camera() { return _camera; }
    const engine::Camera& Camera() const { return _camera; }
    void SetActiveCamera(engine::Ref<FeatureVirtualCamera> camera) { _active = std::move(camera); }
    void SetImpulse(engine::Ref<FeatureImpulseSource> impulse) { _impulse = std::move(impulse); }
    /// The camera as it draws now: the active lens's place and size, shaken by the impulse.
    engine::Camera Lens() const;

private:
    engine::Camera _camera;
    engine::Ref<FeatureVirtualCamera> _active;
    engine::Ref<FeatureImpulseSource> _impulse;
};

/// What a feature knows of its own camera.
class IFeatureCameraView {
public:
    virtual ~IFeatureCameraView() = default;
    virtual engine::Ref<FeatureCameraBrain> MainCamera() const = 0;
    virtual engine::Task<> DoShake(float force, float sustainTime) = 0;
};

/// Points the feature's camera at the texture and fits the lenses to its shape. This one keeps the design's width
/// on a texture wider than the design; `FeatureCameraView` widens the view on a narrower one instead.
class BaseFeatureCameraView : public engine::Component, public IRenderTextureReceiver {
public:
    static void Describe(engine::ComponentDescription<BaseFeatureCameraView>& description);

    virtual engine::Ref<FeatureCameraBrain> MainCamera() const { return _brain; }
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) override;
    virtual void AdjustCameras(const std::shared_ptr<engine::RenderTexture>& rt,
                               const std::vector<engine::Ref<FeatureVirtualCamera>>& cameras);
    virtual void AdjustCameraOrthographicSize(FeatureVirtualCamera& cam, float originalOrthographicSize,
                                              glm::vec2 currentResolution);
    virtual engine::Task<> DoShake(float force, float sustainTime);

    /// The design's width over its height, against the target's.
    float AspectFactor(glm::vec2 currentResolution) const;

    glm::vec2 originalResolution{1920, 1080};

protected:
    template <typename T>
    static void DescribeBase(engine::ComponentDescription<T>& description);

    engine::Ref<FeatureCameraBrain> _brain;
    engine::Ref<FeatureImpulseSource> _impulseSource;
};

class FeatureCameraView : public BaseFeatureCameraView, public IFeatureCameraView {
public:
    static void Describe(engine::ComponentDescription<FeatureCameraView>& description);

    engine::Ref<FeatureCameraBrain> MainCamera() const override { return _brain; }
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) override;
    void AdjustCameraOrthographicSize(FeatureVirtualCamera& cam, float originalOrthographicSize,
                                      glm::vec2 currentResolution) override;
    engine::Task<> DoShake(float force, float sustainTime) override {
        return BaseFeatureCameraView::DoShake(force, sustainTime);
    }

private:
    engine::Ref<FeatureVirtualCamera> _normalCam;
};

/// Shows the feature's texture on a raw image.
class RawImageRTReceiverView : public engine::Component, public IRenderTextureReceiver {
public:
    static void Describe(engine::ComponentDescription<RawImageRTReceiverView>& description);
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) override;

protected:
    engine::Ref<engine::ui::RawImage> _image;
};

/// The raw image of the feature's main view, which also knows whether the pointer is over it.
class IMainViewRawImage {
public:
    virtual ~IMainViewRawImage() = default;
    virtual engine::Ref<engine::Node> View() const = 0;
    virtual bool IsOverUI() const = 0;
};

class MainRawImageRTReceiverView : public RawImageRTReceiverView,
                                   public IMainViewRawImage,
                                   public engine::ui::PointerEnterHandler,
                                   public engine::ui::PointerExitHandler {
public:
    static void Describe(engine::ComponentDescription<MainRawImageRTReceiverView>& description);

    engine::Ref<engine::Node> View() const override { return GetNode(); }
    bool IsOverUI() const override { return _isOnThisUI; }
    void OnPointerEnter(engine::ui::PointerData&) override { _isOnThisUI = true; }
    void OnPointerExit(engine::ui::PointerData&) override { _isOnThisUI = false; }

private:
    bool _isOnThisUI = false;
};

/// Frees its camera's texture together with the camera.
class ReleaseRenderTexture : public engine::Component {
protected:
    void OnDestroyed() override;
};

/// A lens that the player moves with a finger, at a speed relative to the screen.
class PanCamera : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PanCamera>& description);

    /// The move of a finger that went `delta` pixels on a screen of `screen` pixels, on the lens's own axes.
    glm::vec3 PanFor(glm::vec2 delta, glm::vec2 screen) const;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaSeconds) override;
    void ResetToCorrectedPosition();
    virtual void TryMoveByInput();
    static bool IsInputPressed();

    float _speedMobile = 15;
    bool _invertXMobile = false;
    bool _invertYMobile = false;
    engine::Ref<FeatureVirtualCamera> _vCam;
};

enum class eSwipeType { Horizontal = 0, Vertical = 1 };

/// A base for paged feature views that turn a page by a swipe: a flick past the threshold turns at once, a slower
/// drag follows the finger and, when let go, turns past the threshold or springs back.
class BaseFeatureSwipeArea : public engine::Component, public engine::ui::DragHandler {
public:
    engine::Event<int> onPageChangedEnd;
    engine::Event<int, bool> onPageChangeStart;
    engine::Event<> onPageSwipeComplete;
    engine::Event<float> onDrag;

    bool isDragging() const { return _isDragging; }
    void setIsDragging(bool dragging) { _isDragging = dragging; }

    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;
    /// Back from the background, the current page is put straight.
    void OnApplicationFocus(bool hasFocus);
    virtual void StartScreenChange() {}

protected:
    template <typename T>
    static void DescribeSwipe(engine::ComponentDescription<T>& description);

    virtual void OnDragStart(const engine::ui::PointerData& data);
    virtual void ChangePage(int change, bool isAnimate, bool forceChange) = 0;
    virtual void DragPage(float totalChange) = 0;
    float GetDragOffset(glm::vec2 position) const;
    void ResetDragVariables();

    int _swipeThreshold = 100;
    int _step = 1;
    eSwipeType _swipeType = eSwipeType::Horizontal;
    bool _invertDirection = false;
    bool _isDragging = false;
    bool _isAnimating = false;
    glm::vec2 _dragStartPos{0};
    float _lastTotalDragDelta = 0;

private:
    int GetPageIncrementDirection(float totalDragOffset) const;
};

/// Keeps a view over the whole screen, or its safe area, through every change of the window's size.
class FeatureFullScreenRectTransform : public engine::Component {
public:
    static constexpr const char* tagName = "rootCanvas";

    static void Describe(engine::ComponentDescription<FeatureFullScreenRectTransform>& description);

    void Resize();
    bool useSafeArea() const { return _useSafeArea; }
    int ResizeCount() const { return _currentResizeCount; }
    /// The root canvas the view covers: the outermost canvas above it, found once.
    engine::Ref<engine::ui::Canvas> Root();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    engine::Ref<engine::ui::Canvas> _root;

    bool _useSafeArea = false;
    bool _persistentResize = false;
    int _persistentResizeLimit = 3;
    std::optional<EventSync> _resizer;
    int _currentResizeCount = 0;
    Callback<> _onScreenSize;
    glm::vec2 _lastSize{-1};
};

} // namespace zuviva
