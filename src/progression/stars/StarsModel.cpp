/*
 * Turns a list of multiplier steps into a bar's scale and places points on it.
 */
#include "progression/stars/StarsModel.h"

#include <algorithm>

namespace zuviva {

std::optional<float> StarsBarData::FullBarPoints() const {
    const auto& steps = MultiplierThresholdCouples;
    if (!steps || steps->size() < 2)
        return std::nullopt;
    // Thresholds 10, 20 and 30 give 20 + 10 = 30, so 15 points fill half the bar.
    const auto points = static_cast<float>((*steps)[steps->size() - 2].Threshold + steps->front().Threshold);
    if (!(points > 0))
        return std::nullopt;
    return points;
}

float StarsBarData::FillRatio(float points) const {
    const auto full = FullBarPoints();
    return full ? std::clamp(points / *full, 0.0f, 1.0f) : 0.0f;
}

} // namespace zuviva
