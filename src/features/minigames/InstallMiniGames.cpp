/*
 * Connects the mini-games to the app in two steps that need different things. RegisterMiniGames
 * needs no controller root: it fills process-wide tables with component names, message code names,
 * the lobby button and the gem keeper. InstallMiniGames takes a root, places the adapter and hands
 * the root a ZuvivaMiniGameController built from the closures of AppHooks. Goods updates,
 * level-ups, in-app messages and flying goods are then tied to that controller or to the popup of
 * MiniGamesController. Several closures look the app up at the moment they are called and fall
 * back to zero, null or no action when the part they need is absent.
 */
#include "features/minigames/InstallMiniGames.h"

#include "comms/connection/CommsModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInit.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/ConfigController.h"
#include "core/log/AppLog.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/goods/views/QuorvaleGoodView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/app/ZuvivaMiniGameController.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/AppMiniGameModels.h"
#include "features/minigames/models/MiniGameConfig.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameDialogueView.h"
#include "features/minigames/views/MiniGameEnding.h"
#include "features/minigames/views/MiniGameFooterButton.h"
#include "features/minigames/views/MiniGameGoods.h"
#include "features/minigames/views/MiniGameStages.h"
#include "features/minigames/views/MiniGameWidgets.h"
#include "features/minigames/views/OpenMiniGameButton.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/HeldGems.h"
#include "progression/goods/UICoinsView.h"
#include "progression/levels/LevelUpController.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "services/notifications/BgNotificationsController.h"
#include "ui/assets/TemplateRef.h"

namespace zuviva {

namespace {

constexpr std::string_view ADAPTER_TEMPLATE = "features/minigames/zuviva_adapter";

/// The adapter lives in the app's scene for the whole process; a restart finds the one already there.
void PlaceAdapter() {
    // The sprite source is set before the early return below, so each install sets it again even
    // when the adapter is already placed. It asks for the adapter at call time, which is why it
    // can be set before one exists.
    QuorvaleGoodCardDeckSkinView::skinSprite =
        [](std::string address) static -> engine::Task<std::shared_ptr<const engine::Sprite>> {
        // Both this local and the address, taken by value, live in the coroutine's frame and so
        // stay valid while the sprite is awaited.
        auto adapter = GameAdapter::Instance();
        if (!adapter)
            co_return nullptr;
        co_return co_await adapter->GetCardDeckSkinSprite(std::move(address));
    };
    if (GameAdapter::Instance())
        return;
    TemplateRef(std::string(ADAPTER_TEMPLATE)).Instantiate();
}

/// The game's root while it shows; none otherwise.
engine::Ref<engine::Node> ShownGame() {
    // No controller, no popup, no content and content that is inactive in the scene all end as the
    // same empty reference, so callers need a single test.
    const auto controller = MiniGamesController::Instance();
    const auto popup = controller ? controller->MiniGamePopupRef() : nullptr;
    const auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
    return root && root->ActiveInHierarchy() ? root : engine::Ref<engine::Node>{};
}

/// The centre of a node's rectangle on screen: an anchored node's own position is its anchor point.
glm::vec2 Centre(const engine::Ref<engine::Node>& node) {
    // The node must not be null. One without a RectTransform has no rectangle to measure, so its
    // world position stands in.
    const auto rect = node->GetComponent<engine::RectTransform>();
    return rect ? rect->WorldRect().Center() : glm::vec2(node->WorldPosition());
}

/// How long the balance header stays over the game for the coins won: their flight, and the counting after it.
constexpr float COINS_HEADER_SECONDS = 4;

/// While the game shows, it covers the app's counters: gems won land on the game's own gem counter, and coins on the
/// balance header that slides in over the game for them, as over any popup. Once the game has gone, the app's
/// counters take them again.
void AimGoodsAtTheShownGame(FlyGoodsToPlaceController& flights) {
    // Both targets are functions that look for the game afresh on each call. Nothing has to be
    // unset when the popup closes: ShownGame then gives an empty reference and the function
    // answers nullopt.
    flights.SetFlyTarget(GoodType::Gems, {.position = [](bool) -> std::optional<glm::vec2> {
                             const auto game = ShownGame();
                             const auto counter = game ? game->GetComponentInChildren<MiniGameGemsButton>()
                                                       : engine::Ref<MiniGameGemsButton>{};
                             if (!counter)
                                 return std::nullopt;
                             // The gems aim at the counter's Icon child when it has one; otherwise
                             // the middle of the whole counter still gives them a target.
                             const auto icon = counter->GetNode()->Find("Icon");
                             return Centre(icon ? icon : counter->GetNode());
                         }});
    flights.SetFlyTarget(GoodType::Coins, {.position = [](bool) -> std::optional<glm::vec2> {
                             // HasC is tested first so that C() is not called when there is no
                             // controller root.
                             const auto effects = Bg::HasC() ? Bg::C().cometEffects : nullptr;
                             if (!effects || !ShownGame())
                                 return std::nullopt;
                             const auto header = effects->MiniHeader();
                             if (!header)
                                 return std::nullopt;
                             // Asking for this position has a side effect: it starts the header's
                             // slide. The checks that answer nullopt come before it, so the header
                             // stays put when the game is not showing.
                             header->SlideInAndOut(COINS_HEADER_SECONDS);
                             const auto node = header->GetNode();
                             const auto rect = node->GetComponent<engine::RectTransform>();
                             const auto slider = node->Find("Slider");
                             const auto slid = slider ? slider->GetComponent<engine::RectTransform>() : nullptr;
                             const auto coin = header->CoinsView() ? header->CoinsView()->CoinsFlyTarget() : node;
                             // Without both rectangles the distance still to slide cannot be
                             // worked out, so the coin's present position is the answer.
                             if (!rect || !slid)
                                 return Centre(coin);
                             // The header's coin where it comes to rest, however far it has slid in so far.
                             rect->Layout();
                             // The slider is taken to rest with its centre on the centre of the
                             // header's root, so the gap between the two centres is the way still
                             // to go. With the slider 120 units above the root's centre and the
                             // coin now at y = 1100, the target is y = 980; once the slide has
                             // ended the gap is 0 and the coin's own position is returned.
                             return Centre(coin) - (slid->WorldRect().Center() - rect->WorldRect().Center());
                         }});
}

// The address and key are chosen once, while the hooks are built, so the init parameters and the
// comms model must be in place before this call. The player, the level limit and the controllers
// are looked up each time a hook runs, and so follow later changes.
ZuvivaMiniGameController::Hooks AppHooks(BgController& root) {
    const BgInitParams& params = Bg::initParams();
    return {
        .playerLevel = [] { return Bg::M().player ? Bg::M().player->level() : 0; },
        .minLevel = [] { return Bg::M().Get<MiniGameConfig>()->minigameMinLevel; },
        .imsAddress = params.params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex).imsApi,
        .imsSigningKey = params.params.restSigningKey,
        .addLobbyDataWait =
            [lobby = engine::Ref<LobbyController>(root.lobby)](FeatureDataWait wait) {
                // The lobby is held by a Ref and locked on use, so a wait handed over after the
                // lobby has gone is dropped.
                if (auto live = lobby.Lock())
                    live->AddDataWait(std::move(wait));
            },
        .waitForDataReceived =
            [](engine::Task<> received) { return LobbyController::WaitForDataReceived(std::move(received)); },
        .levelUps = []() -> engine::Event<LevelUpData>* {
            // The pointer leads into the level-up controller, which keeps ownership of the event,
            // so it must not be used after that controller has gone. Null tells the caller that
            // there is nothing to subscribe to.
            return Bg::HasC() && Bg::C().levelUp ? &Bg::C().levelUp->OnLevelUp : nullptr;
        },
        .addCoins =
            [](std::int64_t coins) {
                // The hook receives an increase, while UpdateBalance is given the new total: a
                // balance of 5000 and 250 coins won pass 5250. The player is needed as well as the
                // profile controller, because the old balance is read from it.
                if (Bg::HasC() && Bg::C().profile && Bg::M().player)
                    Bg::C().profile->UpdateBalance(Bg::M().player->balance() + coins);
            },
        .flyGoods = [](std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> parent) -> engine::Task<> {
            if (Bg::HasC() && Bg::C().FlyGoodsToPlace)
                return Bg::C().FlyGoodsToPlace->FlyGoodsFromParent(std::move(goods), std::move(parent), false);
            // A task that ends at once, so a caller awaiting the flight goes on even when there is
            // no controller to fly the goods.
            return [] static -> engine::Task<> { co_return; }();
        },
        .keepPacks =
            [](const IMSGoodsList& packs) {
                if (Bg::HasC() && Bg::C().goods)
                    Bg::C().goods->GiveToKeepers(packs);
            },
        .cancelNotification =
            [](int id) {
                if (Bg::HasC() && Bg::C().notifications)
                    Bg::C().notifications->CancelPendingNotifications(id);
            },
        .scheduleCoolDownNotification =
            [](engine::Seconds delay, int id) {
                // The caller chooses the id, and the cancelling hook above takes an id too, so the
                // same number has to be used for both to reach one notification.
                if (Bg::HasC() && Bg::C().notifications)
                    Bg::C().notifications->SendLocalNotification(
                        delay,
                        {.alertBody = std::string(ZuvivaMiniGameController::COOLDOWN_END_TEXT),
                         .alertAction = "Zuviva"},
                        id);
            },
        .loginTokenChanges = []() -> engine::Event<std::pair<std::string, std::string>>* {
            // As with the level-ups, this points into an object owned elsewhere, here the player
            // model, and is null while there is no player.
            return Bg::M().player ? &Bg::M().player->onLoginTokenChange : nullptr;
        },
    };
}

// The service's numbers of the decisions and actions that open the game or its rules, named in its logs.
namespace codes {
using Code = BgIMSConsts::NamedCode;
constexpr Code DECISION_OPEN_MINI_GAME{"DECISION_OPEN_MINI_GAME", 46};
constexpr Code DECISION_OPEN_MINI_GAME_INFO{"DECISION_OPEN_MINI_GAME_INFO", 49};
constexpr Code ACTION_OPEN_MINI_GAME{"ACTION_OPEN_MINI_GAME", 69};
constexpr Code ACTION_OPEN_MINI_GAME_INFO{"ACTION_OPEN_MINI_GAME_INFO", 72};
// RegisterMiniGames walks this list to give the codes their names. A code added above must be
// added here too, or its name is not registered.
constexpr Code All[] = {DECISION_OPEN_MINI_GAME, DECISION_OPEN_MINI_GAME_INFO, ACTION_OPEN_MINI_GAME,
                        ACTION_OPEN_MINI_GAME_INFO};
} // namespace codes

/// The in-app messages that open the game, which holds them until its popup closes, and its rules, which open at once
/// and never validate as an action.
void AddMessageHandlers(BgIMSHandler& messages, const engine::Ref<ZuvivaMiniGameController>& bridge) {
    namespace C = codes;
    // Both closures copy the reference, since the handlers that contain them are stored and run
    // after this function has returned.
    const auto game = [bridge] { return engine::Promise<>(bridge->OpenMiniGamePopupAndWaitForClose()); };
    const auto rules = [bridge] { return engine::Promise<>(bridge->OpenMiniGameInfo()); };
    messages.SetDecisionHandler(C::DECISION_OPEN_MINI_GAME, {.queued = true, .run = game});
    messages.SetDecisionHandler(C::DECISION_OPEN_MINI_GAME_INFO, {.run = rules});
    // The action returns the game's own promise, so it is finished only when that promise settles.
    // The zone and the number passed with the action are not used.
    messages.SetActionHandler(C::ACTION_OPEN_MINI_GAME, {.run = [game](IMSInteractionZonePtr, int) { return game(); }});
    messages.SetActionHandler(C::ACTION_OPEN_MINI_GAME_INFO, {.validate = [] { return false; },
                                                              .run =
                                                                  [rules](IMSInteractionZonePtr, int) {
                                                                      // The rules' promise is not returned to the caller,
                                                                      // who gets a resolved one instead. A failure to open
                                                                      // them would therefore pass unseen if it were not
                                                                      // caught and reported here.
                                                                      rules().Catch([](std::exception_ptr error) {
                                                                          AppLog::ReportError(ErrorText(error));
                                                                      });
                                                                      return engine::Promise<>::Resolved();
                                                                  }});
}

} // namespace

// Quantities are added to what the plan already has, one call per entry, without merging entries:
// two entries of 3 and 5 make two calls that add 8 together. An update without such currencies
// returns before the model is looked up.
void AddPlanCurrencies(const IMSGoodsList& goods) {
    if (goods.MiniGameCurrencies.empty())
        return;
    const auto plan = Bg::M().Get<app_minigame::MiniGamesModel>()->GetMiniGame(app_minigame::PlanType::Collectibles);
    if (!plan)
        return;
    for (const auto& currency : goods.MiniGameCurrencies)
        plan->AddToItemCurrency(currency.quantity);
}

// The root's config must exist, as it is used untested. The goods, flight, level-up and message
// controllers are optional, but each is looked at just once, so it must already be set on the root
// when this runs or its connection is not made.
void InstallMiniGames(BgController& root) {
    PlaceAdapter();
    // Static storage lets the captureless subscriber below use both names after this function has
    // returned.
    static constexpr std::string_view NAME = "minigameName";
    static constexpr std::string_view MIN_LEVEL = "minigameMinLevel";
    // The defaults are read from a fresh MiniGameConfig, so the config key and the model start
    // from the same value and it is written in one place.
    root.config->AddKey(
        {.name = std::string(NAME), .kind = ConfigKey::Kind::Text, .defaultValue = MiniGameConfig{}.minigameName});
    root.config->AddKey({.name = std::string(MIN_LEVEL), .defaultValue = MiniGameConfig{}.minigameMinLevel});
    BgInit::ConfigApplied().Subscribe(root, [](const ConfigValues& values) {
        const auto config = Bg::M().Get<MiniGameConfig>();
        // A key without a value leaves the field as it was, so applying a config that lacks the
        // name does not clear it.
        if (auto name = values.Text(NAME))
            config->minigameName = std::move(*name);
        // The test is for the presence of a value and not for its size, so a configured level of 0
        // is stored.
        if (const auto level = values.Level(MIN_LEVEL))
            config->minigameMinLevel = *level;
    });
    // The plan's gems are the app's: their counters are the view root's, while an app runs (asked after it has gone,
    // the root would be made anew).
    MiniGameModel::SetGemsBalanceView([](std::int64_t balance) {
        if (Bg::HasC())
            std::ignore = Bg::V().UpdateGemsBalanceView(balance);
    });
    // The root is given the object itself, while the closures hold a Ref to it. The initialise,
    // dispose and destroy steps therefore do not keep the controller alive, and they do nothing
    // once it has gone.
    const auto made = engine::Object::Create<ZuvivaMiniGameController>(AppHooks(root));
    const auto bridge = engine::Ref<ZuvivaMiniGameController>(made);
    root.Add(made, {.initialize =
                        [bridge] {
                            if (auto live = bridge.Lock())
                                live->Initialize();
                        },
                    .dispose =
                        [bridge] {
                            if (auto live = bridge.Lock())
                                live->Dispose();
                        },
                    .destroy =
                        [bridge] {
                            if (auto live = bridge.Lock())
                                live->Destroy();
                        }});
    if (root.goods)
        root.goods->onGoodsUpdated.Subscribe(*made, AddPlanCurrencies);
    if (root.FlyGoodsToPlace)
        AimGoodsAtTheShownGame(*root.FlyGoodsToPlace);
    // The limit is passed as a function because the config may be applied after this line; a plain
    // number would stay at the value of the moment of installing.
    if (root.levelUp)
        root.levelUp->AddDataWait({.minLevel = [] { return Bg::M().Get<MiniGameConfig>()->minigameMinLevel; },
                                   .wait = [bridge] { return bridge->WaitForLevelUpData(); }});
    // The gems held come with the plan's progress, asked for without opening the game.
    HeldGems::Reader() = [] {
        // The controller is a parameter and not a capture. A coroutine copies its parameters into
        // its own frame, so the controller lives through the await, while captures would be lost
        // with this temporary lambda.
        return [](std::shared_ptr<MiniGamesController> controller) static -> engine::Task<> {
            // Without a controller or its comms nothing is sent, and the task simply completes.
            if (controller && controller->comms)
                co_await controller->SendMiniGameGetUserPlanProgressCommand(MiniGameModel::Instance()->Plan, false);
        }(MiniGamesController::Instance());
    };
    // The handlers can be set on a BgIMSHandler only. With no message controller, no handler yet
    // or a handler of another type, the cast gives null and the messages are left unconnected.
    if (const auto handler = root.ims ? std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()) : nullptr)
        AddMessageHandlers(*handler, bridge);
}

// The closures stored here ask for MiniGameModel when they are called, so registering does not
// itself create or touch the model.
void RegisterMiniGames() {
    for (const auto code : codes::All)
        BgIMSConsts::AddConstName(code);
    // The game's button, last before the rotating banners' corner.
    AddLobbyFooterItem({.name = "Minigame", .templateId = "features/minigames/footer_button", .order = 3, .pivot = 1});
    // The gems the player holds are the mini-game plan's currency, kept for the process as the plan's model is.
    HeldGems::Keeper() = {.balance = [] { return MiniGameModel::Instance()->SecondaryItemCurrency.balance; },
                          .add =
                              [](std::int64_t gems, bool show) {
                                  // The update takes a total and not a change: with 40 gems held
                                  // and 15 added it receives 55. The flag is passed on as it came.
                                  auto& plan = *MiniGameModel::Instance();
                                  plan.UpdateItemCurrencyBalance(plan.SecondaryItemCurrency.balance + gems, show);
                              }};
    // Content finds a component by the string and not by the class. Renaming a class must leave
    // its string alone, unless the content is changed with it.
    engine::RegisterComponent<ZuvivaAdapter>("ZuvivaAdapter");
    engine::RegisterComponent<FooterButton_Minigame>("FooterButton_Minigame");
    engine::RegisterComponent<OpenMiniGameButton>("OpenMiniGameButton");
    // ShowOverlay looks for this component on the frame it clones and throws when it is not there.
    engine::RegisterComponent<ZuvivaQuorvaleOverlayWrapper>("ZuvivaQuorvaleOverlayWrapper");
    // ShowLoading searches the loading content for this component to report progress to, and
    // throws without it.
    engine::RegisterComponent<LoadingPrefab>("LoadingPrefab");
    engine::RegisterComponent<MiniGameView>("MiniGameView");
    engine::RegisterComponent<MiniGameStagesView>("MiniGameStagesView");
    engine::RegisterComponent<MiniGameStageView>("MiniGameStageView");
    engine::RegisterComponent<MiniGameFlagView>("MiniGameFlagView");
    engine::RegisterComponent<MiniGameAvatar>("MiniGameAvatar");
    engine::RegisterComponent<MiniGamePrizeBoxGroupsView>("MiniGamePrizeBoxGroupsView");
    engine::RegisterComponent<MiniGamePrizeBoxesView>("MiniGamePrizeBoxesView");
    engine::RegisterComponent<MiniGamePrizeBox>("MiniGamePrizeBox");
    engine::RegisterComponent<MiniGameGoodsContainer>("MiniGameGoodsContainer");
    engine::RegisterComponent<OrderedGood>("OrderedGood");
    engine::RegisterComponent<MiniGameGoodsInventory>("MiniGameGoodsInventory");
    engine::RegisterComponent<MiniGameCollectView>("MiniGameCollectView");
    engine::RegisterComponent<MiniGameLives>("MiniGameLives");
    engine::RegisterComponent<MiniGameTickets>("MiniGameTickets");
    engine::RegisterComponent<MiniGameJackpot>("MiniGameJackpot");
    // AimGoodsAtTheShownGame searches the open game for this component. If it is not found, the
    // gems get no target in the game.
    engine::RegisterComponent<MiniGameGemsButton>("MiniGameGemsButton");
    engine::RegisterComponent<MiniGameInfoView>("MiniGameInfoView");
    engine::RegisterComponent<MiniGameInfoButton>("MiniGameInfoButton");
    engine::RegisterComponent<MiniGameGameOverView>("MiniGameGameOverView");
    engine::RegisterComponent<MiniGameGameOverPanel>("MiniGameGameOverPanel");
    engine::RegisterComponent<MiniGameMessage>("MiniGameMessage");
    engine::RegisterComponent<MiniGameCloseButton>("MiniGameCloseButton");
    engine::RegisterComponent<MiniGameSounds>("MiniGameSounds");
    engine::RegisterComponent<AnimationTools>("AnimationTools");
    engine::RegisterComponent<CheatsView>("CheatsView");
    engine::RegisterComponent<CheatsEventSubscriber>("CheatsEventSubscriber");
    engine::RegisterComponent<MiniGameDialogueView>("MiniGameDialogueView");
}

} // namespace zuviva
