/*
 * Gives views the stand-alone quest controller if one is set, else the app's, or null without an
 * app.
 */
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "features/quest/controllers/DiceQuestController.h"

namespace zuviva {

std::shared_ptr<DiceQuestController> DiceQuestController::ForViews() {
    if (standAlone)
        return standAlone;
    return Bg::HasC() ? Bg::C().Find<DiceQuestController>() : nullptr;
}

} // namespace zuviva
