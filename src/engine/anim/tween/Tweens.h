#pragma once

#include "engine/anim/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Component;
class FrameLoop;
class Node;
class RectTransform;

enum class Axis { X, Y, Z };

enum class RotateMode {
    /// The shortest way round to the given angles.
    Fast,
    /// Literally from the current angles to the given ones, so that 0 to 720 turns twice.
    Beyond360,
};

/// Makes tweens and runs them all, once a frame after the scene's updates. Each factory ties its tween to the
/// object it moves (the tweens of a node's rectangle count as the node's); a tween on a component needs the
/// component to offer the property (an `AlphaTarget` to fade) and throws `std::invalid_argument` otherwise. A
/// factory given an absent object throws `MissingObject`.
class Tweens {
public:
    static Tween Move(const Ref<Node>& node, glm::vec3 world, Seconds duration);
    static Tween MoveLocal(const Ref<Node>& node, glm::vec3 local, Seconds duration);
    static Tween MoveAxis(const Ref<Node>& node, Axis axis, float world, Seconds duration);
    static Tween MoveLocalAxis(const Ref<Node>& node, Axis axis, float local, Seconds duration);
    /// The anchored position of a UI node's rectangle.
    static Tween MoveAnchored(const Ref<RectTransform>& rect, glm::vec2 position, Seconds duration);
    static Tween MoveAnchoredAxis(const Ref<RectTransform>& rect, Axis axis, float position, Seconds duration);
    /// The size of a UI node's rectangle, as a bar's fill grows.
    static Tween Resize(const Ref<RectTransform>& rect, glm::vec2 size, Seconds duration);
    static Tween ResizeAxis(const Ref<RectTransform>& rect, Axis axis, float size, Seconds duration);
    static Tween Scale(const Ref<Node>& node, glm::vec3 scale, Seconds duration);
    static Tween Scale(const Ref<Node>& node, float uniform, Seconds duration);
    /// Local Euler angles in degrees.
    static Tween Rotate(const Ref<Node>& node, glm::vec3 degrees, Seconds duration, RotateMode mode = RotateMode::Fast);
    static Tween Recolor(const Ref<Component>& graphic, glm::vec4 color, Seconds duration);
    static Tween Fade(const Ref<Component>& target, float alpha, Seconds duration);
    static Tween Fill(const Ref<Component>& image, float amount, Seconds duration);
    /// Any value of `owner`'s, through a getter and a setter; it ends with `owner`.
    template <typename T>
    static Tween To(const Object& owner, std::function<T()> get, std::function<void(const T&)> set, T end,
                    Seconds duration) {
        auto core = std::make_shared<detail::PropertyCore<T>>(owner, std::move(get), std::move(set), end, duration);
        Add(core);
        return Tween(core);
    }
    static Tween To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
                    Seconds duration);
    /// An empty sequence tied to `owner`.
    static Sequence NewSequence(const Object& owner);

    /// Kills the running tweens of `target` (those made on it, not those nested in sequences); says how many.
    static int Kill(const Object& target, bool complete = false);
    static int Complete(const Object& target);
    static bool IsTweening(const Object& target);
    /// Tweens that have not ended, nested ones left out.
    static std::size_t Count();
    /// How long until a tween that will end starts to move: zero while one moves, none when no such tween waits.
    /// Endless loops and paused tweens count as still; a delay is measured in the tween's own time.
    static std::optional<Seconds> UntilNextMove();
    /// Kills every tween, for a restart or between tests.
    static void KillAll();

    /// Advances every running tween by the frame's time.
    static void Update(Seconds scaledDelta, Seconds unscaledDelta);
    /// After the scene's updates and before its late updates, as animation expects.
    static constexpr int PhaseOrder = 150;
    static void AddPhase(FrameLoop& loop);

    /// For the tweens' own machinery.
    static void Add(std::shared_ptr<detail::TweenCore> core);
    static void Claim(detail::TweenCore& core);
    static void Release(const detail::TweenCore& core);
};

} // namespace engine
