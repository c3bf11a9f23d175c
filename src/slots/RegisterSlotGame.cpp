/*
 * Ties the component types of the slot game to the names by which content finds them. The strings
 * stand apart from the class names, so renaming a class must leave them alone or change the
 * content too.
 */
#include "slots/RegisterSlotGame.h"

#include "slots/ShiningLights.h"
#include "slots/SlotGameManager.h"
#include "slots/SlotItemScript.h"
#include "slots/SlotRealScript.h"
#include "slots/SlotsFooterManager.h"
#include "slots/SpinButtonScript.h"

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
