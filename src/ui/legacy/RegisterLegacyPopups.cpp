/*
 * Registers the older popup and toast classes with the engine's component registry, pairing each
 * class with the name that content uses for it. The strings are independent of the class names, so
 * renaming a class leaves content working as long as its string stays the same.
 */
#include "ui/legacy/RegisterLegacyPopups.h"

#include "engine/scene/Component.h"
#include "ui/legacy/MessagePopups.h"
#include "ui/legacy/SamplePopupManager.h"
#include "ui/legacy/ToastManager.h"

namespace zuviva::legacy {

void RegisterLegacyPopups() {
    // Namesakes of the live popups are named apart in content.
    engine::RegisterComponent<SamplePopupManager>("SamplePopupManager");
    engine::RegisterComponent<PopupBase>("PopupBase");
    engine::RegisterComponent<OverlayPopupBase>("OverlayPopupBase");
    engine::RegisterComponent<MessagePopup>("MessagePopup");
    engine::RegisterComponent<QuestionPopup>("QuestionPopup");
    engine::RegisterComponent<SimplePopup>("SimplePopup");
    engine::RegisterComponent<ErrorMessagePopup>("ErrorMessagePopup");
    engine::RegisterComponent<AutoMessagePopup>("AutoMessagePopup");
    engine::RegisterComponent<DisconnectPopup>("DisconnectPopup");
    // The one entry here whose name differs from its class, with a prefix that sets it apart from
    // its live namesake.
    engine::RegisterComponent<MaintenancePopup>("LegacyMaintenancePopup");
    engine::RegisterComponent<LoadingAssetPopup>("LoadingAssetPopup");
    engine::RegisterComponent<ToastManager>("ToastManager");
    engine::RegisterComponent<ToastBase>("ToastBase");
}

} // namespace zuviva::legacy
