/*
 * Turns a coin template's content into settings that each run can take as its own copy. Describe
 * binds the content's fields to members, with the waypoints read by the list codec here, and
 * GetTrailData then copies the members into a TrailData for one run.
 */
#include "ui/widgets/comets/CometTrail.h"

#include "engine/scene/FieldLists.h"

namespace engine {

std::vector<glm::vec3> FieldCodec<std::vector<glm::vec3>>::Parse(std::string_view text, BindContext&) {
    std::vector<glm::vec3> points;
    // Each item becomes one point, in the order written: "0 0 0, 120 40 0" gives (0, 0, 0) and
    // then (120, 40, 0).
    for (const auto& item : SplitList(text)) {
        const auto numbers = detail::ParseNumbers(item, 3);
        points.emplace_back(numbers[0], numbers[1], numbers[2]);
    }
    return points;
}

} // namespace engine

namespace zuviva {

// The two callbacks are not bound here, so code has to set them, and before GetTrailData, which
// copies them as they stand.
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

// The rectangle takes x, y, z and w as left, bottom, width and height. The template's name is left
// out of the copy.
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
