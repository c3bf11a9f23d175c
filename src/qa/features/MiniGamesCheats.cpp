// The mini-games add no cheats of their own.

#include "qa/CheatOptions.h"

namespace zuviva {

FeatureCheats MiniGamesQa() {
    return {};
}

} // namespace zuviva
