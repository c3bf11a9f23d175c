#pragma once

#include <functional>
#include <string_view>

#include "core/app/BgController.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"
#include "lobby/footer/LobbyBanner.h"

namespace zuviva {

class BgPopupManager;

/// Keeps the lobby footer's feature banners in step with the features: on every lobby refresh and whenever a popup
/// goes away, each banner is shown, hidden or set up again.
class LobbyFooterController final : public engine::Object, public IInitializable, public IDisposable {
public:
    static constexpr std::string_view BANNER_UNLOCKES_AT_LEVEL_TXT = "Unlock at lvl ";
    static constexpr std::string_view BANNER_COMING_SOON_TXT = "Coming Soon";
    static constexpr std::string_view TOLLMERE_BANNER_TXT = "Board Game";
    static constexpr std::string_view TOLLMERE_BANNER_IMAGE = "features/tollmere/banner_icon";

    /// Where the footer and the popup queue are found; the app gives the lobby screen's footer and the app's queue.
    struct Hooks {
        std::function<engine::Ref<LobbyFooterView>()> view;
        std::function<engine::Ref<BgPopupManager>()> popupQueue;
    };

    explicit LobbyFooterController(Hooks hooks) : _hooks(std::move(hooks)) {}

    void Initialize() override;
    void Dispose() override;

    void InitializeAllBanners();
    void InitializeTollmereBanner();
    /// The lobby screen's footer, none while there is no lobby screen.
    engine::Ref<LobbyFooterView> View() const { return _hooks.view ? _hooks.view() : engine::Ref<LobbyFooterView>(); }

private:
    Hooks _hooks;
    engine::Ref<BgPopupManager> _queue;
    engine::SubscriptionId _popupRemoved{};
};

} // namespace zuviva
