#include "lobby/footer/LobbyFooterController.h"

#include "core/app/Bg.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

void LobbyFooterController::Initialize() {
    _queue = _hooks.popupQueue ? _hooks.popupQueue() : engine::Ref<BgPopupManager>();
    if (auto queue = _queue.Lock())
        _popupRemoved = queue->onPopupRemoved.Subscribe(
            *this, [this](const engine::Ref<engine::Component>&) { InitializeTollmereBanner(); });
    if (auto boardGame = Bg::HasC() ? Bg::C().tollmere : nullptr) {
        boardGame->onPlanChanged.Subscribe(*this, [this] { InitializeTollmereBanner(); });
        boardGame->onDicesAmountChanged.Subscribe(*this, [this] { InitializeTollmereBanner(); });
        // An ended plan takes its banner away at once, rather than at the next change.
        boardGame->onPlanEnded.Subscribe(*this, [this] { InitializeTollmereBanner(); });
    }
}

void LobbyFooterController::Dispose() {
    if (auto queue = _queue.Lock())
        queue->onPopupRemoved.Unsubscribe(_popupRemoved);
    _queue = {};
    _popupRemoved = {};
}

void LobbyFooterController::InitializeAllBanners() {
    InitializeTollmereBanner();
}

void LobbyFooterController::InitializeTollmereBanner() {
    auto view = View();
    if (!view)
        return;
    auto boardGame = Bg::HasC() ? Bg::C().tollmere : nullptr;
    auto plan = boardGame ? boardGame->activePlan() : nullptr;
    if (!plan || !plan->isActive()) {
        view->InitializeTollmereBanner(false, {});
        return;
    }
    view->InitializeTollmereBanner(true, {.BannerImage = std::string(TOLLMERE_BANNER_IMAGE),
                                          .IndicatorNumber = boardGame->currentDicesAmount(),
                                          .TextData = {.Text = std::string(TOLLMERE_BANNER_TXT)},
                                          .OnBannerPress = [feature = engine::Ref<BgTollmereController>(boardGame)] {
                                              if (auto live = feature.Lock())
                                                  live->OpenPopup();
                                          }});
}

} // namespace zuviva
