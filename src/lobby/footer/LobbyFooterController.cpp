#include "lobby/footer/LobbyFooterController.h"

#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

void LobbyFooterController::Initialize() {
    _queue = _hooks.popupQueue ? _hooks.popupQueue() : engine::Ref<BgPopupManager>();
    if (auto queue = _queue.Lock())
        _popupRemoved = queue->onPopupRemoved.Subscribe(
            *this, [this](const engine::Ref<engine::Component>&) { InitializeTollmereBanner(); });
    // TODO(tollmere): also follow the board-game feature's plan changes.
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
    // TODO(tollmere): show the "Board Game" banner with the dice rolls while the feature's plan is running.
    view->InitializeTollmereBanner(false, {});
}

} // namespace zuviva
