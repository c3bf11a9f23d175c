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

void LobbyFooterController::AddBanner(Banner banner) {
    _banners.push_back(std::move(banner));
}

void LobbyFooterController::InitializeAllBanners() {
    for (const auto& banner : _banners)
        InitializeBanner(banner);
}

void LobbyFooterController::InitializeBanner(std::string_view slot) {
    for (const auto& banner : _banners)
        if (banner.slot == slot)
            InitializeBanner(banner);
}

void LobbyFooterController::InitializeBanner(const Banner& banner) {
    auto view = View();
    if (!view)
        return;
    const auto data = banner.data ? banner.data() : std::nullopt;
    view->InitializeBanner(banner.slot, data.has_value(), data.value_or(LobbyBannerData{}));
}

} // namespace zuviva
