#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace zuviva {

/// The background size of a prize by its place in the row; the Small one in the middle is the jackpot.
enum class EndGameCoinsBoostPrizeViewSize { Big = 0, Medium = 1, Small = 2 };

EndGameCoinsBoostPrizeViewSize GetSizeForIndex(int index);

/// How many prizes a row shows: no more than it has views for, nor than the offer has prizes.
int ShownPrizeCount(std::size_t prizes, std::size_t views);

/// The cash back's moving highlight: it walks to the last prize and back, 0, 1, 2, 3, 4, 3, 2, 1, 0, 1, ...
class CashBackStepper {
public:
    enum class PrizeHighlightDirection { Right = 0, Left = 1 };

    explicit CashBackStepper(int count) : _count(count) {}
    int GetNextPrizeIndex(int currentIndex);

private:
    int _count;
    PrizeHighlightDirection _direction = PrizeHighlightDirection::Right;
};

/// Where one prize lies along the picker's row: its centre and width, in the picker's frame.
struct PrizeSpan {
    float centre = 0;
    float width = 0;
};

/// The prize under the picker. A stop beyond the row or on a gap between two prizes takes the nearest one, so the
/// picker always yields a prize while there is one.
std::optional<int> GetSelectedPrize(const std::vector<PrizeSpan>& prizes, float pickerX);

/// Keeps the picker's slow-down within the row.
float ClampPickerStop(float x, float left, float right);

} // namespace zuviva
