#include "economy/bonus/MegaBonusWheelView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "common/format/Currency.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/ContentLists.h"

namespace zuviva {

void MegaBonusWheelView::Describe(engine::ComponentDescription<MegaBonusWheelView>& description) {
    using V = MegaBonusWheelView;
    description.Required("_wheel", &V::_wheel)
        .Field("_locationsOnWheelByIndecies", &V::_locationsOnWheelByIndecies)
        .Field("_spinDuration", &V::_spinDuration)
        .Field("_numberOfTurns", &V::_numberOfTurns);
}

std::array<int, MegaBonusWheelView::NUM_OF_SEGMENTS> MegaBonusWheelView::ParseLocations(std::string_view text) {
    std::array<int, NUM_OF_SEGMENTS> identity{};
    for (int i = 0; i < NUM_OF_SEGMENTS; ++i)
        identity[i] = i;
    const auto entries = ContentLists::Split(text, ',');
    if (entries.size() != NUM_OF_SEGMENTS)
        return identity;
    std::array<int, NUM_OF_SEGMENTS> locations{};
    std::array<bool, NUM_OF_SEGMENTS> seen{};
    for (int i = 0; i < NUM_OF_SEGMENTS; ++i) {
        int segment = -1;
        try {
            segment = std::stoi(entries[i]);
        } catch (const std::exception&) {
            return identity;
        }
        if (segment < 0 || segment >= NUM_OF_SEGMENTS || seen[segment])
            return identity;
        seen[segment] = true;
        locations[i] = segment;
    }
    return locations;
}

std::optional<int> MegaBonusWheelView::FindSegment(const std::array<float, NUM_OF_SEGMENTS>& amounts, float coins) {
    // Both sides are whole coins: compare them as such, so that 2.5M read as a float still meets 2,500,000.
    const auto wanted = std::llround(coins);
    for (int segment = 0; segment < NUM_OF_SEGMENTS; ++segment)
        if (std::llround(amounts[segment]) == wanted && amounts[segment] > 0)
            return segment;
    return std::nullopt;
}

engine::Ref<engine::Node> MegaBonusWheelView::SegmentLabel(int segment) const {
    return _wheel->FindDescendant(fmt::format("Segment{}", segment));
}

void MegaBonusWheelView::SetAmounts(const std::vector<float>& values) {
    const auto locations = ParseLocations(_locationsOnWheelByIndecies);
    _amounts.fill(0);
    for (std::size_t i = 0; i < values.size() && i < NUM_OF_SEGMENTS; ++i)
        _amounts[locations[i]] = values[i];
    for (int segment = 0; segment < NUM_OF_SEGMENTS; ++segment) {
        auto label = SegmentLabel(segment);
        if (!label)
            continue;
        auto text = label->GetComponentInChildren<engine::ui::Text>(true);
        if (text)
            text->SetText(_amounts[segment] > 0
                              ? Currency::Format(std::trunc(_amounts[segment]), "", CurrencyFormat::SHORT)
                              : std::string());
    }
}

engine::Task<> MegaBonusWheelView::SpinWheel() {
    const auto target = TargetSegment();
    if (!target)
        throw std::runtime_error(fmt::format("MegaBonusWheel --> no segment shows {} coins", chosenSegmentCoins));
    _wheel->SetLocalEulerAngles({0, 0, 0});
    // Segment k sits k steps counter-clockwise from the pointer at the top; turning the wheel back brings it there.
    const float segmentAngle = static_cast<float>(*target) * FULL_CIRCLE_DEGREES / NUM_OF_SEGMENTS;
    const float finalAngle = -(segmentAngle + static_cast<float>(_numberOfTurns) * FULL_CIRCLE_DEGREES);
    co_await engine::Tweens::Rotate(_wheel, {0, 0, finalAngle}, engine::Seconds{_spinDuration},
                                    engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::OutCubic);
}

} // namespace zuviva
