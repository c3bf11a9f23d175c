#pragma once

#include "ims/views/IMSBannerView.h"

namespace zuviva {

/// A banner slot of the app's screens: the server's banner for its place, with a countdown in days, hours, minutes
/// and seconds, or the slot's own picture while the server has none. Taps are reported with the banner's place.
class BgIMSBannerView : public IMSBannerView {
public:
    static constexpr std::string_view ANALYTICS_EVENT_BANNER_CLICKED = "Lobby banner clicked";
    static constexpr std::string_view ANALYTICS_EVENT_BANNER_CLICKED_PROPERTY_LOCATION = "Location";

    static void Describe(engine::ComponentDescription<BgIMSBannerView>& description);

    void OnButtonClicked() override;
    /// Shows the slot's own picture exactly when the server's banner has not come.
    void UpdateDefaultBanner();
    /// The slot's own picture, pressed: the lobby's rules.
    void DefaultBannerAction();
    /// Opens the store's price list, for a slot whose picture offers coins.
    void ShowCashier();

protected:
    void OnStart() override;
    std::string FormatTimeLeft(std::int64_t seconds) const override;
    /// The in-app message asset path, where the plain view takes the content server's base address.
    BgIMSViewExtensions::PictureBase PictureRoot() const override;

private:
    engine::Ref<engine::ui::Image> _defaultBanner;
};

} // namespace zuviva
