/*
 * Builds deferred actions and places interface nodes for feature views. The three routine makers
 * return a callable that starts the matching coroutine of the unnamed namespace once it is given a
 * cancellation token, so nothing runs until a runner calls it. The two placement calls share one
 * conversion, from world to screen to the rectangle's plane, and differ in what they do with its
 * result.
 */
#include "features/framework/host/support/FeatureUtils.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/assets/ResourceRef.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

// Parameters are taken by value, so the coroutine's own frame keeps them across its suspensions.
engine::Task<> WaitForClickBody(float maxWaitTime, std::shared_ptr<std::function<void()>> boolChange,
                                engine::CancellationToken token) {
    // Shared with the action handed out, which the caller may keep and call after the routine has
    // ended.
    auto clicked = std::make_shared<bool>(false);
    if (boolChange)
        *boolChange = [clicked] { *clicked = true; };
    // A click is noticed at the next frame's check, not at the moment it happens. The time is
    // taken off before each wait: from 0.05 with frames of 0.02 it goes 0.03, 0.01, -0.01, so the
    // loop waits three frames.
    while (!*clicked && maxWaitTime > 0) {
        maxWaitTime -= static_cast<float>(engine::Time::DeltaTime().count());
        co_await engine::NextFrame(token);
    }
}

engine::Task<> ActivateAfterDelayBody(std::function<void()> activateCall, float delay,
                                      engine::CancellationToken token) {
    co_await engine::Delay(engine::Seconds{delay}, token);
    if (activateCall)
        activateCall();
}

engine::Task<> ActivateAfterXFramesBody(std::function<void()> activateCall, int frameAmount,
                                        engine::CancellationToken token) {
    for (int i = 0; i < frameAmount; ++i)
        co_await engine::NextFrame(token);
    // With a `frameAmount` of 0 the loop is skipped and the call is made without any suspension.
    if (activateCall)
        activateCall();
}

/// The world point under the screen point where the camera sees `worldPos`, on `rect`'s plane.
std::optional<glm::vec3> PlaceOnRect(const engine::RectTransform& rect, glm::vec3 worldPos,
                                     const engine::Camera& worldPosCamera) {
    // Works through screen space, because the camera that sees `worldPos` need not be the one the
    // canvas is drawn with. The result is empty without a canvas, or when the screen point has no
    // counterpart on the rectangle's plane.
    auto node = rect.GetNode().Lock();
    auto canvas = node ? node->GetComponentInParent<engine::ui::Canvas>() : engine::Ref<engine::ui::Canvas>{};
    if (!canvas) {
        engine::LogError("Couldn't find canvas on {0}", node ? node->DebugName() : rect.DebugName());
        return {};
    }
    const auto screen = worldPosCamera.WorldToScreen(worldPos, engine::Service<engine::ui::Ui>().ScreenSize());
    const auto local = RectTransformExtensions::ScreenPointToLocalPoint(rect, {screen.x, screen.y}, canvas);
    if (!local)
        return {};
    // The node is live here, since the canvas was found through it. A z of 0 keeps the point on
    // the rectangle's own plane.
    return node->TransformPoint({local->x, local->y, 0});
}

} // namespace

void FeatureUtils::PositionRectTransformByWorldPos(const engine::Ref<engine::RectTransform>& rect, glm::vec3 worldPos,
                                                   const engine::Camera& worldPosCamera) {
    auto target = rect.Lock();
    if (!target)
        return;
    if (auto placed = PlaceOnRect(*target, worldPos, worldPosCamera))
        target->GetNode()->SetWorldPosition(*placed);
}

glm::vec3 FeatureUtils::GetUIPositionFromWorldPosition(const engine::Ref<engine::RectTransform>& rect,
                                                       glm::vec3 worldPos, const engine::Camera& worldPosCamera) {
    auto target = rect.Lock();
    // The zero point stands for every failure, so a caller can't tell it from a real result at the
    // origin.
    return target ? PlaceOnRect(*target, worldPos, worldPosCamera).value_or(glm::vec3{0}) : glm::vec3{0};
}

std::function<void()> FeatureUtils::PullUIForFtue(const engine::Ref<engine::Node>& ftueObject) {
    auto canvas = ftueObject->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(32767);
    auto raycaster = ftueObject->AddComponent<engine::ui::GraphicRaycaster>();
    // Undoes the additions in reverse order. Each component is locked first, since the node may be
    // gone by the time the caller runs this.
    return [canvas, raycaster] {
        if (auto live = raycaster.Lock())
            live->Destroy();
        if (auto live = canvas.Lock())
            live->Destroy();
    };
}

Routine FeatureUtils::WaitForClick(float maxWaitTime, std::shared_ptr<std::function<void()>> boolChange) {
    return [maxWaitTime, boolChange](engine::CancellationToken token) {
        return WaitForClickBody(maxWaitTime, boolChange, std::move(token));
    };
}

Routine FeatureUtils::ActivateAfterDelay(std::function<void()> activateCall, float delay) {
    return [activateCall, delay](engine::CancellationToken token) {
        return ActivateAfterDelayBody(activateCall, delay, std::move(token));
    };
}

Routine FeatureUtils::ActivateAfterXFrames(std::function<void()> activateCall, int frameAmount) {
    return [activateCall, frameAmount](engine::CancellationToken token) {
        return ActivateAfterXFramesBody(activateCall, frameAmount, std::move(token));
    };
}

std::string FeatureUtils::GetSpriteStringTag(const AtlasAsset* spriteAsset, int index) {
    if (!spriteAsset)
        return {};
    return fmt::format("<sprite=\"{}\" index={}>", spriteAsset->name, index);
}

void FeatureUtils::AddSingleUseListener(const engine::Ref<engine::ui::Button>& btn, std::function<void()> onClick) {
    // Each call adds its own holder, so the listeners of several calls on one button don't share
    // an action. `btn` must be live here.
    auto holder = btn->GetNode()->AddComponent<FeatureSingleUseButtonAction>();
    auto id = std::make_shared<engine::SubscriptionId>();
    *id = btn->clicked.Subscribe(*holder.Get(), [holder] {
        // Taken out before it runs, since running it destroys its holder.
        auto action = holder ? std::exchange(holder->singleUseAction, {}) : std::function<void()>{};
        // A click that arrives while the action runs, or after it, finds the holder's action
        // already empty and does nothing.
        if (action)
            action();
    });
    // The action cleans up after itself: first the caller's code, then the subscription, then the
    // holder. Button and holder are locked only after `onClick`, which may have destroyed either.
    holder->singleUseAction = [btn, holder, id, onClick = std::move(onClick)] {
        if (onClick)
            onClick();
        if (auto button = btn.Lock())
            button->clicked.Unsubscribe(*id);
        if (auto action = holder.Lock())
            action->Destroy();
    };
}

// Wrapping by remainder rather than by repeated steps: a large step costs nothing, and an empty collection's count
// of 0 leaves the index as it is instead of spinning for ever.
int FeatureUtils::IncreaseLoopingIndex(int index, int count, int increaseAmount) {
    const int result = index + increaseAmount;
    // Index 4 of 5 moved by 3 gives 7, which wraps to 2.
    return count > 0 && result >= count ? result % count : result;
}

int FeatureUtils::DecreaseLoopingIndex(int index, int count, int decreaseAmount) {
    const int result = index - decreaseAmount;
    if (count <= 0 || result >= 0)
        return result;
    // The remainder keeps the sign of `result`: index 1 of 5 moved back by 8 gives -7, whose
    // remainder is -2, and adding 5 makes it 3. A remainder of 0 must stay 0, as adding the count
    // would leave the range.
    const int wrapped = result % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

void FeatureUtils::DestroyChildren(const engine::Ref<engine::Node>& self) {
    auto node = self.Lock();
    if (!node)
        return;
    // Counts down because each child detaches as it is destroyed; going upwards, the later ones
    // would shift and be skipped.
    for (auto i = node->ChildCount(); i > 0; --i)
        if (auto child = node->Child(i - 1).Lock())
            child->DestroyAndDetach();
}

} // namespace zuviva
