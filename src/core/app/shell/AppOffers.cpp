/*
 * Connects the offer and bonus-wheel code to the app's controllers by filling in sets of
 * callbacks, so that code need not reach for the controllers itself. CreateMGAPController builds
 * the wheel's controller with its hooks, and InstallOfferServices fills the process-wide offer
 * services, most of which look their controller up at each call through FromRoot. ShowSpinOffer
 * sets up and shows the spin offer popup and reports by its result whether that worked. Many steps
 * wait on loading, so popups and images are tested again afterwards in case they have gone.
 */
#include "core/app/shell/AppOffers.h"

#include "assets/images/DynamicAssetsController.h"
#include "comms/models/parsing/BgModelParser.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "core/text/TextModel.h"
#include "economy/bonus/MGAPController.h"
#include "economy/bonus/MGAPPopup.h"
#include "economy/bonus/SpinPOView.h"
#include "economy/goods/views/DynamicSkin.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/offers/IMSOfferView.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/StoreController.h"
#include "engine/async/CancellationToken.h"
#include "engine/ui/graphics/Image.h"
#include "ims/IMSController.h"
#include "ims/service/BgIMSController.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "lobby/LobbyController.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"

#include <type_traits>

namespace zuviva {
namespace {

engine::Task<std::optional<MGAPPopupHandle>> ShowWheel(std::int64_t firstPurchaseCoins) {
    auto manager = BgPopupManager::Current();
    // An empty result tells the wheel's controller that no popup came up; the same is returned
    // when the popup cannot be made.
    if (!manager)
        co_return std::nullopt;
    // Kept, not removed: a failure popup over it must not take the wheel and its flow away unseen.
    const auto covered = manager->ActivePopup().As<BgImsCashierPopup>();
    // Once this is done the wheel is the active popup, which is why the one beneath it had to be
    // noted beforehand. The cast to the cashier type leaves that note empty for other popups, so
    // those stay open.
    auto popup = co_await manager->DisplayPopup<MGAPPopup>(PopupType::MGAP, PopupDisplayMode::ShowAndKeep);
    if (!popup)
        co_return std::nullopt;
    // The store that sold the package goes, as it does under the ordinary success popup, rather than coming back
    // once the wheel's goods are collected.
    if (covered)
        covered->Close();
    // The popup is given the controller and the coins of the first purchase before the handle is
    // returned, so spin is not called on a wheel that has not been set up.
    popup->Initialize(engine::Ref<MGAPController>(Bg::C().MGAP), firstPurchaseCoins);
    // The handle lets the controller drive the popup without knowing its type. Each callback tests
    // the popup first, because it can close while the purchase flow is still going; a late call
    // then does nothing.
    co_return MGAPPopupHandle{.isPresent = [popup] { return static_cast<bool>(popup); },
                              .spin =
                                  [popup](std::int64_t first, float factor) {
                                      if (popup)
                                          popup->Spin(first, factor);
                                  },
                              .closeNow =
                                  [popup] {
                                      if (popup)
                                          popup->ClosePopupImmediately();
                                  },
                              .closeAnimated =
                                  [popup] {
                                      if (popup)
                                          (void)popup->PlayCloseAnimationAndClosePopup();
                                  }};
}

/// Shown over the wheel and not in its place: the wheel stays beneath until this popup has gone.
engine::Task<> ShowTotalPrizes(PurchaseSuccessData data) {
    auto store = Bg::C().store;
    if (!store)
        co_return;
    // The first wait ends with the popup's handle and the second when the popup closes, so whoever
    // awaits this task resumes only after the player is done with the prizes. Without a store or a
    // popup it ends at once.
    const auto popup = co_await store->OpenPaymentSuccessPopup(std::move(data), PopupDisplayMode::ShowAndKeep,
                                                               PurchaseSuccessfulPopupTitleType::TotalPrizes);
    if (popup)
        co_await popup->WaitForPopupClose({});
}

/// Puts the zone's picture on the image once it has loaded; a picture that cannot be had leaves the image as it was.
engine::Task<bool> LoadZoneImage(IMSInteractionZonePtr zone, engine::Ref<engine::ui::Image> image) {
    auto sprite = co_await BgIMSViewExtensions::LoadIMSSprite(std::move(zone));
    // The image is tested after the wait because its screen may have closed while the picture was
    // loading. The result is true only if the picture was really set.
    if (!sprite || !image)
        co_return false;
    image->SetSprite(std::move(*sprite));
    // A frame's picture place stays clear until its picture comes.
    image->SetColor({1, 1, 1, 1});
    co_return true;
}

} // namespace

std::shared_ptr<MGAPController> CreateMGAPController() {
    // The wheel model is read once, here, so the model root must already hold it. The other hooks
    // fetch their controllers when called, so those may be created later than this one.
    return engine::Object::Create<MGAPController>(MGAPController::Hooks{
        .wheel = Bg::M().wheel,
        .wheelZone = []() -> IMSInteractionZonePtr {
            auto client = Bg::C().ims;
            return client ? client->GetWheelMGAPIZone() : nullptr;
        },
        .updateWheelModel =
            [](const IMSInteractionZone& zone) {
                auto client = Bg::C().ims;
                // With no client the answer is false, the same as an update that failed, so the
                // caller needs no separate case for it.
                return client && client->UpdateWheelMgapModel(zone);
            },
        .showPreloader = [](float alpha) { Bg::V().ShowPreloader(alpha); },
        .hidePreloader = [] { Bg::V().HidePreloader(); },
        .showPopup = ShowWheel,
        .openSuccessPopup =
            [](const PurchaseSuccessData& data, PopupDisplayMode mode, PurchaseSuccessfulPopupTitleType title) {
                // The task is dropped, so this hook does not tell when the popup closes;
                // showTotalPrizes is the one to await for that.
                if (auto store = Bg::C().store)
                    (void)store->OpenPaymentSuccessPopup(data, mode, title);
            },
        .showTotalPrizes = [](const PurchaseSuccessData& data) { return ShowTotalPrizes(data); },
        .buyPackage =
            [](std::string packageId, PurchaseTrackingData tracking) {
                if (auto store = Bg::C().store)
                    store->BuyPackage(std::move(packageId), std::move(tracking), true);
            },
        .reportError = [](const std::string& message) { AppLog::ReportError(message); },
        .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
        .holdCoins = [](std::int64_t coins) -> std::function<void()> {
            // With no controller to hold the coins an empty function is returned, so the result
            // has to be tested before it is called.
            if (!Bg::HasC() || !Bg::C().FlyGoodsToPlace)
                return {};
            const std::weak_ptr<FlyGoodsToPlaceController> flights = Bg::C().FlyGoodsToPlace;
            // The lock cannot fail here, as the root's pointer was tested just above. The coins
            // are held at once, and the returned function releases the same amount: holding 500
            // now releases 500 later. It keeps only a weak pointer, so calling it after the
            // controller has gone does nothing.
            flights.lock()->HoldCoins(coins);
            // Each call of this function releases the amount again, so it is meant to be called
            // once for each hold.
            return [flights, coins] {
                if (auto held = flights.lock())
                    held->ReleaseCoins(coins);
            };
        }});
}

namespace {

/// A controller of the app, or none. The services are process-wide and outlive the app that installed them, so once
/// it has gone they find every controller missing rather than failing.
template <typename Member>
auto FromRoot(Member BgController::* member) -> std::remove_cvref_t<Member> {
    // The member's type must have an empty default that tests as false, as a pointer has, since
    // callers use that to tell a missing controller from a present one.
    if (!Bg::HasC())
        return {};
    return Bg::C().*member;
}

} // namespace

void InstallOfferServices() {
    // The services are one shared instance, so installing again replaces these callbacks and does
    // not add to them. Nothing from the root is captured, which lets them follow a root that is
    // made anew.
    auto& services = OfferServices::Instance();
    services.buyPackage = [](std::string packageId, PurchaseTrackingData tracking) {
        // Without a store the request is dropped, and the caller is not told.
        if (auto store = FromRoot(&BgController::store))
            store->BuyPackage(std::move(packageId), std::move(tracking), true);
    };
    services.buyPackageThen = [](std::string packageId, PurchaseTrackingData tracking,
                                 std::function<void(const PurchaseSuccessData&)> completed) {
        // Differs from buyPackage in passing false as the third argument and in handing the store
        // a callback. Without a store that callback does not run, so a caller must not rely on it
        // to finish its own work.
        if (auto store = FromRoot(&BgController::store))
            store->BuyPackage(std::move(packageId), std::move(tracking), false, std::move(completed));
    };
    services.openSuccessPopup = [](const PurchaseSuccessData& data) {
        // Takes the place of the popup on screen, whereas ShowTotalPrizes keeps the one beneath.
        if (auto store = FromRoot(&BgController::store))
            (void)store->OpenPaymentSuccessPopup(data, PopupDisplayMode::ShowAndRemove,
                                                 PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
    };
    services.refreshLobby = [] {
        if (auto lobby = FromRoot(&BgController::lobby))
            lobby->RefreshLobby();
    };
    services.parseCashierItem = [](const IMSInteractionZone& zone, int offerIndex) -> CashierItemPtr {
        auto parser = FromRoot(&BgController::Parsing);
        // A null item stands for a missing parser, so callers have to test the result; the goods
        // list below works the same way.
        return parser ? parser->ParseCashierItem(zone, offerIndex) : nullptr;
    };
    services.parseGoodList = [](const engine::Json& goods) -> std::shared_ptr<IMSGoodsList> {
        auto parser = FromRoot(&BgController::Parsing);
        return parser ? parser->ParseGoodList(goods) : nullptr;
    };
    services.text = [](const std::string& key) {
        auto texts = Bg::M().text;
        // Without a text model the key itself comes back, so a label shows its key and is not left
        // blank.
        return texts ? texts->GetText(key) : key;
    };
    services.zoneAt = [](const std::string& location) -> IMSInteractionZonePtr {
        auto client = FromRoot(&BgController::ims);
        return client ? client->GetIZoneByLocation(location) : nullptr;
    };
    services.loadZoneImage = [](const IMSInteractionZone& zone, engine::Ref<engine::ui::Image> image) {
        // The zone is copied into a shared pointer because loading goes on after this call
        // returns, when the caller's reference may no longer be valid.
        return LoadZoneImage(std::make_shared<IMSInteractionZone>(zone), std::move(image));
    };
    services.trackImpression = [](const IMSInteractionZonePtr& zone) {
        if (zone)
            TrackingImpressionsController::instance().FireImpressionTracking(zone);
    };
    services.executeAction = [](const IMSInteractionZonePtr& zone) {
        // Both the handler and the zone are needed; if either is missing the action is skipped.
        if (auto handler = IMSController::Instance(); handler && zone)
            handler->ExecuteAction(zone, 0);
    };
    services.reportEvent = [](const std::string& name) {
        if (Bg::HasC())
            Bg::C().ReportEvent(name);
    };
    services.playSound = [](SfxType sound) {
        if (auto audio = FromRoot(&BgController::audio))
            audio->PlaySound(sound);
    };
    services.showPreloader = [](float alpha) { Bg::V().ShowPreloader(alpha); };
    services.hidePreloader = [] { Bg::V().HidePreloader(); };
    DynamicSkin::SkinLoader() = [](std::string url) -> engine::Promise<std::shared_ptr<const TexturePackerSkin>> {
        auto assets = FromRoot(&BgController::dynamicAssets);
        // Fails through a rejected promise and not an empty skin, so code waiting for the skin
        // takes its ordinary error path.
        if (!assets)
            return engine::Promise<std::shared_ptr<const TexturePackerSkin>>::Rejected(
                std::make_exception_ptr(std::runtime_error("no dynamic assets")));
        return assets->LoadTexturePackerSkin(std::move(url));
    };
}

engine::Task<bool> ShowSpinOffer(std::shared_ptr<IMSInteractionZone> zone) {
    auto manager = BgPopupManager::Current();
    const auto wheel = Bg::M().wheel;
    // The matrix must hold exactly 12 entries, so 11 or 13 are refused alike. A missing manager,
    // zone or wheel gives the same report, so the message alone does not tell which condition
    // failed.
    if (!manager || !zone || !wheel || wheel->SpinPoSegmentsMatrix.size() != 12) {
        AppLog::ReportError("MegaBonusWheel.WheelType.PO_WHEEL_TYPE was not configured");
        co_return false;
    }
    // Declared outside the try block so that the cancellation handler can still reach a popup that
    // was only partly set up.
    engine::Ref<SpinPOView> created;
    try {
        // Shown again over whatever is up, which stays under it.
        if (manager->TryGetActivePopup(PopupType::SpinPO)) {
            // Here the popup is displayed first and set up afterwards, the reverse of the path for
            // a new one below.
            auto popup = co_await manager->DisplayPopup<SpinPOView>(PopupType::SpinPO, PopupDisplayMode::ShowAndKeep);
            if (co_await popup->Initialize(std::move(zone), wheel))
                co_return true;
            // Tested again because the popup may have gone while it was being set up. Only this
            // failed popup is closed, at once and without its animation; the one beneath stays.
            if (popup)
                popup->ClosePopupImmediately();
            co_return false;
        }
        // A new one is set up, its sheet included, before it is shown.
        auto popup = co_await manager->CreatePopup<SpinPOView>(PopupType::SpinPO);
        // The exception goes to the general handler at the end, which logs it and makes the result
        // false.
        if (!popup)
            throw std::runtime_error("The spin offer's template has no spin offer");
        // Until this line is reached created is empty, so a cancellation during creation, or while
        // an offer is shown again, leaves the handler nothing to destroy.
        created = popup;
        if (!co_await popup->Initialize(std::move(zone), wheel)) {
            // Set up only in part, it is never shown: it goes, and takes nothing with it.
            if (popup)
                popup->GetNode()->Destroy();
            co_return false;
        }
        // The set-up can succeed although the popup was destroyed during the wait; then there is
        // nothing to show.
        if (!popup)
            co_return false;
        // While popups are refused the offer is kept but hidden, and the result is still true. So
        // true means that the offer was set up, not that the player can see it.
        if (manager->dontShowPopUps)
            popup->GetNode()->SetActive(false);
        else
            manager->DisplayPopup(engine::Ref<engine::Component>(popup), PopupDisplayMode::ShowAndKeep, true);
        co_return true;
    } catch (const engine::TaskCanceled&) {
        // The set-up was called off (a restart, say): quietly, and the half-made popup goes.
        if (created)
            created->GetNode()->Destroy();
        co_return false;
    } catch (const std::exception&) {
        // Standard exceptions end here as a log entry and a false result, so the caller handles
        // them like an offer that could not be set up.
        AppLog::HandleError("Spin offer", std::current_exception());
        co_return false;
    }
}

} // namespace zuviva
