/*
 * Computes easing curves and keyframe curves, and parses both from text. The free Evaluate clamps
 * its input and picks a formula; most families define just their in-form, from which Out and InOut
 * derive the others by mirroring. Curve keeps its keys sorted by time, finds the two around a
 * given time and blends their values with the earlier key's ease. Malformed text ends in a
 * BindError.
 */
#include "engine/anim/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the back eases overshoot. InBack stays below zero until t passes 1.70158 / 2.70158,
// about 0.63.
constexpr float BackOvershoot = 1.70158f;

// Four parabolas that meet at 1, where the ball touches the ground. The later three dip to 0.75,
// 0.9375 and 0.984375, so each bounce is smaller, and the last ends at exactly 1 for t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// An in-ease made into its out and in-out forms.
float Out(float (*in)(float), float t) {
    // Turns the curve half a turn: InQuad at 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
    return 1 - in(1 - t);
}
float InOut(float (*in)(float), float t) {
    // Plays the in-form at half height, then its mirror; both halves give 0.5 in the middle.
    // InQuad at 0.75 becomes 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * Pi / 2);
}
float InExpo(float t) {
    // The power alone would start at 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
    return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
}
float InElastic(float t) {
    // The ends are returned exactly, since the formula leaves a small remainder at 0.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

} // namespace

float Evaluate(Ease ease, float t) {
    // Only the input is clamped; the result may still leave 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return Out(InQuad, t);
    case Ease::InOutQuad:
        return InOut(InQuad, t);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return Out(InCubic, t);
    case Ease::InOutCubic:
        return InOut(InCubic, t);
    case Ease::InQuart:
        return InQuart(t);
    case Ease::OutQuart:
        return Out(InQuart, t);
    case Ease::InOutQuart:
        return InOut(InQuart, t);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return Out(InSine, t);
    case Ease::InOutSine:
        return InOut(InSine, t);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return t >= 1 ? 1 : Out(InExpo, t);
    case Ease::InOutExpo:
        return InOut(InExpo, t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return Out(InCirc, t);
    case Ease::InOutCirc:
        return InOut(InCirc, t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(InBack, t);
    case Ease::InOutBack:
        return InOut(InBack, t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(InElastic, t);
    case Ease::InOutElastic:
        return InOut(InElastic, t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        // The bounce is written in its out-form, so here the in-form is the derived one.
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(InBounce, t);
    }
    // Reached only by a value that is no named ease, which then acts as linear.
    return t;
}

Ease ParseEase(std::string_view name) {
    // Older settings write eases as "easeOutBack" or "linear".
    std::string plain(name.starts_with("ease") && name.size() > 4 ? name.substr(4) : name);
    // Only the first letter is forgiven: "outBack" is found, "outback" is not.
    if (!plain.empty())
        plain[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(plain[0])));
    for (const auto& [known, ease] : EnumNames<Ease>::values)
        if (plain == known)
            return ease;
    throw BindError(fmt::format("'{}' is no ease", name));
}

Ease FieldCodec<Ease>::Parse(std::string_view text, BindContext&) {
    return ParseEase(text);
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Evaluate searches by time and relies on this order.
    std::ranges::sort(_keys, {}, &Key::time);
}

Curve Curve::Parse(std::string_view text) {
    std::vector<Key> keys;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        auto part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Going past the end stops the loop, while a trailing comma leaves one more, empty part,
        // which is rejected below.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        std::vector<std::string_view> words;
        for (std::size_t at = 0; at < part.size();) {
            auto first = part.find_first_not_of(' ', at);
            if (first == std::string_view::npos)
                break;
            auto last = part.find(' ', first);
            words.push_back(part.substr(first, last == std::string_view::npos ? std::string_view::npos : last - first));
            at = last == std::string_view::npos ? part.size() : last;
        }
        // Blank text gives a curve without keys rather than an error.
        if (words.empty() && comma == std::string_view::npos && keys.empty())
            break;
        if (words.size() < 2 || words.size() > 3)
            throw BindError(fmt::format("'{}' is not a key like 'time value [ease]'", part));
        Key key{detail::ParseNumber(words[0]), detail::ParseNumber(words[1])};
        if (words.size() == 3)
            key.ease = ParseEase(words[2]);
        // Equal times are allowed, which makes the value jump.
        if (!keys.empty() && key.time < keys.back().time)
            throw BindError(fmt::format("the key at {} comes before the one at {}", key.time, keys.back().time));
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    // The checks above put the time strictly inside the curve, so there is a key on both sides.
    // For "0 0, 0.6 1.1 OutQuad, 1 1" at 0.8, t is 0.5, OutQuad gives 0.75 and the result is 1.1 -
    // 0.1 * 0.75 = 1.025.
    auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    const Key& to = *next;
    const Key& from = *(next - 1);
    const float span = to.time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1;
    // Qualified because the member of the same name hides the free function.
    return from.value + (to.value - from.value) * engine::Evaluate(from.ease, t);
}

} // namespace engine
