/*
 * Turns a press on the screen into clicks on 2D box colliders, and separately detects a double
 * press. Colliders join a static list when enabled and leave it when disabled. On a press, the
 * input system goes through its registered cameras, maps the screen point into the world with each
 * lens, takes the first matching collider in list order and clicks the button on that collider's
 * node. A component beside the feature camera registers it on creation, which makes the system if
 * there is none, and forgets it on destruction.
 */
#include "features/framework/views/ColliderInput.h"

#include "common/frame/AppTools.h"
#include "common/frame/Inputs.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "features/framework/views/FeatureCameras.h"

#include <algorithm>
#include <cmath>

namespace zuviva {
namespace {

std::vector<engine::Ref<BoxCollider2D>>& Colliders() {
    static std::vector<engine::Ref<BoxCollider2D>> colliders;
    return colliders;
}

} // namespace

void BoxCollider2D::Describe(engine::ComponentDescription<BoxCollider2D>& description) {
    description.Field("offset", &BoxCollider2D::_offset).Field("size", &BoxCollider2D::_size);
}

void BoxCollider2D::OnEnabled() {
    Colliders().push_back(engine::Ref<BoxCollider2D>::From(*this));
}

void BoxCollider2D::OnDisabled() {
    std::erase_if(Colliders(),
                  [this](const engine::Ref<BoxCollider2D>& collider) { return !collider || collider.Is(this); });
}

// Returns a copy, so a caller can go on looping while colliders are enabled or disabled.
std::vector<engine::Ref<BoxCollider2D>> BoxCollider2D::All() {
    std::erase_if(Colliders(), [](const engine::Ref<BoxCollider2D>& collider) { return !collider; });
    return Colliders();
}

bool BoxCollider2D::Contains(glm::vec2 world) const {
    auto node = GetNode().Lock();
    if (!node)
        return false;
    // The point has no depth of its own, so it takes the node's world z before going into local
    // space, where offset and size apply. With offset 0 and size 1 the box spans -0.5 to 0.5 on
    // both axes, edges included.
    const glm::vec3 local = node->InverseTransformPoint({world, node->WorldPosition().z});
    const glm::vec2 from = _offset - _size * 0.5F;
    const glm::vec2 to = _offset + _size * 0.5F;
    return local.x >= from.x && local.x <= to.x && local.y >= from.y && local.y <= to.y;
}

void ColliderButton2D::Describe(engine::ComponentDescription<ColliderButton2D>& description) {
    description.Field("_onClick", &ColliderButton2D::_onClickAction);
}

void ColliderButton2D::SetListener(std::function<void()> onClick) {
    _listeners.clear();
    if (onClick)
        _listeners.push_back(std::move(onClick));
}

void ColliderButton2D::OnClick() {
    if (_onClickAction)
        _onClickAction();
    // A listener may call SetListener, which clears _listeners; looping over a copy keeps the
    // running function and the iteration valid.
    auto listeners = _listeners;
    for (const auto& listener : listeners)
        listener();
}

engine::Ref<CollidersInputSystem> CollidersInputSystem::Instance() {
    if (!_instance) {
        auto node = engine::Node::Create("CollidersInputSystem");
        _instance = node->AddComponent<CollidersInputSystem>();
    }
    return _instance;
}

void CollidersInputSystem::RegisterCamera(engine::Ref<FeatureCameraBrain> cam) {
    // A camera registered twice would click the same object twice for one press, so a known one is
    // skipped.
    if (std::ranges::none_of(_cameras, [&](const auto& known) { return known.Lock() == cam.Lock(); }))
        _cameras.push_back(std::move(cam));
}

void CollidersInputSystem::UnregisterCamera(const engine::Ref<FeatureCameraBrain>& cam) {
    std::erase_if(_cameras, [&](const auto& known) { return !known || known.Lock() == cam.Lock(); });
}

engine::Ref<BoxCollider2D> CollidersInputSystem::Hit(const engine::Camera& camera, glm::vec2 screen,
                                                     glm::vec2 screenSize) {
    // A camera that draws into a texture sees the screen point where the texture, laid over the screen, has it.
    const glm::ivec2 target = camera.target ? camera.target->Size() : glm::ivec2(screenSize);
    // Scales screen pixels to target pixels: on a 1000x500 screen with a 500x250 texture the scale
    // is 0.5, so a press at (200, 100) becomes (100, 50). An empty screen size would divide by
    // zero and gets scale 1 instead.
    const glm::vec2 scale = screenSize.x > 0 && screenSize.y > 0 ? glm::vec2(target) / screenSize : glm::vec2(1);
    const glm::vec3 world = camera.ScreenToWorld({screen * scale, camera.nearPlane}, target);
    for (const auto& collider : BoxCollider2D::All()) {
        auto live = collider.Lock();
        auto node = live ? live->GetNode().Lock() : nullptr;
        if (node && live->IsActiveAndEnabled() && camera.Sees(node->Layer()) && live->Contains(world))
            return collider;
    }
    return {};
}

void CollidersInputSystem::Press(glm::vec2 screen, glm::vec2 screenSize) {
    // A click can register or unregister cameras, so the loop runs over a copy.
    const auto cameras = _cameras;
    for (const auto& camera : cameras) {
        auto brain = camera.Lock();
        if (!brain)
            continue;
        auto hit = Hit(brain->Lens(), screen, screenSize).Lock();
        if (!hit)
            continue;
        auto node = hit->GetNode().Lock();
        engine::LogInfo("{}", node->Name());
        if (auto button = node->GetComponent<ColliderButton2D>().Lock())
            button->OnClick();
    }
}

void CollidersInputSystem::OnUpdate(float) {
    if (!Inputs::IsDown())
        return;
    const auto& events = engine::Service<engine::ui::Ui>().Events();
    Press(events.LastPointer().position, {AppTools::screenWidth(), AppTools::screenHeight()});
}

void CollidersInputCameraComponent::OnCreated() {
    auto node = GetNode().Lock();
    _camera = node ? node->GetComponent<FeatureCameraBrain>() : engine::Ref<FeatureCameraBrain>();
    if (_camera)
        CollidersInputSystem::Instance()->RegisterCamera(_camera);
}

void CollidersInputCameraComponent::OnDestroyed() {
    CollidersInputSystem::Forget(_camera);
}

engine::Ref<engine::Node> DoubleTapChecker::Create(std::function<void()> onClick) {
    auto node = engine::Node::Create("DoubleTapChecker");
    node->AddComponent<DoubleTapChecker>()->_onClick = std::move(onClick);
    return node;
}

void DoubleTapChecker::OnUpdate(float deltaSeconds) {
    if (Inputs::IsDown()) {
        // The timer is read before this frame's time is taken off. With frames of 0.2 s, the first
        // press leaves 0.3, then 0.1, then -0.1: a press in the next two frames counts as the
        // second, a later one starts a new wait.
        if (_timer > 0) {
            engine::LogInfo("Double tap");
            // Moved out first because the callback runs after the node, and with it this
            // component, has been told to go.
            auto onClick = std::move(_onClick);
            if (auto node = GetNode().Lock())
                node->Destroy();
            if (onClick)
                onClick();
            return;
        }
        _timer = doubleClickTime;
    }
    _timer -= deltaSeconds;
    // Counts from the first update and is not restarted by a press; running out destroys the node
    // without calling _onClick.
    _lifetime += deltaSeconds;
    if (_lifetime > _maxLifeTime)
        if (auto node = GetNode().Lock())
            node->Destroy();
}

} // namespace zuviva
