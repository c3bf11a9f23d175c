#include "ui/popups/RegisterPopups.h"

#include "engine/scene/Component.h"
#include "ui/popups/BgPopupBase.h"
#include "ui/popups/CloseButton.h"
#include "ui/popups/GameplayPopup.h"
#include "ui/popups/GenericPopup.h"
#include "ui/views/PreloaderView.h"
#include "ui/views/Spinner.h"

namespace zuviva {

void RegisterPopups() {
    engine::RegisterComponent<Spinner>("Spinner");
    engine::RegisterComponent<PreloaderView>("PreloaderView");
    engine::RegisterComponent<CloseButton>("CloseButton");
    engine::RegisterComponent<BgPopupBase>("BgPopupBase");
    engine::RegisterComponent<GameplayPopup>("GameplayPopup");
    engine::RegisterComponent<GenericPopup>("GenericPopup");
}

} // namespace zuviva
