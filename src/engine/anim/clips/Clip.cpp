/*
 * Reads clips from XML and applies them to a tree of nodes. Parsing yields tracks with keys in
 * order of time, and events sorted by time. A binding then looks up, once, the node or component
 * behind each track and event and keeps them in vectors parallel to the clip's own. For playback,
 * Wrap maps running time into the clip for Sample, while FireEvents takes running time unwrapped
 * and finds the events passed. A missing node or component throws at binding, and one that has
 * gone later is passed over.
 */
#include "engine/anim/clips/Clip.h"

#include "engine/anim/AnimTargets.h"
#include "engine/anim/AnimXml.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

// Ties a property's name in XML to its enum value and to how many numbers a key holds. A width of
// 0 marks a value that is not a number: active is a bool and sprite a text.
struct PropertyName {
    std::string_view name;
    ClipProperty property;
    int width;
};
// Searched by name when a track is parsed and by enum value in Width, which relies on finding a
// row, so a new property needs one here.
constexpr PropertyName Properties[] = {
    {"position", ClipProperty::Position, 3}, {"anchored", ClipProperty::Anchored, 2},
    {"rotation", ClipProperty::Rotation, 3}, {"scale", ClipProperty::Scale, 3},
    {"active", ClipProperty::Active, 0},     {"color", ClipProperty::Color, 4},
    {"alpha", ClipProperty::Alpha, 1},       {"fill", ClipProperty::Fill, 1},
    {"sprite", ClipProperty::Sprite, 0},
};

/// Parses numbers and colours, which need no context.
class PlainContext final : public BindContext {
public:
    std::shared_ptr<Node> FindNode(std::string_view) override { throw BindError("takes no node reference"); }
    Action FindAction(std::string_view) override { throw BindError("takes no action"); }
    bool HasAsset(std::string_view, std::string_view) override { return false; }
};

// Parses the text with the codec of T and turns its BindError into a ContentError that tells the
// file, the line and the attribute.
template <typename T>
T As(const detail::AnimXml& xml, const pugi::xml_node& element, std::string_view name, std::string_view text) {
    PlainContext context;
    try {
        return FieldCodec<T>::Parse(text, context);
    } catch (const BindError& error) {
        throw ContentError(fmt::format("{}: {}: {}", xml.Where(element), name, error.what()));
    }
}

float Number(const detail::AnimXml& xml, const pugi::xml_node& element, const char* name) {
    return As<float>(xml, element, name, xml.Required(element, name));
}

// Reads one curve. The property may end in an axis: position.y becomes Position with axis 1, and
// each key then holds one number instead of three.
Clip::Track ParseTrack(const detail::AnimXml& xml, const pugi::xml_node& element,
                       const std::function<bool(std::string_view)>& spriteExists) {
    xml.CheckAttributes(element, {"path", "property"});
    Clip::Track track;
    // Stored as text because the XML is gone by the time a binding may have to say where the curve
    // stands.
    track.where = xml.Where(element);
    track.path = element.attribute("path").value();
    std::string_view property = xml.Required(element, "property");
    std::string_view axis;
    if (auto dot = property.find('.'); dot != std::string_view::npos) {
        axis = property.substr(dot + 1);
        property = property.substr(0, dot);
    }
    auto found = std::ranges::find(Properties, property, &PropertyName::name);
    if (found == std::end(Properties))
        throw ContentError(
            fmt::format("{}: no property {} to animate", track.where, element.attribute("property").value()));
    track.property = found->property;
    if (!axis.empty()) {
        const int index = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
        // The axis must lie within the property's width: anchored.z has index 2 against a width of
        // 2 and fails. Properties with one number or none take no axis, and a colour is animated
        // only as a whole.
        if (index < 0 || index >= found->width || found->width < 2 || track.property == ClipProperty::Color)
            throw ContentError(fmt::format("{}: {} has no axis {}", track.where, property, axis));
        track.axis = index;
    }
    for (auto key : element.children()) {
        if (key.type() != pugi::node_element)
            continue;
        if (std::string_view(key.name()) != "Key")
            throw ContentError(fmt::format("{}: a Curve holds Keys, not {}", xml.Where(key), key.name()));
        xml.CheckAttributes(key, {"t", "v", "ease"});
        Clip::Key parsed;
        parsed.time = Number(xml, key, "t");
        const std::string_view value = xml.Required(key, "v");
        if (auto ease = key.attribute("ease"))
            parsed.ease = As<Ease>(xml, key, "ease", ease.value());
        switch (track.property) {
        case ClipProperty::Active:
            // The bool is kept as 1 or 0 in the first number, and Apply tests it against 0.
            parsed.values[0] = As<bool>(xml, key, "v", value) ? 1 : 0;
            break;
        case ClipProperty::Sprite:
            // Without a spriteExists function the key is taken unchecked.
            if (spriteExists && !spriteExists(value))
                throw ContentError(fmt::format("{}: no sprite named '{}'", xml.Where(key), value));
            parsed.text = std::string(value);
            break;
        case ClipProperty::Color: {
            const auto color = As<Color>(xml, key, "v", value);
            parsed.values = {color.r, color.g, color.b, color.a};
            break;
        }
        default: {
            // With an axis the one number goes into slot 0 whichever axis it is; Apply puts it in
            // the right place.
            const int width = track.axis >= 0 ? 1 : found->width;
            PlainContext context;
            try {
                const auto numbers = detail::ParseNumbers(value, static_cast<std::size_t>(width));
                std::ranges::copy(numbers, parsed.values.begin());
            } catch (const BindError& error) {
                throw ContentError(fmt::format("{}: v: {}", xml.Where(key), error.what()));
            }
        }
        }
        // Around searches by bisection, so times must not decrease. Equal times are allowed and
        // make a jump: with keys at 0, 1, 1 and 2, the second key at 1 takes over at that moment.
        if (!track.keys.empty() && parsed.time < track.keys.back().time)
            throw ContentError(fmt::format("{}: the keys of a curve go in order of time", xml.Where(key)));
        track.keys.push_back(std::move(parsed));
    }
    // Around reads the first and the last key without a check, so an empty curve must not get past
    // here.
    if (track.keys.empty())
        throw ContentError(fmt::format("{}: a curve needs at least one key", track.where));
    return track;
}

/// The keys around `time`, and how far between them it lies.
std::tuple<const Clip::Key*, const Clip::Key*, float> Around(const std::vector<Clip::Key>& keys, double time) {
    // Keys hold their times as floats: the ends are judged in the same precision as the search, or a time a hair
    // under the last key would find no key after it.
    const auto at = static_cast<float>(time);
    // Before the first key and after the last, the nearest one holds. Both pointers are then the
    // same, so blending changes nothing. A curve with a single key is covered by these two cases.
    if (at <= keys.front().time)
        return {&keys.front(), &keys.front(), 0.0f};
    if (at >= keys.back().time)
        return {&keys.back(), &keys.back(), 0.0f};
    // The time now lies strictly between the first and the last key, so a later key exists and it
    // has one before it. With keys at 0, 1 and 3, a time of 1.5 lies between 1 and 3, a fraction
    // of 0.25.
    auto next = std::ranges::upper_bound(keys, at, {}, &Clip::Key::time);
    const auto& to = *next;
    const auto& from = *(next - 1);
    const float span = to.time - from.time;
    return {&from, &to, span > 0 ? static_cast<float>((time - from.time) / span) : 1.0f};
}

} // namespace

// How many numbers of a key count: one for a single axis, otherwise the property's full width.
int Clip::Track::Width() const {
    if (axis >= 0)
        return 1;
    return std::ranges::find(Properties, property, &PropertyName::property)->width;
}

std::shared_ptr<const Clip> Clip::Parse(std::string name, std::string_view file, std::string_view text,
                                        const std::function<bool(std::string_view)>& spriteExists) {
    detail::AnimXml xml(file, text);
    auto root = xml.xml.document_element();
    if (std::string_view(root.name()) != "Clip")
        throw ContentError(fmt::format("{}: a clip's root is a Clip, not {}", xml.Where(root), root.name()));
    xml.CheckAttributes(root, {"length", "speed", "wrap"});
    auto clip = std::make_shared<Clip>();
    clip->name = std::move(name);
    if (auto speed = root.attribute("speed"))
        clip->speed = As<float>(xml, root, "speed", speed.value());
    if (auto wrap = root.attribute("wrap"))
        clip->wrap = As<ClipWrap>(xml, root, "wrap", wrap.value());
    // The latest time of a key or an event, used as the length when the root gives none. A clip
    // with neither gets a length of 0.
    float last = 0;
    for (auto element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        const std::string_view kind = element.name();
        if (kind == "Curve") {
            clip->tracks.push_back(ParseTrack(xml, element, spriteExists));
            // The keys are in order and there is at least one, so the last one has the latest
            // time.
            last = std::max(last, clip->tracks.back().keys.back().time);
        } else if (kind == "Event") {
            xml.CheckAttributes(element, {"t", "action", "path"});
            Event event{Number(xml, element, "t"), std::string(xml.Required(element, "action")),
                        element.attribute("path").value(), xml.Where(element)};
            // Catches an action that no registered component has, so components must be registered
            // before clips are parsed. Whether the event's own node offers it is checked when the
            // clip is bound.
            if (!ComponentRegistry::AnyOffers(event.action))
                throw ContentError(fmt::format("{}: no component offers the action {}", event.where, event.action));
            last = std::max(last, event.time);
            clip->events.push_back(std::move(event));
        } else {
            throw ContentError(fmt::format("{}: a Clip holds Curves and Events, not {}", xml.Where(element), kind));
        }
    }
    // A given length wins over the keys: a longer one holds the last values to the end, and a
    // shorter one leaves later keys unplayed.
    clip->length = root.attribute("length") ? As<float>(xml, root, "length", root.attribute("length").value()) : last;
    if (clip->length < 0)
        throw ContentError(fmt::format("{}: a clip's length cannot be negative", xml.Where(root)));
    // Events of one time keep the order of the file.
    for (std::size_t i = 1; i < clip->events.size(); ++i)
        for (std::size_t j = i; j > 0 && clip->events[j].time < clip->events[j - 1].time; --j)
            std::swap(clip->events[j], clip->events[j - 1]);
    return clip;
}

// Looks up everything at once and throws at the first thing that is missing. A finished binding
// thus has one target per track and one entry per event, at the same indices as in the clip, which
// Sample and FireEvents rely on.
ClipBinding::ClipBinding(std::shared_ptr<const Clip> clip, Node& root) : _clip(std::move(clip)) {
    auto resolve = [&](const std::string& path, const std::string& where) {
        // An empty path means the root itself, not a child.
        if (path.empty())
            return std::static_pointer_cast<Node>(root.SharedFromThis());
        auto found = root.Find(path);
        if (!found)
            throw ContentError(fmt::format("{}: no node {} under {}", where, path, root.Path()));
        return found.Lock();
    };
    auto offering = [](Node& node, auto matches) -> std::shared_ptr<Component> {
        // The first match in the node's order wins, so of two components with an alpha only the
        // first is animated.
        for (const auto& component : node.Components())
            if (auto locked = component.Lock(); locked && matches(*locked))
                return locked;
        return nullptr;
    };
    for (const auto& track : _clip->tracks) {
        auto node = resolve(track.path, track.where);
        Target target{Ref<Node>(node), {}};
        std::shared_ptr<Component> component;
        const char* needs = nullptr;
        switch (track.property) {
        case ClipProperty::Anchored:
            component = offering(*node, [](const Component& c) { return dynamic_cast<const RectTransform*>(&c); });
            needs = "a rectangle";
            break;
        case ClipProperty::Color:
            component = offering(*node, [](const Component& c) { return dynamic_cast<const ColorTarget*>(&c); });
            needs = "a colour";
            break;
        case ClipProperty::Alpha:
            component = offering(*node, [](const Component& c) { return dynamic_cast<const AlphaTarget*>(&c); });
            needs = "an alpha";
            break;
        case ClipProperty::Fill:
            component = offering(*node, [](const Component& c) { return dynamic_cast<const FillTarget*>(&c); });
            needs = "a fill";
            break;
        case ClipProperty::Sprite:
            component = offering(*node, [](const Component& c) { return dynamic_cast<const SpriteTarget*>(&c); });
            needs = "a sprite";
            break;
        // Position, rotation, scale and active belong to the node itself and need no component.
        default:
            break;
        }
        if (needs && !component)
            throw ContentError(
                fmt::format("{}: the node {} has no component with {}", track.where, node->Path(), needs));
        // Apply locks this at each use, so a component that has gone by then is left out.
        target.component = component;
        _targets.push_back(std::move(target));
    }
    for (const auto& event : _clip->events) {
        auto node = resolve(event.path, event.where);
        auto component = offering(
            *node, [&](const Component& c) { return c.Class() && c.Class()->FindAction(event.action) != nullptr; });
        if (!component)
            throw ContentError(
                fmt::format("{}: no component on {} offers the action {}", event.where, node->Path(), event.action));
        _events.push_back({Ref<Component>(component)});
    }
}

// Maps running time, which may be negative or far past the end, to a time between 0 and the
// length.
double ClipBinding::Wrap(double time) const {
    const double length = _clip->length;
    // A clip without length has a single pose, and fmod by 0 would give a NaN.
    if (length <= 0)
        return 0;
    switch (_clip->wrap) {
    case ClipWrap::Loop: {
        // fmod keeps the sign of the time. With a length of 2, a time of 5 gives 1, while -0.5
        // stays -0.5 and the next line lifts it to 1.5.
        const double wrapped = std::fmod(time, length);
        return wrapped < 0 ? wrapped + length : wrapped;
    }
    case ClipWrap::PingPong: {
        // One period runs there and back. With a length of 2, a time of 3 lies on the way back and
        // gives 1.
        double wrapped = std::fmod(time, 2 * length);
        if (wrapped < 0)
            wrapped += 2 * length;
        return wrapped <= length ? wrapped : 2 * length - wrapped;
    }
    default:
        return std::clamp(time, 0.0, length);
    }
}

// Writes the values of the tracks at a time within the clip. Tracks apply in the order of the
// file, so when two write the same property the later one shows.
void ClipBinding::Sample(double time) const {
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        const auto& target = _targets[i];
        if (!target.node)
            continue;
        Apply(_clip->tracks[i], target, time);
    }
}

void ClipBinding::Apply(const Clip::Track& track, const Target& target, double time) const {
    auto [from, to, t] = Around(track.keys, time);
    if (track.IsStep()) {
        // What cannot be blended keeps the earlier key until the later one is reached.
        const Clip::Key& key = t >= 1 ? *to : *from;
        if (track.property == ClipProperty::Active)
            target.node->SetActive(key.values[0] != 0);
        else if (auto sprite = std::dynamic_pointer_cast<SpriteTarget>(target.component.lock()))
            sprite->ShowSprite(key.text);
        return;
    }
    // The ease of a key shapes the stretch that starts at it, so the ease on the last key has no
    // effect.
    const float progress = Evaluate(from->ease, t);
    std::array<float, 4> value{};
    // The four slots are blended whatever the width, and a narrower property ignores the rest.
    // Between 10 and 20, a progress of 0.25 gives 12.5.
    for (int i = 0; i < 4; ++i)
        value[i] = from->values[i] + (to->values[i] - from->values[i]) * progress;
    auto vector = [&](glm::vec3 current) {
        // With an axis only that part changes and the others keep the node's present values, so
        // separate curves can drive x and y of one node.
        if (track.axis >= 0) {
            current[track.axis] = value[0];
            return current;
        }
        return glm::vec3(value[0], value[1], value[2]);
    };
    Node& node = *target.node.Get();
    switch (track.property) {
    case ClipProperty::Position:
        node.SetLocalPosition(vector(node.LocalPosition()));
        if (auto rect = node.GetComponent<RectTransform>())
            rect->AdoptPosition();
        break;
    case ClipProperty::Rotation:
        // Angles are blended as plain numbers, not by the shortest way: from 350 to 10 the node
        // turns back through 180.
        node.SetLocalEulerAngles(vector(node.LocalEulerAngles()));
        break;
    case ClipProperty::Scale:
        node.SetLocalScale(vector(node.LocalScale()));
        break;
    case ClipProperty::Anchored:
        if (auto rect = std::dynamic_pointer_cast<RectTransform>(target.component.lock())) {
            auto anchored = rect->AnchoredPosition();
            if (track.axis >= 0)
                anchored[track.axis] = value[0];
            else
                anchored = {value[0], value[1]};
            rect->SetAnchoredPosition(anchored);
        }
        break;
    case ClipProperty::Color:
        if (auto color = std::dynamic_pointer_cast<ColorTarget>(target.component.lock()))
            color->SetColor({value[0], value[1], value[2], value[3]});
        break;
    case ClipProperty::Alpha:
        if (auto alpha = std::dynamic_pointer_cast<AlphaTarget>(target.component.lock()))
            alpha->SetAlpha(value[0]);
        break;
    case ClipProperty::Fill:
        // Parsing does not limit the keys, so the range from 0 to 1 that a fill target expects is
        // kept here.
        if (auto fill = std::dynamic_pointer_cast<FillTarget>(target.component.lock()))
            fill->SetFillAmount(std::clamp(value[0], 0.0f, 1.0f));
        break;
    default:
        break;
    }
}

// Calls the actions of the events that running time passed on its way, in the order it passed
// them. The start is left out and the end counted, so an event on the border of two steps fires
// once; inclusive counts the start as well.
void ClipBinding::FireEvents(double from, double to, bool inclusive) const {
    if (_clip->events.empty() || (from == to && !inclusive))
        return;
    const double length = _clip->length;
    const bool forward = to >= from;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    // Going from 1 to 2 takes an event at 2 but not one at 1; going back from 2 to 1 takes the one
    // at 1 but not the one at 2.
    auto within = [&](double at) {
        if (forward)
            return (at > low || (inclusive && at == low)) && at <= high;
        return at >= low && (at < high || (inclusive && at == high));
    };
    // Occurrences of each event in running time, by the clip's wrap.
    std::vector<std::pair<double, std::size_t>> due;
    const bool wraps = length > 0 && (_clip->wrap == ClipWrap::Loop || _clip->wrap == ClipWrap::PingPong);
    const double period = _clip->wrap == ClipWrap::PingPong ? 2 * length : length;
    for (std::size_t i = 0; i < _clip->events.size(); ++i) {
        const double at = _clip->events[i].time;
        if (!wraps) {
            // An event past the end would never be reached, so it moves to the end: one at 3 in a
            // clip of length 2 fires at 2.
            const double clamped = std::clamp(at, 0.0, static_cast<double>(length));
            if (within(clamped))
                due.emplace_back(clamped, i);
            continue;
        }
        // A long stall fires each event at most a few times rather than once per lost period.
        const double first = std::floor(low / period) - 1;
        const double last = std::min(std::floor(high / period) + 1, first + 8);
        // The range has a period to spare at either side, and within picks the real hits. In a
        // loop of length 2, a step from 3 to 7 fires an event at 1 for the times 5 and 7, but not
        // for 3, where the step began.
        for (double k = first; k <= last; ++k) {
            if (within(at + k * period))
                due.emplace_back(at + k * period, i);
            // On the way back an event is met at its mirrored time: with a length of 2, one at 0.5
            // is due at 0.5 and 3.5 of each period of 4. At the turning points 0 and length the
            // mirror falls on an occurrence already counted, so it is left out there.
            if (_clip->wrap == ClipWrap::PingPong && at != length && at != 0 && within(2 * length - at + k * period))
                due.emplace_back(2 * length - at + k * period, i);
        }
    }
    // The list was gathered event by event and has to follow the direction of travel, latest first
    // when going back. Events due at the same time keep the clip's order in both directions.
    std::ranges::sort(due, [forward](const auto& a, const auto& b) {
        if (a.first != b.first)
            return forward ? a.first < b.first : a.first > b.first;
        return a.second < b.second;
    });
    for (const auto& [at, index] : due) {
        const auto& event = _clip->events[index];
        // Looked up right before its own call, since an earlier action in this loop may have
        // destroyed the component.
        auto component = _events[index].component.Lock();
        if (!component)
            continue;
        // A failing action is logged and the events after it still fire.
        try {
            component->CallAction(event.action);
        } catch (const std::exception& error) {
            LogError("{}: the action {} failed: {}", event.where, event.action, error.what());
        }
    }
}

} // namespace engine
