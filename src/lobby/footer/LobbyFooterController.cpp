/*
 * Passes each banner item's data to the lobby footer. Initialize listens for popups going away but
 * sets up no banner itself, so the first set-up waits for a removed popup or a direct call.
 * Dispose ends that listening and forgets the queue.
 */
#include "lobby/footer/LobbyFooterController.h"

#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

void LobbyFooterController::Initialize() {
    _queue = _hooks.popupQueue ? _hooks.popupQueue() : engine::Ref<BgPopupManager>();
    if (auto queue = _queue.Lock())
        _popupRemoved = queue->onPopupRemoved.Subscribe(
            *this, [this](const engine::Ref<engine::Component>&) { InitializeAllBanners(); });
}

void LobbyFooterController::Dispose() {
    if (auto queue = _queue.Lock())
        queue->onPopupRemoved.Unsubscribe(_popupRemoved);
    _queue = {};
    _popupRemoved = {};
}

void LobbyFooterController::InitializeAllBanners() {
    for (const auto& item : LobbyFooterItems())
        if (item.banner)
            InitializeBanner(item);
}

void LobbyFooterController::InitializeBanner(std::string_view name) {
    for (const auto& item : LobbyFooterItems())
        if (item.banner && item.name == name)
            InitializeBanner(item);
}

void LobbyFooterController::InitializeBanner(const LobbyFooterItem& item) {
    auto view = View();
    if (!view)
        return;
    const auto data = item.banner();
    view->InitializeBanner(item.name, data.has_value(), data.value_or(LobbyBannerData{}));
}

} // namespace zuviva
