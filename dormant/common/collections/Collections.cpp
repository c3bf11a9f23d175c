/*
 * Converts doubles to 32-bit integers without the undefined behaviour of an out-of-range cast.
 */
#include "dormant/common/collections/Collections.h"

#include <cmath>
#include <limits>

namespace zuviva::NumberExtensions {

int32_t ToInt(double value) {
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    // Limits are tested before the cast: 3e9 gives 2147483647, -2.9 gives -2.
    if (whole <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (whole >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

} // namespace zuviva::NumberExtensions
