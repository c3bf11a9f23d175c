/*
 * Shows a server picture with a few lobby tables on cards. Creation runs in a fixed order: check
 * the layout, get the table ids, load the picture, build the popup and Fill it. Fill only stores
 * the ids; the cards are filled when OnAdded calls ShowTables, which picks the layout through
 * GetTemplate and hands it the ids. While the layout is enabled, it also listens to the lobby and
 * refills its cards when the special tables change.
 */
#include "ims/popups/OpenTablePopup.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/handler/BgIMSPopupType.h"
#include "ims/service/BgIMSController.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ims/views/BgIMSViewFactory.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/tables/LobbyTableCards.h"
#include "ui/views/BgViewFactory.h"
#include "ui/views/controls/ButtonsOverView.h"

namespace zuviva {

void OpenTableTemplateView::Describe(engine::ComponentDescription<OpenTableTemplateView>&) {}

void OpenTableTemplateView::OnStart() {
    CollectTables();
}

void OpenTableTemplateView::OnEnabled() {
    // While shown, a new set of special tables replaces the cards.
    if (_specialTablesSubscription != 0 || !Bg::instance().HasM() || !Bg::M().lobby)
        return;
    // The stored id doubles as the "subscribed" flag, with 0 meaning none. A lobby without special
    // tables gives an empty list, which hides the cards.
    _specialTablesSubscription = Bg::M().lobby->OnSpecialTablesUpdated.Subscribe(*this, [this] {
        const auto& special = Bg::M().lobby->SpecialTables();
        InitTables(special ? *special : std::vector<TablePtr>{});
    });
}

void OpenTableTemplateView::OnDisabled() {
    if (_specialTablesSubscription != 0 && Bg::instance().HasM() && Bg::M().lobby)
        Bg::M().lobby->OnSpecialTablesUpdated.Unsubscribe(_specialTablesSubscription);
    // Reset even when the lobby is already gone, so the next OnEnabled can subscribe again.
    _specialTablesSubscription = 0;
}

// Reached from both OnStart and Init, whichever comes first; the flag makes the second call do
// nothing, so the card views are gathered once.
void OpenTableTemplateView::CollectTables() {
    if (_collected)
        return;
    _collected = true;
    std::vector<engine::Ref<LobbyTableView>> views;
    for (const auto& view : GetNode()->GetComponentsInChildren<LobbyTableView>(true))
        views.push_back(view);
    _cards.SetViews(std::move(views));
}

void OpenTableTemplateView::Init(const std::vector<int>& tableIds) {
    // The views must be known before tables can be put on them, and OnStart may not have run yet.
    CollectTables();
    InitTables(LobbyTableCards::TablesOf(tableIds));
}

void OpenTableTemplateView::InitTables(const std::vector<TablePtr>& tables) {
    std::ignore = _cards.Fill(tables);
}

void OpenTablePopup::Describe(engine::ComponentDescription<OpenTablePopup>& description) {
    DescribePopupBase(description);
    description.Required("_bgImage", &OpenTablePopup::_bgImage).Required("_templates", &OpenTablePopup::_templates);
}

engine::Task<engine::Ref<OpenTablePopup>> OpenTablePopup::CreateAsync(IMSInteractionZonePtr zone, bool showPreloader) {
    if (!zone)
        throw std::invalid_argument("iZone == null");
    zone->LoadingStartTime = engine::Time::Utc();
    auto overlay = showPreloader ? BgViewFactory::preloader.lock() : nullptr;
    if (overlay)
        overlay->Show(true, 0.8f, true);
    // Hides the overlay on every way out, including a failed layout check or picture load.
    engine::ScopeGuard hide([overlay] {
        if (overlay)
            overlay->Hide();
    });
    // A zone that names a layout the popup lacks asks for no tables and makes no popup.
    co_await BgIMSViewFactory::ValidateTemplates<OpenTablePopup>(BgViewFactory::templates.openTablePopup, zone, true);
    // Shared because the command below writes the ids into it while this coroutine waits.
    auto requested = std::make_shared<std::vector<int>>();
    auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
    // Without a client the ids are read straight from the zone, and no table data is requested.
    if (auto client = handler ? handler->EditSetup().client : engine::Ref<BgIMSController>{})
        co_await client->SendGetTablesDataCommand(zone, requested);
    else
        *requested = BgIMSController::GetDynamicContentTableIds(*zone);
    auto picture = co_await BgIMSViewExtensions::LoadIMSSprite(zone);
    // The factory's own preloader is switched off, since the overlay above already covers the
    // whole creation.
    co_return co_await BgViewFactory::CreateAsync<OpenTablePopup>(
        BgViewFactory::templates.openTablePopup,
        std::function<void(engine::Ref<OpenTablePopup>)>(
            [zone, tableIds = std::move(*requested), picture = std::move(picture)](engine::Ref<OpenTablePopup> popup) {
                popup->Fill(zone, tableIds, picture);
            }),
        false, {});
}

// A layout's id is the name of its node under _templates; GetTemplate looks up the zone's template
// id by the same names.
std::vector<std::string> OpenTablePopup::GetTemplates() const {
    std::vector<std::string> ids;
    for (const auto& child : _templates->Children())
        ids.push_back(child->Name());
    return ids;
}

void OpenTablePopup::Fill(IMSInteractionZonePtr zone, std::vector<int> tableIds,
                          std::optional<engine::Sprite> picture) {
    _iZone = std::move(zone);
    _tableIds = std::move(tableIds);
    SetTransitions(std::string(SCALE_FROM_CENTER), std::string(SLIDE_OUT_TO_RIGHT));
    if (picture)
        _bgImage->SetSprite(std::move(*picture));
    ButtonsOverView::AddTo(GetNode()->FindDescendant("Close"));
}

// Finds and activates the layout on the first successful call, then returns the kept one. Fill has
// to come first: without a zone, or with one whose dynamic content is empty, the result is none
// even if the layout exists.
engine::Ref<OpenTableTemplateView> OpenTablePopup::GetTemplate() {
    if (_template)
        return _template;
    std::string error;
    if (!_iZone || _iZone->dynamicContent.content.empty())
        error = "PromotionPopup --> HasTemplate --> Data is null";
    engine::Ref<engine::Node> layout;
    if (error.empty()) {
        // All layouts are hidden before the search, so at most one shows, and none when the id is
        // unknown.
        for (const auto& child : _templates->Children())
            child->SetActive(false);
        layout = _templates->FindChild(_iZone->templateId);
        if (!layout)
            error = "There is no PromoTemplate with id:" + (_iZone->templateId.empty() ? "Null" : _iZone->templateId);
    }
    if (!error.empty()) {
        engine::LogError("PromotionPopup.GetTemplate failed. error:{}", error);
        return {};
    }
    layout->SetActive(true);
    _template = layout->GetComponent<OpenTableTemplateView>();
    return _template;
}

void OpenTablePopup::PlayOpeningSound() {
    BgPopupBase::PlayOpeningSound();
    BgIMSViewExtensions::PlayIMSPopupSound();
}

void OpenTablePopup::OnAdded() {
    BgPopupBase::OnAdded();
    if (_iZone && _iZone->trackImpressions)
        TrackingImpressionsController::instance().FireImpressionTracking(_iZone);
    ShowTables();
}

void OpenTablePopup::ShowTables() {
    // Without a layout the popup stays up with its picture alone; GetTemplate has logged the
    // reason.
    if (auto layout = GetTemplate())
        layout->Init(_tableIds);
}

} // namespace zuviva
