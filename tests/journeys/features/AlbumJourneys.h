/*
 * Gives the journeys one shared wait that hands back the album popup once it is loaded and on top.
 */
#pragma once

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "features/albums/views/CollectiblesView.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva {

/// Waits for the album popup on top, its preloader gone.
inline engine::Ref<BgCollectiblesView> WaitForAlbumPopup(engine::Journey& j) {
    engine::Ref<BgCollectiblesView> popup;
    j.WaitUntil(
        [&popup] {
            // Assigned afresh on each poll, so the poll that ends the wait also leaves the popup
            // to return.
            popup = Bg::C().popups->ActivePopup().As<BgCollectiblesView>();
            return popup && !Bg::V().preloader()->IsShown();
        },
        "the album popup", engine::Seconds(15));
    return popup;
}

} // namespace zuviva
