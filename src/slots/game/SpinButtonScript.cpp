/*
 * Tells a tap from a hold with a timer: the press starts it, OnUpdate adds frame time, and
 * whichever comes first, the time limit or the release, clears StartHoldCheck and picks auto-spin
 * or a single spin. Presses count only while the manager says the slots can run.
 */
#include "slots/game/SpinButtonScript.h"

#include "engine/scene/Node.h"
#include "slots/game/SlotGameManager.h"

namespace zuviva::slots {

void SpinButtonScript::Describe(engine::ComponentDescription<SpinButtonScript>& description) {
    using Self = SpinButtonScript;
    description.Required("ActiveColour", &Self::ActiveColour)
        .Required("InActiveColour", &Self::InActiveColour)
        .Required("AutoSpinColour", &Self::AutoSpinColour)
        .Field("InteractColour", &Self::InteractColour)
        .Field("HoldButtonCheckFloat", &Self::HoldButtonCheckFloat)
        .Required("_SlotGameManager", &Self::_SlotGameManager);
}

void SpinButtonScript::Show(const engine::ui::SpriteKey& sprite) {
    if (auto image = GetNode()->GetComponent<engine::ui::Image>().Lock()) {
        // White clears a tint left by an earlier press, which would darken the new sprite.
        image->SetColor({1, 1, 1, 1});
        image->SetSprite(sprite.name);
    }
}

void SpinButtonScript::Tint(engine::Color colour) {
    if (auto image = GetNode()->GetComponent<engine::ui::Image>().Lock())
        image->SetColor({colour.r, colour.g, colour.b, colour.a});
}

void SpinButtonScript::SetButtonActive(bool IsActive, bool IsAutoSpin, bool isFiveSlot) {
    // The first test wins, so a five-reel call shows AutoSpinColour even when IsActive is false.
    Show(IsAutoSpin || isFiveSlot ? AutoSpinColour : IsActive ? ActiveColour : InActiveColour);
}

void SpinButtonScript::SetTouchEnabled(bool enabled) {
    if (auto image = GetNode()->GetComponent<engine::ui::Image>().Lock())
        image->SetRaycastTarget(enabled);
}

void SpinButtonScript::OnPointerDown(engine::ui::PointerData&) {
    auto manager = _SlotGameManager.Lock();
    if (!manager || !manager->CanRunSlots())
        return;
    // AutoSpin must be read here, before it is cleared below.
    if (manager->AutoSpin && manager->IsFiveReel())
        manager->StopReelInAutospin();
    else
        manager->DefaultWaitTime = SlotGameManager::DefaultStopPause;
    manager->AutoSpin = false;
    HoldCheckFloat = 0;
    StartHoldCheck = true;
    Tint(InteractColour);
}

void SpinButtonScript::OnUpdate(float deltaSeconds) {
    if (!StartHoldCheck)
        return;
    HoldCheckFloat += deltaSeconds;
    // With the default 0.6 and frames of 0.25 seconds, the sums 0.25 and 0.5 wait and 0.75 starts
    // auto-spin.
    if (HoldCheckFloat < HoldButtonCheckFloat)
        return;
    // Clearing the flag keeps later frames and the release from starting another spin.
    StartHoldCheck = false;
    Show(AutoSpinColour);
    if (auto manager = _SlotGameManager.Lock())
        manager->StartSlots(true);
}

void SpinButtonScript::OnPointerUp(engine::ui::PointerData&) {
    // Comes before the early return, so the pressed tint goes even when the slots cannot run.
    Tint({1, 1, 1, 1});
    auto manager = _SlotGameManager.Lock();
    if (!manager || !manager->CanRunSlots())
        return;
    if (StartHoldCheck)
        manager->StartSlots(false);
    StartHoldCheck = false;
    isForceFullyStop = false;
}

} // namespace zuviva::slots
