#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
struct Camera;
}

namespace zuviva {

class FeatureCameraBrain;

/// A box on its node's plane that the feature's cameras can click through, on the node's layer.
class BoxCollider2D : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BoxCollider2D>& description);

    /// Whether the world point lies in the box.
    bool Contains(glm::vec2 world) const;
    /// Every live collider, in the order they woke.
    static std::vector<engine::Ref<BoxCollider2D>> All();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec2 _offset{0};
    glm::vec2 _size{1};
};

/// A 2D object's button: clicked when a press lands on its collider through a registered camera.
class ColliderButton2D : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ColliderButton2D>& description);

    /// Replaces what code added with this one listener; what content set stays.
    void SetListener(std::function<void()> onClick);
    void OnClick();

private:
    engine::Action _onClickAction;
    std::vector<std::function<void()>> _listeners;
};

/// Turns presses into clicks on the 2D objects that the registered cameras see. Each camera casts its own ray, so
/// an object that two of them see is clicked twice.
class CollidersInputSystem : public engine::Component {
public:
    /// The one system, made on its own node when there is none.
    static engine::Ref<CollidersInputSystem> Instance();

    void RegisterCamera(engine::Ref<FeatureCameraBrain> cam);
    void UnregisterCamera(const engine::Ref<FeatureCameraBrain>& cam);
    /// Unregisters from the system when there is one, making none.
    static void Forget(const engine::Ref<FeatureCameraBrain>& cam) {
        if (auto system = _instance.Lock())
            system->UnregisterCamera(cam);
    }
    std::size_t CameraCount() const { return _cameras.size(); }

    /// What a press at the screen point hits through the camera, or none.
    static engine::Ref<BoxCollider2D> Hit(const engine::Camera& camera, glm::vec2 screen, glm::vec2 screenSize);
    /// The press, through every camera in turn.
    void Press(glm::vec2 screen, glm::vec2 screenSize);

protected:
    void OnUpdate(float deltaSeconds) override;

private:
    static inline engine::Ref<CollidersInputSystem> _instance;
    std::vector<engine::Ref<FeatureCameraBrain>> _cameras;
};

/// Put on a feature camera's node: registers that camera with the input system for its life.
class CollidersInputCameraComponent : public engine::Component {
protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<FeatureCameraBrain> _camera;
};

/// Waits for two presses at most half a second apart, once, and gives up after half a minute.
class DoubleTapChecker : public engine::Component {
public:
    static constexpr float doubleClickTime = 0.5F;

    static engine::Ref<engine::Node> Create(std::function<void()> onClick);

protected:
    void OnUpdate(float deltaSeconds) override;

private:
    float _maxLifeTime = 30;
    float _lifetime = 0;
    float _timer = -1;
    std::function<void()> _onClick;
};

} // namespace zuviva
