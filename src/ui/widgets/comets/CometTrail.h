#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Rect.h"

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zuviva {

/// How a coin's flight runs through its waypoints: straight between them, on a smooth curve through them, or on
/// cubic curves whose waypoints come in threes of end point and two control points.
enum class PathType { Linear = 0, CatmullRom = 1, CubicBezier = 2 };

/// The look of a stream of coins, on the coin template itself: where coins start, how many fly and how fast, the path
/// they follow, and how they grow and shrink on the way.
class CometTrail : public engine::Component {
public:
    /// One run's own copy of the template's values.
    struct TrailData {
        engine::Rect startRect;
        float unitDelay = 0;
        float duration = 0;
        int coinAmount = 0;
        PathType pathType = PathType::Linear;
        engine::Ease ease = engine::Ease::Linear;
        std::vector<glm::vec3> waypoints;
        engine::Ease coinScaleEase = engine::Ease::Linear;
        float coinStartScale = 1;
        float coinMidScale = 1;
        float coinEndScale = 1;
        std::function<void()> onUnitReached;
        std::function<void()> onTrailComplete;
    };

    static void Describe(engine::ComponentDescription<CometTrail>& description);

    TrailData GetTrailData() const;

    std::string templateName;
    /// Left, bottom, width and height in world units.
    glm::vec4 startRect{0};
    float unitDelay = 0.05F;
    float duration = 0.8F;
    int coinAmount = 8;
    PathType pathType = PathType::CatmullRom;
    engine::Ease ease = engine::Ease::InOutSine;
    std::vector<glm::vec3> waypoints;
    std::function<void()> onUnitReached;
    std::function<void()> onTrailComplete;
    engine::Ease coinScaleEase = engine::Ease::Linear;
    float coinStartScale = 1;
    float coinMidScale = 1.3F;
    float coinEndScale = 0.7F;
};

/// A layer over the screen that coin streams can end on; whoever hosts it may tell it when the coins are in.
class CometOverlay : public engine::Component {
public:
    std::function<void()> Comets_flight_done2;
};

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::PathType> {
    static constexpr std::array values{std::pair{"linear", zuviva::PathType::Linear},
                                       std::pair{"catmullRom", zuviva::PathType::CatmullRom},
                                       std::pair{"cubicBezier", zuviva::PathType::CubicBezier}};
};
/// Points written as three numbers each, between commas: "0 0 0, 120 40 0".
template <>
struct FieldCodec<std::vector<glm::vec3>> {
    static std::vector<glm::vec3> Parse(std::string_view text, BindContext& context);
};
} // namespace engine
