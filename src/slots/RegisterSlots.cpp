/*
 * Registers the module's own components by name, then has RegisterSlotGame add those of the game
 * itself, so that a host needs this one call for both sets.
 */
#include "slots/RegisterSlots.h"

#include "engine/scene/Component.h"
#include "slots/ModularClass.h"
#include "slots/SlotStructureClass.h"
#include "slots/SlotsAPIManager.h"
#include "slots/ZorvikMain.h"
#include "slots/game/RegisterSlotGame.h"

namespace zuviva::slots {

void RegisterSlots() {
    engine::RegisterComponent<ModularClass>("ModularClass");
    engine::RegisterComponent<ZorvikMain>("ZorvikMain");
    engine::RegisterComponent<SlotsAPIManager>("SlotsAPIManager");
    engine::RegisterComponent<SlotStructureClass>("SlotStructureClass");
    RegisterSlotGame();
}

} // namespace zuviva::slots
