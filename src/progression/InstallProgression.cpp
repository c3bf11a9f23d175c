/*
 * Creates the progression controllers, gives each the callbacks through which it reaches the rest
 * of the app, and adds them to the root with their start and shutdown steps. Most callbacks go
 * through Bg::C() or Bg::V() when they run, so what they reach may be created after the install.
 * What is passed directly is read during the install and must exist by then: the profile before
 * the levels, and the levels and the game before the stars. The lobby views and the stars tooltip
 * are reached through static hooks instead.
 */
#include "progression/InstallProgression.h"

#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AndroidBackButtonController.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/shell/MatchShell.h"
#include "economy/bonus/BonusModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "progression/ProgressionCommands.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/EndGameRVScaleSettings.h"
#include "progression/boost/RewardedVideoController.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/TablesUnlockController.h"
#include "progression/levels/TablesUnlockModel.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "progression/stars/StarsBarTooltipPopup.h"
#include "progression/stars/StarsController.h"
#include "services/ads/VideoAdController.h"
#include "services/analytics/BgTrackingController.h"
#include "services/rateus/RateusController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"

namespace zuviva {

namespace {

/// The coins boost after a win, the cash back after a loss, whose prize flies to the end-game popup's balance.
engine::Task<std::shared_ptr<IEndGameCoinsBoostView>> MakeBoostView(bool isWin, engine::Ref<engine::Node> parent) {
    // The view's name comes from the settings that the rewarded video controller holds, so this
    // can run only once InstallRewardedVideo has stored that controller in the root.
    auto node = engine::Application::Current()->Library().Instantiate(
        EndGameRVScaleSettings::ViewFor(Bg::C().RewardedVideo->Settings(), isWin), parent);
    auto view = node ? node->GetComponent<EndGameCoinsBoostView>().Lock() : nullptr;
    // Two failures end here: no node was made, or the node lacks the view component. In the second
    // case the node is destroyed, or it would stay under the parent with nobody to drive it. The
    // caller gets null either way.
    if (!view) {
        engine::LogError("[CoinsBoost] the boost view could not be made");
        if (node)
            node->Destroy();
        co_return nullptr;
    }
    // Looks the popup up anew on each call instead of holding on to it, so a flight that asks
    // after the popup has closed gets the zero point rather than a dead object.
    const auto results = [] { return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>(); };
    view->SetFlyTarget([results] {
        auto popup = results();
        return popup ? popup->CoinsFlyTarget() : glm::vec3(0);
    });
    co_return view;
}

/// Builds a settings template of the content; without it the caller keeps its defaults, and the report says so.
std::shared_ptr<engine::Node> LoadSettings(const std::string& name, const char* missing, const char* unreadable) {
    // Nothing thrown while the template is built leaves this function; it is reported and turned
    // into null, so a broken settings template does not stop the install.
    try {
        auto* app = engine::Application::Current();
        // With no application running the result is null as well, but without a report.
        if (!app)
            return nullptr;
        // Asking first keeps a template that is absent apart from one that fails to build; each
        // has its own message.
        if (app->Library().Has(name))
            return app->Library().Build(name);
        Bg::ReportError(missing);
    } catch (...) {
        Bg::HandleError(unreadable, std::current_exception());
    }
    return nullptr;
}

std::shared_ptr<engine::Node> LoadEndGameRVScaleSettings() {
    // Without its settings the boost opens its default views, and no coins fly in as it opens.
    return LoadSettings(EndGameRVScaleSettings::kTemplate,
                        "The coins boost's settings are missing; it keeps its defaults",
                        "The coins boost's settings could not be read");
}

std::shared_ptr<engine::Node> LoadFlyGoodsToPlaceSettings() {
    // Flights keep their defaults when the settings cannot be read; the goods still reach their counters.
    return LoadSettings(FlyGoodsToPlaceSettings::kTemplate,
                        "The goods flights' settings are missing; flights keep their defaults",
                        "The goods flights' settings could not be read");
}

void RefreshLobby() {
    // Level-ups and server commands both end up here, and there may be no lobby controller at that
    // moment; then there is nothing to refresh.
    if (Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
}

/// The lobby's tables ask the unlocks model which of them are new.
void HookLobbyToUnlocks(const std::shared_ptr<TablesUnlockModel>& unlocks) {
    // These hooks are static and outlive the root's own objects, so they hold the model weakly.
    // Once it is gone no table counts as new, and removing one does nothing.
    LobbyTableView::isNewlyUnlocked = [model = std::weak_ptr(unlocks)](const TableModel& table) {
        auto unlocks = model.lock();
        return unlocks && unlocks->GetNewlyUnlockedTableModelById(table.id) != nullptr;
    };
    LobbyTableView::removeNewlyUnlocked = [model = std::weak_ptr(unlocks)](int tableId) {
        if (auto unlocks = model.lock())
            unlocks->RemoveTableFromNewlyUnlockedTables(tableId);
    };
    ZuvivaRoomsView::newlyUnlockedTableById = [model = std::weak_ptr(unlocks)](int tableId) -> TablePtr {
        auto unlocks = model.lock();
        return unlocks ? unlocks->GetNewlyUnlockedTableModelById(tableId) : nullptr;
    };
}

} // namespace

void InstallRewardedVideo(BgController& root) {
    // The callbacks look their services up at each call, but the settings are loaded right here,
    // during the install, and may be null.
    root.RewardedVideo = root.Add(engine::Object::Create<RewardedVideoController>(RewardedVideoController::Setup{
        .model = std::make_shared<CoinsBoostModel>(),
        .zone = [] { return Bg::C().ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION); },
        .removeZone = [] { return Bg::C().ims->RemoveZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION); },
        .isVideoAvailable = [] { return Bg::C().ads->IsRewardVideoAvailable(); },
        .showVideo = [](IMSInteractionZonePtr zone,
                        int prize) { return Bg::C().ads->ShowRewardedVideo(std::move(zone), "", {}, prize); },
        .prizes =
            [](const IMSInteractionZone& zone) {
                std::vector<IMSGoodsList> prizes;
                // Items that cannot be parsed or carry no goods are skipped, so a prize's position
                // need not be its position in the zone. With three items of which the second is
                // unreadable, the list has two prizes, and prizes[1] is the third item's.
                for (std::size_t i = 0; i < zone.dynamicContent.content.size(); ++i)
                    if (auto item = Bg::C().Parsing->ParseCashierItem(zone, static_cast<int>(i));
                        item && item->GoodsList)
                        prizes.push_back(*item->GoodsList);
                return prizes;
            },
        .makeView = [](bool isWin,
                       engine::Ref<engine::Node> parent) { return MakeBoostView(isWin, std::move(parent)); },
        .settings = LoadEndGameRVScaleSettings()}));
}

void InstallLevels(BgController& root) {
    BgModel& models = Bg::M();
    // The member is assigned only after Add has returned, so the destroy step finds the controller
    // through the root instead of capturing it. The profile is handed over now and must already be
    // set.
    root.levelUp =
        root.Add(engine::Object::Create<LevelUpController>(
                     models.player, root.profile,
                     LevelUpController::Hooks{
                         .sendAttributionEvent =
                             [](std::string_view name) { Bg::C().tracker->TrackAppsFlyerEvent(std::string(name)); },
                         .showLevelUpPopup = &MatchShell::ShowLevelUpPopup,
                         .refreshLobby = RefreshLobby,
                         // The match's messages again, now that they can offer what the new level opened.
                         .requestImsEndGameEvent =
                             [] {
                                 // A level-up may come when there is no match controller, and then
                                 // no messages are asked for. The call's result is dropped, so the
                                 // level-up does not depend on it.
                                 if (Bg::C().game)
                                     std::ignore = Bg::C().game->HandleIMSEndGameEvent();
                             }}),
                 {.destroy = [&root] { root.levelUp->Destroy(); }});
    // Made before everything that shares it: the unlock controller, the lobby hooks below and
    // later the stars controller, which all have to see the same list of newly unlocked tables.
    root.tablesUnlockModel = std::make_shared<TablesUnlockModel>();
    auto unlock = engine::Object::Create<TablesUnlockController>(
        models.lobby, root.tablesUnlockModel,
        TablesUnlockController::Hooks{
            .loadRoom =
                [](int roomIndex) {
                    // The lobby's node may be gone or may lack this view; the room is then not
                    // loaded.
                    if (auto node = Bg::V().lobby().Lock())
                        if (auto view = node->GetComponent<ZuvivaLobbyView>())
                            view->LoadRoom(roomIndex, false);
                },
            .playTablesUnlockedAnimation =
                [](std::vector<int> ids) { return Bg::C().lobby->PlayTablesUnlockedAnimation(std::move(ids)); },
            .waitForLobbyQueueEmpty = [] { return Bg::V().LobbyCommandQueue->WaitForQueueEmpty(); },
            .waitForPopupQueueEmpty = [] { return Bg::C().popups->WaitForPopupQueueEmpty(); }});
    // Starting the controller needs the level-up controller, which is why that one is created and
    // stored first; it is captured here and used when the root runs the initialize step.
    root.tablesUnlock =
        root.Add(unlock, {.initialize = [unlock, levelUp = root.levelUp] { unlock->Initialize(*levelUp); },
                          .destroy = [unlock] { unlock->Destroy(); }});
    HookLobbyToUnlocks(root.tablesUnlockModel);
    // The level-up controller is dereferenced in this call, so this has to stay below the
    // assignment of root.levelUp.
    RegisterProgressionCommands(
        root.commander(), models.player, *root.levelUp, root.profile,
        {// The bonus model comes later in the list; the root's is read when a level-up brings the bonus.
         .readRateUsBonus =
             [](const MMessage& message) {
                 if (Bg::HasC() && Bg::C().bonusModel)
                     RateusController::ReadLevelUpBonus(*Bg::C().bonusModel, message);
             },
         .refreshLobby = RefreshLobby,
         .clearAllPopups = [] { Bg::C().popups->ClearAllPopups(); }});
}

void InstallGoodsFlights(BgController& root) {
    // The settings can be null here, and the controller is created all the same.
    root.FlyGoodsToPlace = root.Add(engine::Object::Create<FlyGoodsToPlaceController>(LoadFlyGoodsToPlaceSettings()));
}

void InstallStars(BgController& root) {
    BgModel& models = Bg::M();
    // Takes the unlocks model that InstallLevels made; run before it, this would pass on an empty
    // pointer.
    auto stars = engine::Object::Create<StarsController>(
        models.player, models.lobby, root.tablesUnlockModel,
        StarsController::Hooks{
            .checkAndUpdateMultiplier =
                [] {
                    // Without a game screen, or without the info view in it, there is no
                    // multiplier to update.
                    if (auto screen = Bg::V().game.Lock())
                        if (auto info = screen->GetComponentInChildren<GameInfoView>(true))
                            info->CheckAndUpdateMultiplier();
                },
            .showStarsUnlockedPopup =
                [] { Bg::C().popups->DisplayPopup(PopupType::StarsUnlocked, PopupDisplayMode::ShowAndKeep); }});
    // The level-up and game pointers are copied now, not when the initialize step runs. Both must
    // be set before this call, since a later assignment to the root would not reach the copies
    // that the step dereferences.
    root.stars = root.Add(stars, {.initialize =
                                      [stars, levelUp = root.levelUp, game = root.game] {
                                          stars->Initialize(*levelUp);
                                          stars->FollowMatch(*game);
                                      },
                                  .destroy = [stars] { stars->Destroy(); }});
    // Takes the tooltip's close callback, ties it to the back button and to the start of the
    // end-of-round flow, and returns the function that undoes both. Neither trigger ends the
    // other's subscription; that is left to the returned function.
    StarsBarTooltipPopup::closeTriggers =
        [game = engine::Ref<ZuvivaGameController>(root.game)](std::function<void()> close) -> std::function<void()> {
        // With no app or match there is nothing to subscribe to, and the function returned is
        // empty. A caller has to test it first, as calling an empty std::function throws.
        if (!Bg::HasC() || !game)
            return {};
        // This has to come before the next subscription, which moves the callback away.
        const auto back = Bg::C().BackButtonController->Subscribe(close);
        const auto roundEnd = game->OnEndRoundFlowStarted.Subscribe(*game, std::move(close));
        // The app, the back button's controller or the match may be gone by the time this runs, so
        // each is checked again before its subscription is removed.
        return [game, back, roundEnd] {
            if (Bg::HasC() && Bg::C().BackButtonController)
                Bg::C().BackButtonController->Unsubscribe(back);
            if (game)
                game->OnEndRoundFlowStarted.Unsubscribe(roundEnd);
        };
    };
}

void InstallPlayerProfile(BgController& root) {
    // Only adds the controller that the root already holds. It is built separately by
    // MakePlayerProfile because InstallLevels needs it as well.
    root.Add(root.profile);
}

std::shared_ptr<ZuvivaPlayerProfileController> MakePlayerProfile(BgController& root) {
    // The result is neither stored in the root nor added to it; that is up to the caller. The
    // player model and the root's sender are read at once, so both must be available.
    return std::make_shared<ZuvivaPlayerProfileController>(
        Bg::M().player,
        ZuvivaPlayerProfileController::Hooks{
            .send = root.Sender(),
            .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
            .showMessagePopup =
                [](UpdateDetailsMessage message) {
                    // Starts as a function that does nothing rather than an empty one, so the
                    // button can call it without a test.
                    std::function<void()> onButton = [] {};
                    if (message.buttonClearsAllPopups)
                        onButton = [] {
                            // Checked at the press, not when the message is shown, because the
                            // app's controllers may have gone in between.
                            if (Bg::HasC() && Bg::C().popups)
                                Bg::C().popups->ClearAllPopups();
                        };
                    app_popups::ShowMessage({.description = message.description,
                                             .buttons = {{message.buttonCaption, std::move(onButton)}},
                                             .closeButton = message.showCloseButton});
                }});
}

} // namespace zuviva
