#pragma once

#include "common/frame/Ticker.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Node;
class RectTransform;
template <typename T>
class Ref;
namespace ui {
class Button;
}
} // namespace engine

namespace zuviva {

struct AtlasAsset;

/// Holds the one-shot action that `FeatureUtils::AddSingleUseListener` puts on a button; it goes after the click.
class FeatureSingleUseButtonAction : public engine::Component {
public:
    std::function<void()> singleUseAction;
};

/// Small chores of feature views: waits for a click, a delay or some frames, the text's sprite tag, one-shot button
/// listeners, indexes that wrap round, shuffling and emptying a node. The routines run on whichever runner the
/// caller starts them on.
class FeatureUtils {
public:
    /// A routine that puts into `boolChange` the action that ends it, then ends once that action is called or
    /// `maxWaitTime` seconds of game time have passed; a time of 0 or less ends it at once.
    static Routine WaitForClick(float maxWaitTime, std::shared_ptr<std::function<void()>> boolChange);
    /// Waits `delay` seconds of game time, then calls `activateCall`.
    static Routine ActivateAfterDelay(std::function<void()> activateCall, float delay);
    /// Waits `frameAmount` frames (none for 0 or less), then calls `activateCall`.
    static Routine ActivateAfterXFrames(std::function<void()> activateCall, int frameAmount);

    /// The rich-text tag of sprite `index` of the atlas: `<sprite="Icons" index=3>`; "" without an atlas.
    static std::string GetSpriteStringTag(const AtlasAsset* spriteAsset, int index);

    /// Moves `rect` over the point of the screen where `worldPosCamera` sees `worldPos`. Without a canvas above it,
    /// logs "Couldn't find canvas on" the rectangle and leaves it.
    static void PositionRectTransformByWorldPos(const engine::Ref<engine::RectTransform>& rect, glm::vec3 worldPos,
                                                const engine::Camera& worldPosCamera);
    /// Where that move would put `rect`, in world space; the zero point without a canvas.
    static glm::vec3 GetUIPositionFromWorldPosition(const engine::Ref<engine::RectTransform>& rect, glm::vec3 worldPos,
                                                    const engine::Camera& worldPosCamera);
    /// Draws `ftueObject` above all other UI and lets it take pointer input, for a first-time tutorial; the result
    /// puts it back.
    static std::function<void()> PullUIForFtue(const engine::Ref<engine::Node>& ftueObject);

    /// Only the first click after the call runs `onClick`; the listener and its holder then go.
    static void AddSingleUseListener(const engine::Ref<engine::ui::Button>& btn, std::function<void()> onClick);

    /// `index` + `increaseAmount`, wrapped below `count`; a negative sum is returned as it is.
    static int IncreaseLoopingIndex(int index, int count, int increaseAmount);
    /// `index` - `decreaseAmount`, wrapped above 0; a result of `count` or more is returned as it is.
    static int DecreaseLoopingIndex(int index, int count, int decreaseAmount);

    /// Shuffles in place.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random{std::random_device{}()};
        for (auto n = list.size(); n > 1; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(list[pick(random)], list[n - 1]);
        }
    }

    /// Detaches and destroys every child, from the last to the first, so that `self` counts none at once.
    static void DestroyChildren(const engine::Ref<engine::Node>& self);
};

} // namespace zuviva
