/*
 * Runs a banner slot that swaps between the server's banner and a default picture. The base view
 * handles the banner itself, and its view changes drive UpdateDefaultBanner, which keeps the two
 * from showing together. Clicks go through the base and are then reported to analytics.
 */
#include "ims/views/BgIMSBannerView.h"

#include "common/time/DateUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "economy/store/StoreController.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"

namespace zuviva {

void BgIMSBannerView::Describe(engine::ComponentDescription<BgIMSBannerView>& description) {
    DescribeBannerView(description);
    description.Field("_defaultBanner", &BgIMSBannerView::_defaultBanner)
        .Action("DefaultBannerAction", &BgIMSBannerView::DefaultBannerAction)
        .Action("ShowCashier", &BgIMSBannerView::ShowCashier);
}

void BgIMSBannerView::OnStart() {
    // Subscribed before the base starts, so that a view change raised during that start is not
    // missed.
    onViewChange.Subscribe(*this, [this] { UpdateDefaultBanner(); });
    IMSBannerView::OnStart();
    auto engine = IMSController::Instance();
    // A missing controller counts as having no banners for this location.
    const bool hasBanners =
        engine && engine->BannersByLocations().find(Location()) != engine->BannersByLocations().end();
    // With no banner for the location, the whole slot stays active only if it has a default
    // picture to show; otherwise it is hidden.
    if (!hasBanners)
        GetNode()->SetActive(_defaultBanner && _defaultBanner->CurrentSprite());
    // Sets the starting state without waiting for a view change.
    UpdateDefaultBanner();
}

void BgIMSBannerView::UpdateDefaultBanner() {
    // A slot without a default picture is left alone here.
    if (_defaultBanner && _defaultBanner->CurrentSprite())
        _defaultBanner->GetNode()->SetActive(!IsLoadedAndVisible());
}

std::string BgIMSBannerView::FormatTimeLeft(std::int64_t seconds) const {
    return Dates::ConvertToDDHHMMSS_Short(static_cast<float>(seconds));
}

BgIMSViewExtensions::PictureBase BgIMSBannerView::PictureRoot() const {
    return BgIMSViewExtensions::PictureBase::AssetPath;
}

void BgIMSBannerView::OnButtonClicked() {
    IMSBannerView::OnButtonClicked();
    // The base has already handled the click, so a missing app controller costs only the report.
    if (Bg::HasC())
        Bg::C().ReportEvent(std::string(ANALYTICS_EVENT_BANNER_CLICKED),
                            {{std::string(ANALYTICS_EVENT_BANNER_CLICKED_PROPERTY_LOCATION), Location()}});
}

void BgIMSBannerView::DefaultBannerAction() {
    if (auto queue = BgPopupManager::Current())
        queue->DisplayPopup(PopupType::Gameplay_Rules_Lobby, PopupDisplayMode::ShowAndRemove);
}

void BgIMSBannerView::ShowCashier() {
    if (Bg::HasC() && Bg::C().store)
        Bg::C().store->OpenCashier(false, true);
}

} // namespace zuviva
