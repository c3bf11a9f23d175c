/*
 * Ties the in-app message client and its handler to the running app. InstallMessages builds both
 * from sets of callbacks that reach the app's views, models and controllers through Bg, so neither
 * needs to hold the screens itself. The handler is given ValidatePopup to ask whether a request
 * can be shown and ShowPopup to show it; both sort by request kind first and then by the popup
 * type resolved from the zone. InstallMessages also fills the store screens pointer that the
 * cashier branch needs, and RequestLoginIMS later refreshes the handler's tracking addresses
 * before it asks for the login events.
 */
#include "ims/app/AppIMS.h"

#include <map>
#include <stdexcept>

#include "comms/connection/CommsModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "comms/models/store/Cashier.h"
#include "comms/rest/RestSignature.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppOffers.h"
#include "core/app/startup/BgInitParams.h"
#include "core/log/AppLog.h"
#include "core/login/LoginController.h"
#include "economy/bonus/BonusController.h"
#include "economy/offers/PromotionPopup.h"
#include "economy/store/StoreController.h"
#include "engine/scene/Node.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/handler/BgIMSPopupType.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/popups/OpenTablePopup.h"
#include "ims/service/BgIMSController.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/matchmaking/TablesController.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "platform/PlatformServices.h"
#include "progression/goods/HeldGems.h"
#include "services/ads/VideoAdController.h"
#include "services/rateus/RateusController.h"
#include "services/social/BgFacebookController.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

namespace {

/// The features' popup makers, by template id.
std::map<std::string, IMSZonePopupMaker, std::less<>>& ZonePopupMakers() {
    // A function-local static is built on first use, so a maker can be registered from any
    // start-up code without relying on the order in which files initialise their globals.
    static std::map<std::string, IMSZonePopupMaker, std::less<>> makers;
    return makers;
}

engine::Ref<ZuvivaLobbyView> LobbyView() {
    // The lobby node can be absent. The result is then an empty reference, which both room
    // callbacks of the handler test before use.
    const auto& node = Bg::V().lobby();
    return node ? node->GetComponent<ZuvivaLobbyView>() : engine::Ref<ZuvivaLobbyView>{};
}

bool LobbyDisplayed() {
    return Bg::V().IsLobbyDisplayed();
}

/// The popup of a zone, made but not shown. A kind whose popup this app does not have yet fails.
engine::Task<engine::Ref<engine::Component>> CreateZonePopup(IMSInteractionZonePtr zone, int actionParamIndex) {
    // This is a coroutine, so the exceptions thrown in it reach the caller when the task is
    // awaited. The zone is taken by value, which keeps it alive while the popup is being made.
    if (!zone)
        throw std::invalid_argument("iZone == null");
    const BgIMSPopupType type = ResolveIMSPopupType(*zone);
    switch (type) {
    case BgIMSPopupType::Feature: {
        const auto maker = ZonePopupMakers().find(zone->templateId);
        // An entry may hold an empty function, because SetZonePopupMaker stores whatever it is
        // given. A missing entry and an empty one are therefore refused alike, with the template
        // id in the message.
        if (maker == ZonePopupMakers().end() || !maker->second)
            throw std::runtime_error(zone->templateId + " Not supported");
        co_return co_await maker->second(std::move(zone));
    }
    case BgIMSPopupType::Action:
    case BgIMSPopupType::ActionPopupWithButton:
    // A zone of a template of its own with nothing to offer shows its picture in the promotion frame, as one button.
    case BgIMSPopupType::ActionWithTemplate: {
        // Instance gives the base type. The cast yields null when no controller is live or when
        // the live one is of another class, and either case counts as a failed validation.
        auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
        if (!handler || !handler->ValidateAction(zone, actionParamIndex))
            throw std::runtime_error("Could not validate action popup");
        if (type == BgIMSPopupType::ActionWithTemplate)
            co_return engine::Ref<engine::Component>(co_await IMSActionPopup::CreateWithTemplateAsync(zone));
        co_return engine::Ref<engine::Component>(co_await IMSActionPopup::CreateAsync(zone, false));
    }
    case BgIMSPopupType::OpenTable:
        co_return engine::Ref<engine::Component>(co_await OpenTablePopup::CreateAsync(zone, false));
    case BgIMSPopupType::MultipliersWheel:
        throw std::logic_error("Not implemented: MultipliersWheel RM template");
    case BgIMSPopupType::Lottery:
        throw std::logic_error("Not implemented: LotteryPopup RL template");
    case BgIMSPopupType::Promotion:
        // Its impression names the event that brought it.
        if (Bg::HasC() && Bg::C().ims)
            zone->openingEvent = Bg::C().ims->CurrentEvent();
        co_return engine::Ref<engine::Component>(co_await PromotionPopup::CreateAsync(zone));
    // A zone that resolves to SpinPO does not arrive here from ShowPopup, which takes spin offers
    // aside before it calls this function.
    default:
        throw std::runtime_error("un supported ims popup type:" + std::string(ToString(type)));
    }
}

/// The store opens over the end-game popup, but not over a match.
bool ValidateCashier() {
    auto manager = BgPopupManager::Current();
    // Without a game the check goes straight on to the layout. With a game it goes on only if the
    // end-game popup is up, and a missing popup manager counts as that popup not being up.
    if (Bg::V().HasGame() && !(manager && manager->TryGetActivePopup(PopupType::End_Game)))
        return false;
    std::string error;
    // The text written to error is dropped, so callers learn only yes or no.
    return BgIMSDataExtensions::HasValidLayout(Bg::M().cashier().get(), error);
}

/// The store's screens, which open its cashier.
std::weak_ptr<StoreScreens> storeScreens;

/// A spin offer is asked for by its action, or by a zone whose template is the spin offer's.
bool IsSpinOffer(const IMSPopupRequest& request) {
    // The zone is tested first because the last condition dereferences it. A SpinOffer request
    // without a zone is thus not a spin offer here: ShowPopup carries it down to its "not
    // available" error and ValidatePopup answers no.
    return request.zone &&
           (request.kind == IMSPopupKind::SpinOffer ||
            (request.kind == IMSPopupKind::Zone && ResolveIMSPopupType(*request.zone) == BgIMSPopupType::SpinPO));
}

/// Fills the paid spin's wheel from the zone, then opens it.
engine::Task<bool> OpenSpinOffer(IMSInteractionZonePtr zone) {
    auto client = Bg::C().ims;
    if (!client || !zone)
        co_return false;
    // The wheel is filled while the zone pointer is still held here; the next line moves it away,
    // so the two steps cannot change places.
    client->UpdateSpinPoModel(*zone);
    co_return co_await ShowSpinOffer(std::move(zone));
}

// The end of the task means different things by branch. A zone popup derived from BgPopupBase is
// awaited until it closes and the cashier until DisplayCashier finishes, while the rate dialog is
// started and not awaited. Refusals are thrown as exceptions.
engine::Task<> ShowPopup(IMSPopupRequest request, PopupDisplayMode mode) {
    auto manager = BgPopupManager::Current();
    // This test stands ahead of all the kinds, so without a popup queue even the rate dialog and
    // the player profile are refused, although their branches do not use the manager.
    if (!manager)
        throw std::runtime_error("There is no popup queue to show an in-app message popup in");
    if (request.kind == IMSPopupKind::Cashier) {
        if (!ValidateCashier())
            throw std::runtime_error("Could not create cashier popup");
        // The locked pointer lives through the await, so the screens cannot be destroyed while the
        // cashier is being displayed. If they are already gone, the request ends quietly with no
        // popup and no error.
        if (auto screens = storeScreens.lock())
            co_await screens->DisplayCashier(mode);
        co_return;
    }
    if (IsSpinOffer(request)) {
        // False comes from a missing client or from ShowSpinOffer itself. Both are turned into an
        // exception, so the caller sees them as it sees any other popup that could not be shown.
        if (!co_await OpenSpinOffer(request.zone))
            throw std::runtime_error("Could not validate spin PO popup");
        co_return;
    }
    if (request.kind == IMSPopupKind::RateUs) {
        Bg::C().rateus->ShowRateDialog();
        co_return;
    }
    if (request.kind == IMSPopupKind::PlayerProfile) {
        co_await ZuvivaLobbyView::OpenPlayerProfile(ProfileTab::Profile);
        co_return;
    }
    // Only Zone requests may pass, since the code below builds the popup from the zone's type.
    if (request.kind != IMSPopupKind::Zone)
        throw std::runtime_error("This popup is not available in this build");
    auto popup = co_await CreateZonePopup(request.zone, request.actionParamIndex);
    manager->DisplayPopup(popup, mode);
    // A popup that is not a BgPopupBase gives nothing to wait on, so the task then ends right
    // after the popup is handed to the manager.
    if (auto base = popup.As<BgPopupBase>())
        co_await base->WaitForPopupClose({});
}

// Tests the kinds in the same order as ShowPopup, so a spin offer is recognised before the general
// switch on zone types. ShowPopup does not call this function; it repeats the checks it depends
// on, such as ValidateCashier.
bool ValidatePopup(const IMSPopupRequest& request) {
    if (request.kind == IMSPopupKind::Cashier)
        return ValidateCashier();
    // Only the client's presence is asked for, as OpenSpinOffer cannot fill the wheel without it.
    // ShowSpinOffer may still answer no later.
    if (IsSpinOffer(request))
        return static_cast<bool>(Bg::C().ims);
    if (request.kind == IMSPopupKind::RateUs)
        return Bg::C().rateus && Bg::C().rateus->IsEligible();
    if (request.kind == IMSPopupKind::PlayerProfile)
        return true;
    // The switch below dereferences the zone, so a request without one is refused here, together
    // with the kinds that have no branch above.
    if (request.kind != IMSPopupKind::Zone || !request.zone)
        return false;
    switch (ResolveIMSPopupType(*request.zone)) {
    case BgIMSPopupType::OpenTable:
        return true;
    case BgIMSPopupType::Promotion:
        return PromotionPopup::ValidateTemplate(*request.zone);
    case BgIMSPopupType::Action:
    case BgIMSPopupType::ActionWithTemplate: {
        auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
        return handler && handler->ValidateAction(request.zone, request.actionParamIndex);
    }
    case BgIMSPopupType::SlotsPO:
        // The slots offer always passes its check; making it is refused until the slot machine ships.
        return true;
    default:
        // A feature's popup is not checked here: answering no closes an action popup aimed at one at once, rather
        // than leaving a button that opens nothing.
        return false;
    }
}

/// The popup on screen when it belongs to the match's group: decisions wait while one is up.
std::optional<std::string> ActiveGamePopup() {
    auto manager = BgPopupManager::Current();
    const auto active = manager ? manager->ActivePopupOfGroup(BgPopupGroup::Game) : engine::Ref<engine::Component>{};
    // No manager and no active popup of the group lead to the same empty reference, and so to
    // nullopt. It is the presence of a value that tells of a popup; the name says which one it is.
    if (!active)
        return std::nullopt;
    return active->DebugName();
}

// The client gets this version, which can be awaited until the popup has closed. The handler's
// callback of the same name starts the close without awaiting it.
engine::Task<> CloseActivePopup() {
    if (auto manager = BgPopupManager::Current())
        std::ignore = co_await manager->CloseActivePopupAsync(false);
}

void OpenTable(int tableId) {
    const auto table = Bg::M().lobby->GetTableById(tableId);
    // A table id the lobby does not know is ignored, and so is the call when there is no tables
    // controller.
    if (table && Bg::C().tables)
        Bg::C().tables->OnPlayClick(table, true, OpenTableRequestOrigin::Unknown);
}

// The ids are taken by value because a coroutine may outlive its caller's arguments. The result of
// the request is dropped.
engine::Task<> RequestTables(std::vector<int> tableIds) {
    if (auto tables = Bg::C().tables)
        std::ignore = co_await tables->RequestTablesAsync(std::move(tableIds));
}

} // namespace

void SetZonePopupMaker(std::string templateId, IMSZonePopupMaker maker) {
    // This call must come before the next line, which moves templateId into the map key and leaves
    // the string unspecified. Registering the same id again replaces its maker.
    SetFeatureTemplate(templateId);
    ZonePopupMakers()[std::move(templateId)] = std::move(maker);
}

void InstallMessages(BgController& root) {
    // The file-level variable is a weak pointer, so it does not keep the store's screens alive.
    storeScreens = root.storeScreens;
    const BgInitParams& params = Bg::initParams();
    BgModel& models = Bg::M();
    // The service address is selected once, here, from the current environment and override index,
    // so later changes to those do not select another. The callbacks look Bg up when they run and
    // thus find controllers that are created after this point.
    auto client = engine::Object::Create<BgIMSController>(BgIMSController::Setup{
        .player = models.player,
        .lobby = models.lobby,
        .wheel = models.wheel,
        .parser = root.Parsing,
        .address = params.params.urls.Select(Bg::consts().Environment(), models.comms->qaOverrideIndex).imsApi,
        .sign =
            [key = params.params.restSigningKey](std::string_view body, std::int64_t timeStamp) {
                // The lambda holds its own copy of the signing key, so signing does not depend on
                // the start-up parameters staying unchanged.
                return RestSignature::CreateSignature(body, key, timeStamp);
            },
        .storeCashier = [](CashierPtr cashier) { Bg::M().SetCashier(std::move(cashier)); },
        .bonusReceived =
            [](std::shared_ptr<BonusCodeModel> bonus) {
                if (Bg::C().bonus)
                    Bg::C().bonus->OnBonusReceivedFromIMS(std::move(bonus));
            },
        .showPreloader = [](float alpha) { Bg::V().ShowPreloader(alpha); },
        .hidePreloader = [] { Bg::V().HidePreloader(); },
        .addGems = [](int gems) { HeldGems::Add(gems); },
        .refreshCoinsView = [](std::int64_t balance) { std::ignore = Bg::V().UpdateCoinsBalanceView(balance); },
        .closeActivePopup = CloseActivePopup,
        .hasGame = [] { return Bg::V().HasGame(); },
        .openInsufficientFundsPopup =
            [](std::int64_t buyIn, bool fifo) {
                Bg::C().store->OpenInsufficientFundsPopup(static_cast<float>(buyIn), fifo, false, 0);
            },
        .requestTables = RequestTables});

    auto& tracking = TrackingImpressionsController::instance();
    // The handler comes second because its setup needs the client. SetHandler below gives the
    // client the other half of the link.
    auto handler = engine::Object::Create<BgIMSHandler>(BgIMSHandler::Setup{
        .commandQueue = BgCommandQueue::Create(),
        .client = engine::Ref<BgIMSController>(client),
        .urlOpener = Platform().opener,
        .hasEndGamePopup =
            [] {
                auto manager = BgPopupManager::Current();
                return manager && manager->TryGetActivePopup(PopupType::End_Game);
            },
        .reconnecting = [] { return Bg::M().lobby->IsReconnectingToGame; },
        .gameDisplayed = [] { return Bg::V().HasGame(); },
        .activeGamePopup = ActiveGamePopup,
        .lobbyDisplayed = LobbyDisplayed,
        .userLoggedIn = [] { return Bg::M().player->userLoggedIn; },
        .showPopup = [](IMSPopupRequest request,
                        PopupDisplayMode mode) { return engine::Promise<>(ShowPopup(std::move(request), mode)); },
        .validatePopup = ValidatePopup,
        .closeActivePopup =
            [] {
                if (auto manager = BgPopupManager::Current())
                    std::ignore = manager->CloseActivePopupAsync(false);
            },
        .isRoomAvailable =
            [](int roomId) {
                auto lobby = LobbyView();
                // With no lobby view no room counts as available, and loadRoom below does nothing
                // in the same case.
                return lobby && lobby->IsRoomAvailable(roomId);
            },
        .loadRoom =
            [](int roomId) {
                if (auto lobby = LobbyView())
                    lobby->LoadRoom(roomId, true);
            },
        .hasTable = [](int tableId) { return Bg::M().lobby->GetTableById(tableId) != nullptr; },
        .openTable = OpenTable,
        .showPreloader = [](float alpha) { Bg::V().ShowPreloader(alpha); },
        .hidePreloader = [] { Bg::V().HidePreloader(); },
        .buyPackage =
            [](std::string packageId, PurchaseTrackingData data, bool showPurchasePopup) {
                Bg::C().store->BuyPackage(std::move(packageId), std::move(data), showPurchasePopup);
            },
        .socialLogin = []() static -> engine::Task<bool> {
            // The lambda is static and captures nothing, so the suspended coroutine has no closure
            // object that could disappear beneath it. A missing root or social controller counts
            // as a login that did not happen.
            if (!Bg::HasC() || !Bg::C().facebook)
                co_return false;
            // Keeps the controller alive while its dialog is open.
            const auto facebook = Bg::C().facebook;
            co_return co_await facebook->Login(true);
        },
        .switchToSocialUser =
            [] {
                if (Bg::HasC() && Bg::C().Login)
                    Bg::C().Login->SwitchUser(true);
            },
        .videoAvailable = [] { return Bg::C().ads && Bg::C().ads->IsRewardVideoAvailable(); },
        .showRewardedVideo =
            [](IMSInteractionZonePtr zone, std::string bonusCode) {
                if (Bg::C().ads)
                    std::ignore = Bg::C().ads->ShowRewardedVideo(std::move(zone), std::move(bonusCode), {}, 0);
            },
        .showVideoNotAvailable =
            [] {
                if (Bg::C().ads)
                    Bg::C().ads->ShowVideoNotAvailablePopup();
            },
        .setRewardedVideoZone =
            [](IMSInteractionZonePtr zone) {
                if (Bg::C().ads)
                    Bg::C().ads->SetAwardedVideoIzone(std::move(zone));
            },
        .impressionsUrl = tracking.ImpressionUrl(),
        .clicksUrl = tracking.ClickUrl()});
    // Done before the client is stored in the root, so that code reaching it through root.ims
    // finds the handler already set.
    client->SetHandler(handler);
    root.ims = root.Add(client, {.destroy = [client] {
                            // The callback captures a share of the client, which keeps it alive
                            // until this has run. The handler is destroyed first, while the client
                            // it was set up with still exists, and it is tested because the client
                            // may have none.
                            if (const auto& handler = client->imsHandler())
                                handler->Destroy();
                            client->Destroy();
                        }});
}

engine::Task<> RequestLoginIMS(std::shared_ptr<BgIMSController> ims) {
    if (!ims)
        co_return;
    // The tracking addresses come with the configuration, which is read after the handler is made.
    if (auto handler = std::dynamic_pointer_cast<BgIMSHandler>(ims->imsHandler())) {
        const auto& tracking = TrackingImpressionsController::instance();
        // Both addresses are written before the request goes out, so that events arriving with the
        // reply can already be tracked.
        handler->EditSetup().impressionsUrl = tracking.ImpressionUrl();
        handler->EditSetup().clicksUrl = tracking.ClickUrl();
    }
    co_await ims->RequestLoginEventData();
}

void SendExternalTracking(std::shared_ptr<BgIMSController> ims) {
    if (!ims)
        return;
    const DeviceModel& device = *Bg::M().device;
    // The status follows the presence of the advertiser id: with the id "abc" the service gets 1
    // and "abc", without one it gets 0 and an empty string. The reply is not awaited.
    std::ignore = ims->SendUpdateExternalTracking({.deviceId = device.deviceId.value_or(""),
                                                   .trackingStatus = device.advertiserId ? 1 : 0,
                                                   .advertisingId = device.advertiserId.value_or("")});
}

} // namespace zuviva
