#include "ui/widgets/comets/CometTrail.h"

#include "engine/scene/ComponentClass.h"

namespace engine {

std::vector<glm::vec3> FieldCodec<std::vector<glm::vec3>>::Parse(std::string_view text, BindContext&) {
    std::vector<float> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            numbers.push_back(detail::ParseNumber(text.substr(at, end - at)));
        at = end + 1;
    }
    if (numbers.size() % 3 != 0)
        throw BindError("'" + std::string(text) + "' is not points of three numbers each");
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < numbers.size(); i += 3)
        points.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2]);
    return points;
}

} // namespace engine

namespace zuviva {

void CometTrail::Describe(engine::ComponentDescription<CometTrail>& description) {
    description.Field("templateName", &CometTrail::templateName)
        .Field("startRect", &CometTrail::startRect)
        .Field("unitDelay", &CometTrail::unitDelay)
        .Field("duration", &CometTrail::duration)
        .Field("coinAmount", &CometTrail::coinAmount)
        .Field("pathType", &CometTrail::pathType)
        .Field("ease", &CometTrail::ease)
        .Field("waypoints", &CometTrail::waypoints)
        .Field("coinScaleEase", &CometTrail::coinScaleEase)
        .Field("coinStartScale", &CometTrail::coinStartScale)
        .Field("coinMidScale", &CometTrail::coinMidScale)
        .Field("coinEndScale", &CometTrail::coinEndScale);
}

CometTrail::TrailData CometTrail::GetTrailData() const {
    // The waypoints are copied too: a run that moves its end leaves the template and later runs alone.
    return {.startRect = {startRect.x, startRect.y, startRect.z, startRect.w},
            .unitDelay = unitDelay,
            .duration = duration,
            .coinAmount = coinAmount,
            .pathType = pathType,
            .ease = ease,
            .waypoints = waypoints,
            .coinScaleEase = coinScaleEase,
            .coinStartScale = coinStartScale,
            .coinMidScale = coinMidScale,
            .coinEndScale = coinEndScale,
            .onUnitReached = onUnitReached,
            .onTrailComplete = onTrailComplete};
}

} // namespace zuviva
