#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/BgController.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"
#include "lobby/footer/LobbyBanner.h"

namespace zuviva {

class BgPopupManager;

/// Keeps the lobby footer's feature banners in step with the features: on every lobby refresh and whenever a popup
/// goes away, each banner is shown, hidden or set up again. A feature hands over its banner, and asks for it to be set
/// up again when what it shows changes.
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

    /// A feature's banner: the footer's slot it stands in, and what it shows, none while it is hidden.
    struct Banner {
        std::string slot;
        std::function<std::optional<LobbyBannerData>()> data;
    };
    /// Banners are set up in the order they were added.
    void AddBanner(Banner banner);

    void InitializeAllBanners();
    /// Sets up again the banners of that slot.
    void InitializeBanner(std::string_view slot);
    /// The lobby screen's footer, none while there is no lobby screen.
    engine::Ref<LobbyFooterView> View() const { return _hooks.view ? _hooks.view() : engine::Ref<LobbyFooterView>(); }

private:
    void InitializeBanner(const Banner& banner);

    Hooks _hooks;
    std::vector<Banner> _banners;
    engine::Ref<BgPopupManager> _queue;
    engine::SubscriptionId _popupRemoved{};
};

} // namespace zuviva
