/*
 * Builds the economy's controllers and hangs them on the root controller, passing each its
 * collaborators as objects or small lambdas. InstallStore has to run first, because it makes the
 * profile and goods controllers that the bonus, comet and goods steps then use. The lambdas mostly
 * look up global state at the moment they are called, so installation does not depend on
 * everything already being there. Teardown is given to the root together with the controllers that
 * need it.
 */
#include "economy/InstallEconomy.h"

#include "comms/connection/CommsController.h"
#include "comms/connection/CommsModel.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppOffers.h"
#include "core/app/startup/BgInitParams.h"
#include "core/storage/BackgroundController.h"
#include "economy/bonus/BonusCommands.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "economy/bonus/MGAPController.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/StoreController.h"
#include "ims/IMSController.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/mes/MESBase.h"
#include "ims/service/BgIMSController.h"
#include "lobby/bonus/LobbyBonusScreens.h"
#include "lobby/matchmaking/TablesController.h"
#include "progression/InstallProgression.h"
#include "progression/goods/HeldGems.h"
#include "services/analytics/BgTrackingController.h"
#include "services/analytics/TrackingManager.h"
#include "services/rateus/RateUsPopup.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

namespace {

/// Lets the store hear of the in-app messages' events, the returns from the background and a new cashier.
void SubscribeStore(BgController& root) {
    const engine::Ref<StoreController> store(root.store);
    // The offers of each triggered event may name products the store has not been given yet.
    if (auto handler = std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()))
        handler->onEventTriggered.Subscribe(*root.store, [store](const std::string& id) {
            if (store)
                store->OnImsEventTriggered(id);
        });
    root.background->OnBackFromBackground.Subscribe(
        *root.store, [store = root.store.get()](bool timeout, const std::chrono::duration<double>& interval) {
            store->OnBackFromBackground(timeout, interval);
        });
    Bg::M().onSetCashier.Subscribe(*root.store, [store] {
        if (store)
            store->OnCashierChanged();
    });
}

} // namespace

void InstallStore(BgController& root) {
    const BgInitParams& params = Bg::initParams();
    BgModel& models = Bg::M();
    // The addresses depend on the environment and on the override index in the comms model, so the
    // models have to be in place before the store is installed.
    const URLConfig& urls = params.params.urls.Select(Bg::consts().Environment(), models.comms->qaOverrideIndex);
    // The store is handed the profile and goods controllers, which take their own places further down.
    root.profile = MakePlayerProfile(root);
    // Both are set on the root before the store is made, since its setup below takes them as they
    // are at that moment.
    root.goods = std::make_shared<GoodsController>(root.profile);
    // The tables controller is looked up on every refresh instead of being captured, so a refresh
    // while there is none does nothing.
    root.goods->SetGoodsKeeper(GoodsType::Voucher, {.refresh = [] {
                                   if (Bg::C().tables)
                                       Bg::C().tables->UpdateVouchers();
                               }});
    // The connection check holds a reference and tests it first, so it answers "not connected"
    // once the comms controller is gone.
    root.comm = engine::Object::Create<BgCommManager>(BgCommManager::Setup{
        .baseUrl = urls.purchaseValidation,
        .signingKey = params.params.restSigningKey,
        .player = models.player,
        .isConnected = [comms = engine::Ref<CommsController>(root.comms)] { return comms && comms->IsConnected(); },
        // A purchase's answer brings the in-app messages that follow it, such as the banners and the cashier's events.
        .parseImsEvents =
            [](const engine::Json& events) {
                if (const auto handler = IMSController::Instance())
                    handler->ParseEvents(events, true);
            }});
    // The manager gets the reconnect and disconnect events before the store is made, so the store
    // receives it already initialised.
    root.comm->Init(root.Reconnected, root.comms->onDisconnected);
    // The cashier is passed as a getter and a setter on the model, not as a value. The store
    // therefore sees a cashier that is replaced later and needs no new setup.
    root.store = root.Add(
        engine::Object::Create<StoreController>(StoreController::Setup{
            .purchases = PurchaseController::Instance(),
            .commManager = root.comm,
            .player = models.player,
            .profile = root.profile,
            .goods = root.goods,
            .state = root.state,
            .screens = root.storeScreens,
            .cashier = [] { return Bg::M().cashier(); },
            .setCashier = [](CashierPtr cashier) { Bg::M().SetCashier(std::move(cashier)); },
            // The receipt event goes to the analytics service itself, not to the product analytics that stays off.
            .services = {.imsPackageIds =
                             [] {
                                 // With no handler the map is empty, so the caller sees no
                                 // packages instead of a failure. The older message service below
                                 // is treated in the same way.
                                 const auto handler = IMSController::Instance();
                                 return handler ? handler->PackageIds() : std::map<std::string, std::string>{};
                             },
                         .mesPackageIds =
                             [] {
                                 const auto* older = mes::MESBase::Instance();
                                 return older ? older->MESPackageIds() : std::map<std::string, std::string>{};
                             },
                         // An accepted deposit brings the offers tied to it, each shown once.
                         .triggerImsEvent =
                             [](const std::string& eventId) {
                                 if (const auto handler = IMSController::Instance())
                                     handler->TriggerEvent(eventId, true);
                             },
                         .reportAnalytics =
                             [](const std::string& name) { Bg::C().tracker->Manager().LogFirebaseEvent(name, {}); },
                         .reportAttributionPurchase = [](double priceUsd) { Bg::C().tracker->TrackPurchase(priceUsd); },
                         .reportIncremental =
                             [](const std::string& name, int value, std::vector<int> milestones) {
                                 Bg::C().tracker->TrackIncrementalEvent(name, value, std::move(milestones));
                             }}}),
        {.destroy = [&root] {
            // The store goes before the manager it was set up with. The manager is not added to
            // the root by itself, so it is destroyed here along with the store.
            root.store->Destroy();
            root.comm->Destroy();
        }});
    // This has to follow the assignment of root.store, which serves as the listener of every
    // subscription made there.
    SubscribeStore(root);
    root.MGAP = root.Add(CreateMGAPController());
    InstallOfferServices();
}

// Uses the profile and goods that InstallStore put on the root. The controller and the commands
// registered after it share one bonus model, so what a command writes is what the controller
// reads.
void InstallBonus(BgController& root) {
    root.bonusModel = std::make_shared<BonusModel>();
    root.bonus = root.Add(engine::Object::Create<BonusController>(BonusController::Setup{
                              .model = root.bonusModel,
                              .player = Bg::M().player,
                              .profile = root.profile,
                              .screens = engine::Object::Create<LobbyBonusScreens>(),
                              .send = root.Sender(),
                              .addGems = [](int gems) { HeldGems::Add(gems); },
                              .keepGoods =
                                  [goods = std::weak_ptr<GoodsController>(root.goods)](const IMSGoodsList& offered) {
                                      // The goods controller is held weakly, so the bonus
                                      // controller does not keep it alive. Once it is gone the
                                      // answer is false.
                                      const auto live = goods.lock();
                                      return live && live->TakeBonusGoods(offered);
                                  }}),
                          {.destroy = [&root] { root.bonus->Destroy(); }});
    // The hooks keep the commands free of the view and popup classes: a command asks or acts
    // through them, and each hook finds its target when called.
    RegisterBonusCommands(
        root.commander(),
        {.model = root.bonusModel,
         .controller = engine::Ref<BonusController>(root.bonus),
         .player = Bg::M().player,
         .profile = root.profile,
         .goods = root.goods,
         .hooks = {.isLobbyDisplayed = [] { return Bg::V().IsLobbyDisplayed(); },
                   .setShowAwardBonus = [] { Bg::M().lobby->showAwardBonus = true; },
                   .isRateUsPopupActive =
                       [] {
                           // No popup manager counts as no active popup, so the award command then
                           // takes its path for a closed popup.
                           auto manager = BgPopupManager::Current();
                           return manager && manager->TryGetActivePopup<RateUsPopup>();
                       },
                   .closeRateUsPopup =
                       [] {
                           if (auto manager = BgPopupManager::Current())
                               if (auto popup = manager->TryGetActivePopup<RateUsPopup>())
                                   popup->Close();
                       },
                   .closeActivePopup = [] { std::ignore = Bg::C().popups->CloseActivePopupAsync(true); }}});
}

// The popups layer is given as a getter, so it is read from the view when needed and not at
// installation. The goods controller is handed the same effects object and has to exist by now,
// which puts this after InstallStore.
void InstallCometEffects(BgController& root) {
    root.cometEffects = root.Add(std::make_shared<BgCometEffectsController>([] { return Bg::V().PopupsLayer; }));
    root.goods->cometEffects = root.cometEffects;
}

// The controller itself dates from InstallStore; adding it separately lets its place in the root's
// list differ from the order of creation.
void InstallGoods(BgController& root) {
    root.Add(root.goods);
}

} // namespace zuviva
