/*
 * Falls back to a block, so a new place that holds a number needs its own case here.
 */
#include "sandbox/match/MatchFeatures.h"

namespace sandbox {

Item EmptyBlock(BlockPlace place) {
    switch (place) {
    case BlockPlace::OpeningLast:
    case BlockPlace::ReturnTotal:
    case BlockPlace::ReturnLast:
        return 0;
    default:
        return Item::Block();
    }
}

} // namespace sandbox
