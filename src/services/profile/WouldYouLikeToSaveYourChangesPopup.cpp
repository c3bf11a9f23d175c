/*
 * Sends the handed-over profile changes when the player agrees. Initialize has to supply them
 * before the yes button is pressed.
 */
#include "services/profile/WouldYouLikeToSaveYourChangesPopup.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

void WouldYouLikeToSaveYourChangesPopup::Describe(
    engine::ComponentDescription<WouldYouLikeToSaveYourChangesPopup>& description) {
    description.Required("_yesButton", &WouldYouLikeToSaveYourChangesPopup::_yesButton)
        .Action("ApproveProfileChanges", &WouldYouLikeToSaveYourChangesPopup::ApproveProfileChanges)
        .Action("ClosePopup", &WouldYouLikeToSaveYourChangesPopup::ClosePopup);
}

void WouldYouLikeToSaveYourChangesPopup::ApproveProfileChanges() {
    // The button's own state is the once-only guard: the first press disables it and later ones
    // return here.
    if (!_yesButton->Interactable())
        return;
    _yesButton->SetInteractable(false);
    if (!_updatedDetails) {
        engine::LogError("The profile changes to save were never handed over");
        ClosePopup();
        return;
    }
    // After sending, this method does not close the popup; only the missing-details path above
    // does.
    if (Bg::HasC() && Bg::C().profile)
        Bg::C().profile->SendUpdatePlayerDetailsCommandAndUpdateModel(*_updatedDetails);
}

} // namespace zuviva
