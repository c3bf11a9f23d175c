/*
 * Holds the row arithmetic that both selectors share, free of nodes and animation: prize sizes,
 * highlight steps and the prize nearest to a position. Apart from CashBackStepper, which remembers
 * its direction, the functions depend on their arguments alone.
 */
#include "progression/boost/selection/BoostPrizeSelection.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

EndGameCoinsBoostPrizeViewSize GetSizeForIndex(int index) {
    // A row of five reads Big, Medium, Small, Medium, Big; an index outside it gets Small.
    switch (index) {
    case 0:
    case 4:
        return EndGameCoinsBoostPrizeViewSize::Big;
    case 1:
    case 3:
        return EndGameCoinsBoostPrizeViewSize::Medium;
    default:
        return EndGameCoinsBoostPrizeViewSize::Small;
    }
}

int ShownPrizeCount(std::size_t prizes, std::size_t views) {
    return static_cast<int>(std::min(prizes, views));
}

int CashBackStepper::GetNextPrizeIndex(int currentIndex) {
    // A row of one stays where it is: there is nowhere to step to.
    if (_count <= 1)
        return 0;
    // The ends set the direction whatever it was before, so it matters only in between. With five
    // prizes, index 4 turns left and gives 3; with two, the steps alternate between 0 and 1.
    if (currentIndex <= 0) {
        _direction = PrizeHighlightDirection::Right;
        return 1;
    }
    if (currentIndex >= _count - 1) {
        _direction = PrizeHighlightDirection::Left;
        return _count - 2;
    }
    switch (_direction) {
    case PrizeHighlightDirection::Left:
        return currentIndex - 1;
    case PrizeHighlightDirection::Right:
        return currentIndex + 1;
    }
    engine::LogError("could not calculate next index for index: {0} and direction: {1}. Returning index 0",
                     currentIndex, static_cast<int>(_direction));
    return 0;
}

std::optional<int> GetSelectedPrize(const std::vector<PrizeSpan>& prizes, float pickerX) {
    std::optional<int> nearest;
    float nearestDistance = 0;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        const PrizeSpan& prize = prizes[i];
        const float half = prize.width / 2;
        // Both comparisons are strict, so a picker exactly on an edge falls through to the
        // distance test with distance 0.
        if (prize.centre - half < pickerX && prize.centre + half > pickerX)
            return static_cast<int>(i);
        const float distance = std::max(std::fabs(pickerX - prize.centre) - half, 0.0F);
        // The strict comparison keeps the earlier prize on a tie. With spans 0 to 100 and 110 to
        // 210, a picker at 104 is 4 from the first and 6 from the second, so index 0 wins.
        if (!nearest || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

float ClampPickerStop(float x, float left, float right) {
    // std::clamp needs its low bound first, so the ends are sorted and may come in either order.
    return std::clamp(x, std::min(left, right), std::max(left, right));
}

} // namespace zuviva
