#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/object/Object.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Node;

/// Names clips in content, checked when a template is loaded.
struct ClipAsset {
    static constexpr const char* kind = "clip";
};
using ClipKey = AssetKey<ClipAsset>;

/// What a clip does at its ends: stop there, start again, turn back, or stay at the end.
enum class ClipWrap { Once, Loop, PingPong, Clamp };

/// The property of a node, or of a component on it, that one curve of a clip drives.
enum class ClipProperty { Position, Anchored, Rotation, Scale, Active, Color, Alpha, Fill, Sprite };

/// A recorded motion of a node tree: curves on the properties of nodes found by path from the node that plays it,
/// and events that call a component's action at their times. Read from XML:
///
///     <Clip length="0.5" wrap="once">
///       <Curve path="Card" property="scale.x">
///         <Key t="0" v="1" ease="InQuad"/>
///         <Key t="0.25" v="0"/>
///         <Key t="0.5" v="1"/>
///       </Curve>
///       <Curve path="Card/Back" property="active"><Key t="0.25" v="false"/></Curve>
///       <Event t="0.25" action="OnFlipMiddle"/>
///     </Clip>
///
/// `property` is position, anchored, rotation or scale (each with ".x", ".y" or ".z" for one axis), active, color,
/// alpha, fill or sprite; a key's `ease` shapes the way to the next key. `speed` may be zero or negative.
class Clip {
public:
    struct Key {
        float time = 0;
        std::array<float, 4> values{};
        /// The value of a key of active or sprite, which holds until the next key.
        std::string text;
        Ease ease = Ease::Linear;
    };
    struct Track {
        std::string path;
        ClipProperty property = ClipProperty::Position;
        /// The one axis driven, or -1 for all.
        int axis = -1;
        std::vector<Key> keys;
        std::string where;

        int Width() const;
        bool IsStep() const { return property == ClipProperty::Active || property == ClipProperty::Sprite; }
    };
    struct Event {
        float time = 0;
        std::string action;
        /// The node whose component offers the action, from the playing node; empty for that node itself.
        std::string path;
        std::string where;
    };

    /// Throws `ContentError` with the file and line of anything unknown or malformed. Actions must be offered by
    /// some registered component; `spriteExists`, when given, checks sprite keys.
    static std::shared_ptr<const Clip> Parse(std::string name, std::string_view file, std::string_view text,
                                             const std::function<bool(std::string_view)>& spriteExists = {});

    std::string name;
    float length = 0;
    float speed = 1;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<Track> tracks;
    /// In order of time.
    std::vector<Event> events;
};

/// A clip tied to the nodes and components it drives below one node; made when a clip is first played there.
class ClipBinding {
public:
    /// Throws `ContentError` naming the clip's file and line for a path or component that is not there.
    ClipBinding(std::shared_ptr<const Clip> clip, Node& root);

    const Clip& GetClip() const { return *_clip; }
    const std::shared_ptr<const Clip>& Shared() const { return _clip; }

    /// Applies the clip at `time`, of the clip's own length; no event fires.
    void Sample(double time) const;
    /// The time within the clip that the running time `time` stands for, by its wrap.
    double Wrap(double time) const;
    /// Calls the actions of the events that running time passes from `from` to `to`, either way, in order;
    /// with `inclusive`, those at `from` too.
    void FireEvents(double from, double to, bool inclusive) const;

private:
    struct Target {
        Ref<Node> node;
        std::weak_ptr<Component> component;
    };
    struct EventTarget {
        Ref<Component> component;
    };

    void Apply(const Clip::Track& track, const Target& target, double time) const;

    std::shared_ptr<const Clip> _clip;
    std::vector<Target> _targets;
    std::vector<EventTarget> _events;
};

template <>
struct EnumNames<ClipWrap> {
    static constexpr std::array values{std::pair{"once", ClipWrap::Once}, std::pair{"loop", ClipWrap::Loop},
                                       std::pair{"pingpong", ClipWrap::PingPong}, std::pair{"clamp", ClipWrap::Clamp}};
};

} // namespace engine
