/*
 * Builds tweens for properties of nodes, rectangles and components, keeps them in one shared list
 * and moves them on each time `Update` runs. A factory wraps a getter and a setter in a core, adds
 * it to the list and tags it with a key of object, channel and component mask. `Claim` compares
 * those keys: an older tween that overlaps loses its claim and is marked as overridden, and the
 * next `Update` to reach it kills it. `Kill` leaves ended cores in the list, and `Update` drops
 * them after its pass.
 */
#include "engine/anim/tween/Tweens.h"

#include "engine/anim/AnimTargets.h"
#include "engine/anim/tween/SequenceCore.h"
#include "engine/async/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/object/KeptRoom.h"
#include "engine/render/frame/Redraw.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

/// Which property of its object a tween drives, so that two tweens of one property find each other.
enum Channel : std::uint8_t { Position = 1, Sizing, Scaling, Rotation, Colour, Filling };
// The bits of x, y and z together: 1 + 2 + 4.
constexpr std::uint8_t AllAxes = 7;
// The fourth component of a colour. It lies within `AllChannels` (15 & 8 = 8), so a fade and a
// recolour of one component overlap and the later one takes over.
constexpr std::uint8_t AlphaMask = 8;
constexpr std::uint8_t AllChannels = 15;

// X, Y and Z give 1, 2 and 4, so tweens of different axes do not overlap (1 & 2 = 0), while each
// overlaps a tween of all axes (7 & 2 = 2).
std::uint8_t AxisMask(Axis axis) {
    return static_cast<std::uint8_t>(1u << static_cast<int>(axis));
}

// One property held by a started tween. `owner` is the tween that drives it, perhaps one nested in
// a sequence, and `top` is the core that `Claim` was called with. `owner` is a raw pointer, so it
// is followed only after `top` has been locked.
struct PropertyClaim {
    detail::PropertyKey key;
    detail::TweenCore* owner;
    std::weak_ptr<detail::TweenCore> top;
};

struct Running {
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    std::vector<PropertyClaim> claims;
    /// The list that each frame's update walks, kept so that a running tween does not allocate one every frame.
    std::vector<std::shared_ptr<detail::TweenCore>> updating;
    /// The properties of a tween that starts, kept for the same reason.
    std::vector<std::pair<detail::PropertyKey, detail::TweenCore*>> keys;
};

// Created on first use and shared by all the static methods of `Tweens`.
Running& State() {
    static Running running;
    return running;
}

template <typename T>
Tween Make(const Object& target, std::function<T()> get, std::function<void(const T&)> set, T end, Seconds duration,
           detail::PropertyKey key) {
    // `To` has already put the core in the running list; the key is added afterwards and is read
    // when the tween's keys are collected for `Claim`.
    auto tween = Tweens::To<T>(target, std::move(get), std::move(set), end, duration);
    tween.Core()->key = key;
    return tween;
}

/// A rectangle owns its node's x and y, so a move of the node is handed on to it.
void Placed(Node& node) {
    if (auto rect = node.GetComponent<RectTransform>())
        rect->AdoptPosition();
}

/// A rectangle's tweens count as its node's, so that killing the node's tweens stops them too.
Tween OfNode(Tween tween, const Ref<RectTransform>& rect) {
    // Changes only the id that `Kill` and `IsTweening` compare, so these tweens are found through
    // the node and not through the rectangle. The core's `target`, which is a separate field,
    // stays as it was.
    tween.Core()->targetId = rect->GetNode().Get().get();
    return tween;
}

// Looks up the interface at run time, so a component that lacks it fails in the factory call and
// not in a later frame.
template <typename Interface>
std::shared_ptr<Interface> Offering(const Ref<Component>& component, const char* what) {
    auto target = std::dynamic_pointer_cast<Interface>(component.Get());
    if (!target)
        throw std::invalid_argument(component->DebugName() + " has no " + what + " to tween");
    return target;
}

} // namespace

Tween Tweens::Move(const Ref<Node>& node, glm::vec3 world, Seconds duration) {
    return Make<glm::vec3>(
        *node.Get(), [node] { return node->WorldPosition(); },
        [node](const glm::vec3& value) {
            node->SetWorldPosition(value);
            Placed(*node);
        },
        world, duration, {node.Get().get(), Position, AllAxes});
}

Tween Tweens::MoveLocal(const Ref<Node>& node, glm::vec3 local, Seconds duration) {
    return Make<glm::vec3>(
        *node.Get(), [node] { return node->LocalPosition(); },
        [node](const glm::vec3& value) {
            node->SetLocalPosition(value);
            Placed(*node);
        },
        local, duration, {node.Get().get(), Position, AllAxes});
}

Tween Tweens::MoveAxis(const Ref<Node>& node, Axis axis, float world, Seconds duration) {
    const int index = static_cast<int>(axis);
    return Make<float>(
        *node.Get(), [node, index] { return node->WorldPosition()[index]; },
        [node, index](const float& value) {
            // Reads the whole position afresh at each step and replaces one component, so that a
            // tween of another axis can run beside this one without its value being overwritten by
            // an old one.
            auto position = node->WorldPosition();
            position[index] = value;
            node->SetWorldPosition(position);
            Placed(*node);
        },
        world, duration, {node.Get().get(), Position, AxisMask(axis)});
}

Tween Tweens::MoveLocalAxis(const Ref<Node>& node, Axis axis, float local, Seconds duration) {
    const int index = static_cast<int>(axis);
    return Make<float>(
        *node.Get(), [node, index] { return node->LocalPosition()[index]; },
        [node, index](const float& value) {
            auto position = node->LocalPosition();
            position[index] = value;
            node->SetLocalPosition(position);
            Placed(*node);
        },
        local, duration, {node.Get().get(), Position, AxisMask(axis)});
}

// The key names the node and not the rectangle, so that this tween and the node's own moves find
// each other. Its mask is 1 | 2 = 3, which leaves a tween of the node's z alone (3 & 4 = 0).
Tween Tweens::MoveAnchored(const Ref<RectTransform>& rect, glm::vec2 position, Seconds duration) {
    auto node = rect->GetNode();
    return OfNode(Make<glm::vec2>(
                      *rect.Get(), [rect] { return rect->AnchoredPosition(); },
                      [rect](const glm::vec2& value) { rect->SetAnchoredPosition(value); }, position, duration,
                      {node.Get().get(), Position, static_cast<std::uint8_t>(AxisMask(Axis::X) | AxisMask(Axis::Y))}),
                  rect);
}

Tween Tweens::MoveAnchoredAxis(const Ref<RectTransform>& rect, Axis axis, float position, Seconds duration) {
    // Z has index 2, which would read past the end of the two-component anchored position.
    if (axis == Axis::Z)
        throw std::invalid_argument("An anchored position has no z");
    const int index = static_cast<int>(axis);
    auto node = rect->GetNode();
    return OfNode(Make<float>(
                      *rect.Get(), [rect, index] { return rect->AnchoredPosition()[index]; },
                      [rect, index](const float& value) {
                          auto anchored = rect->AnchoredPosition();
                          anchored[index] = value;
                          rect->SetAnchoredPosition(anchored);
                      },
                      position, duration, {node.Get().get(), Position, AxisMask(axis)}),
                  rect);
}

Tween Tweens::Resize(const Ref<RectTransform>& rect, glm::vec2 size, Seconds duration) {
    return OfNode(Make<glm::vec2>(
                      *rect.Get(), [rect] { return rect->Size(); },
                      [rect](const glm::vec2& value) {
                          rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, value.x);
                          rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, value.y);
                      },
                      size, duration,
                      {rect.Get().get(), Sizing, static_cast<std::uint8_t>(AxisMask(Axis::X) | AxisMask(Axis::Y))}),
                  rect);
}

Tween Tweens::ResizeAxis(const Ref<RectTransform>& rect, Axis axis, float size, Seconds duration) {
    // As with the anchored position, index 2 would lie outside the two-component size.
    if (axis == Axis::Z)
        throw std::invalid_argument("A rectangle has no depth");
    const int index = static_cast<int>(axis);
    const auto along = axis == Axis::X ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    return OfNode(Make<float>(
                      *rect.Get(), [rect, index] { return rect->Size()[index]; },
                      [rect, along](const float& value) { rect->SetSizeWithCurrentAnchors(along, value); }, size,
                      duration, {rect.Get().get(), Sizing, AxisMask(axis)}),
                  rect);
}

Tween Tweens::Scale(const Ref<Node>& node, glm::vec3 scale, Seconds duration) {
    return Make<glm::vec3>(
        *node.Get(), [node] { return node->LocalScale(); },
        [node](const glm::vec3& value) { node->SetLocalScale(value); }, scale, duration,
        {node.Get().get(), Scaling, AllAxes});
}

Tween Tweens::Scale(const Ref<Node>& node, float uniform, Seconds duration) {
    return Scale(node, glm::vec3(uniform), duration);
}

Tween Tweens::Rotate(const Ref<Node>& node, glm::vec3 degrees, Seconds duration, RotateMode mode) {
    auto tween = Make<glm::vec3>(
        *node.Get(), [node] { return node->LocalEulerAngles(); },
        [node](const glm::vec3& value) { node->SetLocalEulerAngles(value); }, degrees, duration,
        {node.Get().get(), Rotation, AllAxes});
    // The end is adjusted when the tween begins and not here, because the start angles are not
    // read until then. With `Beyond360` no adjustment is set and the angles are taken literally.
    if (mode == RotateMode::Fast) {
        // The cast holds because `Make<glm::vec3>` creates exactly this core type. The callback is
        // stored in the core it refers to, so a plain reference is enough; a shared pointer would
        // make the core keep itself alive.
        auto& core = static_cast<detail::PropertyCore<glm::vec3>&>(*tween.Core());
        core.adjustEnd = [&core](const glm::vec3& start, const glm::vec3& end) {
            // Asked at the start, since `SetRelative` is chained after the factory returns. A
            // relative end is an offset already added to the start, so 720 still turns twice.
            if (core.relative)
                return end;
            glm::vec3 shortest = end;
            for (int axis = 0; axis < 3; ++axis) {
                // The remainder lies between -180 and 180. From 350 to 10 the difference is -340,
                // which gives a turn of 20 and an end of 370, so the angle goes forward through
                // 360 and not back by 340.
                float turn = std::remainder(end[axis] - start[axis], 360.0f);
                shortest[axis] = start[axis] + turn;
            }
            return shortest;
        };
    }
    return tween;
}

Tween Tweens::Recolor(const Ref<Component>& graphic, glm::vec4 color, Seconds duration) {
    auto target = Offering<ColorTarget>(graphic, "colour");
    // The callbacks hold the target weakly, so that a running tween does not keep the component
    // alive.
    std::weak_ptr<ColorTarget> weak = target;
    return Make<glm::vec4>(
        *graphic.Get(), [weak] { return weak.lock()->GetColor(); },
        [weak](const glm::vec4& value) { weak.lock()->SetColor(value); }, color, duration,
        {graphic.Get().get(), Colour, AllChannels});
}

Tween Tweens::Fade(const Ref<Component>& target, float alpha, Seconds duration) {
    auto faded = Offering<AlphaTarget>(target, "alpha");
    std::weak_ptr<AlphaTarget> weak = faded;
    return Make<float>(
        *target.Get(), [weak] { return weak.lock()->Alpha(); },
        [weak](const float& value) { weak.lock()->SetAlpha(value); }, alpha, duration,
        {target.Get().get(), Colour, AlphaMask});
}

Tween Tweens::Fill(const Ref<Component>& image, float amount, Seconds duration) {
    auto filled = Offering<FillTarget>(image, "fill");
    std::weak_ptr<FillTarget> weak = filled;
    return Make<float>(
        *image.Get(), [weak] { return weak.lock()->FillAmount(); },
        [weak](const float& value) { weak.lock()->SetFillAmount(std::clamp(value, 0.0f, 1.0f)); }, amount, duration,
        {image.Get().get(), Filling, 1});
}

Tween Tweens::To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
                 Seconds duration) {
    // The explicit `<float>` picks the template and not this overload again. No key is set, as a
    // free getter and setter name no property.
    return To<float>(owner, std::move(get), [set = std::move(set)](const float& value) { set(value); }, end, duration);
}

Sequence Tweens::NewSequence(const Object& owner) {
    auto core = std::make_shared<detail::SequenceCore>(owner);
    // The sequence is listed like any tween, and `Update` moves it; the tweens nested in it are
    // skipped there.
    Add(core);
    return Sequence(core);
}

void Tweens::Add(std::shared_ptr<detail::TweenCore> core) {
    // `Update` walks a copy of this list, so a tween added during its pass first moves in the next
    // one.
    State().tweens.push_back(std::move(core));
}

int Tweens::Kill(const Object& target, bool complete) {
    int count = 0;
    // By index over those running now: what the kills set off may start tweens, which this leaves alone, and only
    // the frame's update takes ended tweens off the list.
    const auto& running = State().tweens;
    const std::size_t before = running.size();
    // `before` leaves out tweens added meanwhile, and the second bound covers a list that shrinks,
    // as when a callback calls `KillAll`. The copied pointer keeps the core alive through its own
    // callbacks, even if the list's storage moves.
    for (std::size_t i = 0; i < before && i < running.size(); ++i)
        if (const auto core = running[i]; core->targetId == &target && !core->IsFinished() && !core->IsNested()) {
            ++count;
            if (complete)
                core->Complete();
            else
                core->Kill();
        }
    return count;
}

int Tweens::Complete(const Object& target) {
    return Kill(target, true);
}

bool Tweens::IsTweening(const Object& target) {
    return std::ranges::any_of(State().tweens, [&](const auto& core) {
        // Paused tweens and those still in their delay count as well.
        return core->targetId == &target && !core->IsFinished() && !core->IsNested();
    });
}

std::size_t Tweens::Count() {
    return static_cast<std::size_t>(std::ranges::count_if(
        State().tweens, [](const auto& core) { return !core->IsFinished() && !core->IsNested(); }));
}

std::optional<Seconds> Tweens::UntilNextMove() {
    std::optional<Seconds> next;
    for (const auto& core : State().tweens) {
        if (core->IsFinished() || core->IsNested() || core->paused || core->loops < 0)
            continue;
        // With a delay of 0.5 and a position of 0.2 the wait is 0.3; past the delay the difference
        // is negative and becomes zero. The shortest wait wins.
        const Seconds wait{std::max(0.0, core->delay - core->position)};
        if (!next || wait < *next)
            next = wait;
    }
    return next;
}

void Tweens::KillAll() {
    // The list is taken away first, so that tweens started by a kill go into a fresh list and do
    // not disturb this loop. Nested tweens are left to the sequence that holds them.
    auto snapshot = std::move(State().tweens);
    State().tweens.clear();
    for (const auto& core : snapshot)
        if (!core->IsNested())
            core->Kill();
    State().claims.clear();
}

void Tweens::Update(Seconds scaledDelta, Seconds unscaledDelta) {
    // Tweens that start or end meanwhile change the running list, not this one. An update set off by a tween
    // finds the kept list taken and makes its own.
    KeptRoom updating(State().updating);
    auto& snapshot = updating.list;
    snapshot.assign(State().tweens.begin(), State().tweens.end());
    for (const auto& core : snapshot) {
        // Asked for each core in turn, because a tween earlier in the pass may have ended this one
        // or nested it.
        if (core->IsFinished() || core->IsNested())
            continue;
        // Comes before `Advance`, so that a tween without its target, or one that lost its
        // property, does not write another value. `Override` only sets a mark; this is where the
        // kill follows.
        if (!core->IsTargetPresent() || core->IsOverridden()) {
            core->Kill();
            continue;
        }
        // A tween that ends moves at the full rate; an endless one is an ambient loop, drawn at the ambient rate.
        if (!core->paused && core->loops >= 0 && core->position >= core->delay)
            Redraw::Request();
        try {
            core->Advance(scaledDelta.count(), unscaledDelta.count());
        } catch (const MissingObject&) {
            // Something the tween reads went away within the frame, which ends it as its target's death would.
            core->Kill();
        } catch (const std::exception& error) {
            // The failure is kept to this tween, and the rest of the pass goes on.
            LogError("A tween failed: {}", error.what());
            core->Kill();
        }
    }
    // Nested tweens leave the list here too, as their sequence moves them from now on.
    std::erase_if(State().tweens, [](const auto& core) { return core->IsFinished() || core->IsNested(); });
}

void Tweens::AddPhase(FrameLoop& loop) {
    // Both times are read whenever the phase runs, not when it is added.
    loop.AddPhase(PhaseOrder, "tweens", [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void Tweens::Claim(detail::TweenCore& core) {
    KeptRoom kept(State().keys);
    auto& keys = kept.list;
    core.CollectKeys(keys);
    auto& claims = State().claims;
    // Dropped first, since the owner of a claim may have gone along with its `top`.
    std::erase_if(claims, [](const PropertyClaim& claim) { return claim.top.expired(); });
    for (const auto& [key, owner] : keys)
        std::erase_if(claims, [&](const PropertyClaim& claim) {
            auto top = claim.top.lock();
            // Claims made through the same core are passed over, so a sequence that moves one node
            // twice does not override its own tweens.
            if (!top || top.get() == &core || !claim.key.Overlaps(key))
                return false;
            // Marks the tween that drives the property and not its `top`, so a sequence is not
            // marked as a whole for one nested tween. The mark covers the whole tween: one that
            // moves all axes is overridden even if just its y is claimed.
            claim.owner->Override();
            return true;
        });
    // Added after the search, once the older overlapping claims are gone.
    for (const auto& [key, owner] : keys)
        claims.push_back({key, owner, core.weak_from_this()});
}

void Tweens::Release(const detail::TweenCore& core) {
    std::erase_if(State().claims, [&](const PropertyClaim& claim) {
        auto top = claim.top.lock();
        // Locking first means that the address is compared with a living core, and not with one
        // that has gone and whose memory may be in use again.
        return !top || top.get() == &core;
    });
}

} // namespace engine
