#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How a motion spreads over its time: the named curves that map elapsed time (0 to 1) to progress. Back and
/// elastic eases overshoot, so progress may leave 0..1 on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The progress of `ease` at `t`, which is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

/// A curve through keys, authored in content as "time value [ease], ...", such as "0 0, 0.6 1.1 OutQuad, 1 1":
/// each key's ease shapes the way to the next one (linear when left out). Before the first key and after the last
/// it holds their values. A curve with no keys is 0 everywhere.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// The shape of the segment that starts at this key.
        Ease ease = Ease::Linear;
    };

    Curve() = default;
    /// Keys in any order; they are sorted by time.
    explicit Curve(std::vector<Key> keys);
    /// Throws `BindError` naming what is wrong.
    static Curve Parse(std::string_view text);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    /// The time of the last key.
    float Length() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Key> _keys;
};

/// Eases in content take the older spellings too.
template <>
struct FieldCodec<Ease> {
    static Ease Parse(std::string_view text, BindContext&);
};

template <>
struct FieldCodec<Curve> {
    static Curve Parse(std::string_view text, BindContext&) { return Curve::Parse(text); }
};

template <>
struct EnumNames<Ease> {
    static constexpr std::array values{
        std::pair{"Linear", Ease::Linear},
        std::pair{"InQuad", Ease::InQuad},
        std::pair{"OutQuad", Ease::OutQuad},
        std::pair{"InOutQuad", Ease::InOutQuad},
        std::pair{"InCubic", Ease::InCubic},
        std::pair{"OutCubic", Ease::OutCubic},
        std::pair{"InOutCubic", Ease::InOutCubic},
        std::pair{"InQuart", Ease::InQuart},
        std::pair{"OutQuart", Ease::OutQuart},
        std::pair{"InOutQuart", Ease::InOutQuart},
        std::pair{"InSine", Ease::InSine},
        std::pair{"OutSine", Ease::OutSine},
        std::pair{"InOutSine", Ease::InOutSine},
        std::pair{"InExpo", Ease::InExpo},
        std::pair{"OutExpo", Ease::OutExpo},
        std::pair{"InOutExpo", Ease::InOutExpo},
        std::pair{"InCirc", Ease::InCirc},
        std::pair{"OutCirc", Ease::OutCirc},
        std::pair{"InOutCirc", Ease::InOutCirc},
        std::pair{"InBack", Ease::InBack},
        std::pair{"OutBack", Ease::OutBack},
        std::pair{"InOutBack", Ease::InOutBack},
        std::pair{"InElastic", Ease::InElastic},
        std::pair{"OutElastic", Ease::OutElastic},
        std::pair{"InOutElastic", Ease::InOutElastic},
        std::pair{"InBounce", Ease::InBounce},
        std::pair{"OutBounce", Ease::OutBounce},
        std::pair{"InOutBounce", Ease::InOutBounce},
    };
};

/// The ease of that name ("OutBack", also written "easeOutBack"), or `BindError`.
Ease ParseEase(std::string_view name);

} // namespace engine
