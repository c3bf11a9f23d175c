// The missions add no cheats of their own.

#include "qa/CheatOptions.h"

namespace zuviva {

FeatureCheats MissionsQa() {
    return {};
}

} // namespace zuviva
