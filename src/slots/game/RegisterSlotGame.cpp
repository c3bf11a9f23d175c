/*
 * Registers six component classes, each under a string equal to its class name; since content
 * finds a component by that string, renaming one here means renaming it in the content that uses
 * it too.
 */
#include "slots/game/RegisterSlotGame.h"

#include "slots/game/ShiningLights.h"
#include "slots/game/SlotGameManager.h"
#include "slots/game/SlotItemScript.h"
#include "slots/game/SlotRealScript.h"
#include "slots/game/SlotsFooterManager.h"
#include "slots/game/SpinButtonScript.h"

namespace zuviva::slots {

void RegisterSlotGame() {
    engine::RegisterComponent<SlotGameManager>("SlotGameManager");
    engine::RegisterComponent<SlotRealScript>("SlotRealScript");
    engine::RegisterComponent<SlotItemScript>("SlotItemScript");
    engine::RegisterComponent<SlotsFooterManager>("SlotsFooterManager");
    engine::RegisterComponent<SpinButtonScript>("SpinButtonScript");
    engine::RegisterComponent<ShiningLights>("ShiningLights");
}

} // namespace zuviva::slots
