#pragma once

namespace zuviva {

/// The album screen's sub-screens, and the one the album logic asks it to open in.
enum class CollectiblesViewState {
    Album = 0,
    Set = 1,
    PacksInventory = 2,
    Gift = 3,
    JokerInventory = 4,
    JokerSelection = 5
};

} // namespace zuviva
