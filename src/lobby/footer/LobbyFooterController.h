#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/BgController.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"
#include "lobby/footer/LobbyFooterItems.h"

namespace zuviva {

class BgPopupManager;

/// Keeps the lobby footer's feature banners in step with the features: on every lobby refresh and whenever a popup
/// goes away, each footer item that is a banner (`LobbyFooterItem::banner`) is shown, hidden or set up again. A
/// feature asks for its banner to be set up again when what it shows changes.
class LobbyFooterController final : public engine::Object, public IInitializable, public IDisposable {
public:
    static constexpr std::string_view BANNER_UNLOCKS_AT_LEVEL_TXT = "Unlock at lvl ";
    static constexpr std::string_view BANNER_COMING_SOON_TXT = "Coming Soon";

    /// Where the footer and the popup queue are found; the app gives the lobby screen's footer and the app's queue.
    struct Hooks {
        std::function<engine::Ref<LobbyFooterView>()> view;
        std::function<engine::Ref<BgPopupManager>()> popupQueue;
    };

    explicit LobbyFooterController(Hooks hooks) : _hooks(std::move(hooks)) {}

    void Initialize() override;
    void Dispose() override;

    /// Sets up every banner, in the row's order.
    void InitializeAllBanners();
    /// Sets up again the banner of the footer item of that name.
    void InitializeBanner(std::string_view name);
    /// The lobby screen's footer, none while there is no lobby screen.
    engine::Ref<LobbyFooterView> View() const { return _hooks.view ? _hooks.view() : engine::Ref<LobbyFooterView>(); }

private:
    void InitializeBanner(const LobbyFooterItem& item);

    Hooks _hooks;
    engine::Ref<BgPopupManager> _queue;
    engine::SubscriptionId _popupRemoved{};
};

} // namespace zuviva
