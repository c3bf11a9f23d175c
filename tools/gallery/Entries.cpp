#include "tools/gallery/BoardEntries.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/OfferEntries.h"

#include "app/GameComponents.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/AppPopups.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "core/views/AppScenes.h"
#include "core/views/LoadingScreenView.h"
#include "core/views/MessagePopupView.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "lobby/findgame/FindGamePopup.h"
#include "lobby/ingame/QuitGameplayPopup.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/levels/LevelUpPopup.h"
#include "ui/assets/MultiImage.h"
#include "ui/popups/GenericPopup.h"
#include "ui/text/TextField.h"
#include "ui/views/PreloaderBase.h"
#include "ui/views/PreloaderView.h"
#include "ui/widgets/DynamicLoader.h"
#include "zuviva/screen/hud/BoneyardView.h"
#include "zuviva/screen/hud/GameInfoView.h"
#include "zuviva/screen/hud/Hud.h"
#include "zuviva/screen/hud/InGameSettingsView.h"
#include "zuviva/screen/hud/PlayerPanelView.h"
#include "zuviva/screen/hud/TurnTimersView.h"

namespace zuviva::gallery {
namespace {

void Table(engine::Application& app) {
    app.Library().Instantiate("gallery/table_backdrop");
}

engine::Task<> ShowResults(engine::Ref<EndGamePopup> popup) {
    co_await popup->PlayBasicAnimationsOrWaitForSkip();
    popup->PlayFinalFlow();
}

/// A finished match at a 100-point table; the player won 105 to 60 unless `won` is false.
engine::Ref<EndGamePopup> EndGame(engine::Application& app, bool won, bool stars = false) {
    RegisterGameComponents();
    Table(app);
    auto popup = app.Library().Instantiate("progression/endgame/end_game_popup")->GetComponent<EndGamePopup>();
    EndGameData data;
    data.MainPlayerId = 4821;
    data.WinningPlayerId = won ? 4821 : 77;
    data.TargetScore = 100;
    data.PlayersData = {
        {.PlayerId = 4821,
         .NumOfWinningTimes = won ? 1 : 0,
         .TotalPoints = won ? 105 : 60,
         .XpDelta = won ? 40 : 10,
         .BalanceDelta = won ? 1000 : -500,
         .BalanceTotal = won ? 2000 : 500,
         .Level = 4,
         .XpProgressRatio = 70},
        {.PlayerId = 77, .NumOfWinningTimes = won ? 0 : 1, .TotalPoints = won ? 60 : 105},
    };
    if (stars) {
        auto steps = std::make_shared<const std::vector<MultiplierThresholdCouple>>(
            std::vector<MultiplierThresholdCouple>{{1, 10}, {2, 20}, {3, 40}, {5, 60}});
        data.StarsBarData = StarsBarData{
            .MultiplierThresholdCouples = steps, .PointGap = 45, .CurrentMultiplier = 3, .IsLeadingInPoints = true};
    }
    auto player = std::make_shared<PlayerModel>();
    player->SetBalance(data.PlayersData[0].BalanceTotal);
    player->SetLevel(4);
    player->xpProgressRatio = 70;
    popup->Initialize(
        std::move(data), {.Balance = 1000, .Level = 4, .XpProgressRatio = 45},
        {.playerName = "Guest 4821", .playerAvatar = "01", .opponentName = "Marisol", .opponentAvatar = "06"},
        {.player = player, .instantiate = [&app](std::string_view name, engine::Ref<engine::Node> parent) {
             return app.Library().Instantiate(name, parent);
         }});
    (void)ShowResults(popup);
    if (!won)
        popup->ShowBubble("Sorry, got to go");
    return popup;
}

/// Level 9 reached at the end of a won match, over its results.
void LevelUp(engine::Application& app) {
    EndGame(app, true);
    auto popup = app.Library()
                     .Instantiate("progression/levels/level_up_popup", engine::Ref<engine::Node>{})
                     ->GetComponent<LevelUpPopup>();
    popup->Initialize({.NewLevel = 9,
                       .PreviousLevel = 8,
                       .XpPrecantage = 10,
                       .BonusCoins = 2500,
                       .UpdatedBalance = 4500,
                       .HourlyBonusUpTo = 1200,
                       .MegaBonusUpTo = 25000},
                      {.Balance = 2000, .Level = 8, .XpProgressRatio = 70}, {});
}

/// The match screen's panels mid-game: the player to move with a third of the turn gone, 10 tiles to draw.
engine::Ref<engine::Node> MatchHud(engine::Application& app) {
    RegisterGameComponents();
    Table(app);
    auto hud = app.Library().Instantiate("zuviva/screen/hud/match_hud");
    auto player = hud->GetComponentInChildren<MainPlayerView>(true);
    auto opponent = hud->GetComponentInChildren<OpponentView>(true);
    player->Show({.nickname = "Guest 4821",
                  .level = 3,
                  .balance = 12500,
                  .avatarSprite = "progression/avatars/01",
                  .country = "QX"},
                 45);
    player->SetTarget(100);
    opponent->Show(
        {.nickname = "Marisol", .level = 7, .balance = 80000, .avatarSprite = "progression/avatars/05", .country = ""},
        30);
    opponent->SetTarget(100);
    (void)opponent->ShowTilesOnStartRound(4, false);
    hud->GetComponentInChildren<GameInfoView>(true)->StartGame(
        {.variant = ZuvivaGameVariant::AllFives, .bet = 1000, .target = 100, .round = 2}, false);
    auto boneyard = hud->GetComponentInChildren<BoneyardView>(true);
    boneyard->Initialize(14);
    boneyard->UpdateAvailableTilesAmountText(10);
    const auto now = engine::Time::Utc();
    player->EnableTurnTimer({.NormalTurnStart = now - std::chrono::seconds(5),
                             .NormalTurnEnd = now + std::chrono::seconds(10),
                             .GlobalTurnEnd = now + std::chrono::seconds(70)});
    (void)player->PlayOwnTurnAnimation(false);
    return hud;
}

/// A popup of the start-up's own, over the lobby's room.
engine::Ref<engine::Node> StartUpPopup(engine::Application& app, std::string_view name) {
    RegisterGameComponents();
    Bg::M().text->Load(TextModel::languages().front());
    app.Library().Instantiate("lobby/lobby_view");
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    return app.Library().Instantiate(name, layer);
}

void Message(engine::Application& app, MessageSettings settings) {
    auto popup = StartUpPopup(app, "core/popups/message_popup");
    popup->GetComponentInChildren<MessagePopupView>()->Initialize(settings, {});
}

void UiKit(engine::Application& app) {
    RegisterGameComponents();
    Table(app);
    auto kit = app.Library().Instantiate("gallery/ui_kit");
    auto field = [&](std::string_view name) { return kit->FindDescendant(name)->GetComponent<TextField>(); };
    field("Amount")->SetText("<sprite=1>12,450");
    field("Hebrew")->SetName("שלום, דנה!");
    field("Arabic")->SetName("مرحبا بك");
    const std::pair<std::string_view, std::string_view> flags[] = {
        {"FlagFR", "FR"}, {"FlagIL", "IL"}, {"FlagUnknown", "XQ"}};
    for (const auto& [node, country] : flags)
        kit->FindDescendant(node)->GetComponent<MultiImage>()->SetFlagSprite(country);
    kit->FindDescendant("Bar")->GetComponent<DynamicLoader>()->UpdateWithAnim(0.6f);
}

/// The top canvas that loading overlays go under.
engine::Ref<engine::Node> Overlay() {
    auto node = engine::Node::Create("OverlayCanvas");
    auto rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    node->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
    node->AddComponent<engine::ui::GraphicRaycaster>();
    return node;
}

/// A lobby of four rooms whose first room's tables rise from 100 to 10K, the last one opening at level 10.
void Lobby(engine::Application& app, int playerLevel) {
    RegisterGameComponents();
    BgModel& models = Bg::M();
    models.text->Load(TextModel::languages().front());
    models.player->SetNickname("Guest 4821");
    models.player->SetLevel(playerLevel);
    models.player->SetBalance(12450);
    models.player->xpProgressRatio = 62;
    constexpr std::int64_t Bets[] = {100, 500, 2500, 10000};
    constexpr int Levels[] = {1, 3, 5, 10};
    constexpr int Stars[] = {-1, -1, 3, -1};
    std::vector<RoomPtr> rooms;
    int id = 1;
    for (int room = 1; room <= 4; ++room) {
        auto model = std::make_shared<RoomModel>();
        for (int variant = 0; variant < 3; ++variant)
            for (int target : {50, 100, 150})
                for (int step = 0; step < 4; ++step) {
                    auto table = std::make_shared<TableModel>();
                    table->id = id++;
                    table->roomIndex = room;
                    table->variant = static_cast<ZuvivaGameVariant>(variant);
                    table->targetPoints = target;
                    table->bet = Bets[step] * (room == 1 ? 1 : 20 * room);
                    table->level = Levels[step] + (room - 1) * 10;
                    table->starsMultiplier = Stars[step];
                    model->tables.push_back(table);
                }
        rooms.push_back(model);
    }
    models.lobby->SetRooms(rooms);
    auto view = app.Library().Instantiate("lobby/lobby_view", Overlay())->GetComponent<ZuvivaLobbyView>();
    view->SetSelectedGameVariant(ZuvivaGameVariant::AllFives);
    view->SetTableTarget(100);
    view->RefreshLobby();
}

} // namespace

std::vector<Entry> Entries() {
    std::vector<Entry> entries{
        {"lobby", [](engine::Application& app) { Lobby(app, 7); }},
        {"lobby_locked", [](engine::Application& app) { Lobby(app, 9); }},
        {"find_game",
         [](engine::Application& app) {
             Lobby(app, 7);
             auto popup = app.Library().Instantiate("lobby/find_game", Overlay())->GetComponent<FindGamePopup>();
             popup->tips = {"Score a multiple of five with the board's open ends to earn points."};
             std::ignore = popup->Show(
                 {.Id = 31, .Bet = 2500, .TargetPoints = 100, .Variant = ZuvivaGameVariant::AllFives}, true, 2000);
         }},
        {"loading_screen",
         [](engine::Application& app) {
             RegisterGameComponents();
             auto screen = app.Library().Instantiate("core/loading_screen");
             screen->GetComponent<LoadingScreenView>()->UpdatePreloadPercent(1);
             screen->GetComponent<LoadingScreenView>()->UpdateStatusPercent("2 - loadXMLFile complete");
         }},
        {"maintenance_popup", [](engine::Application& app) { StartUpPopup(app, "core/popups/maintenance_popup"); }},
        {"update_popup",
         [](engine::Application& app) {
             StartUpPopup(app, "core/popups/update_popup")->GetComponent<UpdateVersionPopup>()->Initialize(false, {});
         }},
        {"disconnect_popup", [](engine::Application& app) { StartUpPopup(app, "core/popups/disconnect_popup"); }},
        {"no_connection_popup",
         [](engine::Application& app) {
             Message(app, {.title = "No Internet Connection",
                           .description = "Please check your connection and try again.",
                           .buttons = {{"Reconnect", {}}}});
         }},
        {"other_device_popup",
         [](engine::Application& app) {
             Message(app, {.title = "Connection Lost",
                           .description = "Multitasking?\n\nYou can only play on one device at any given time"});
         }},
        {"login_error_popup",
         [](engine::Application& app) {
             Message(app, {.title = "LOGIN ERROR",
                           .description = "Unfortunately, it seems like there’s an issue with your account.  Please "
                                          "contact customer support to resolve this issue.",
                           .buttons = {{"SUPPORT", {}}},
                           .closeButton = true});
         }},
        {"quit_question",
         [](engine::Application& app) {
             Message(app,
                     {.description = "Are you sure you would like to quit?", .buttons = {{"Yes", {}}, {"No", {}}}});
         }},
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
        {"match_hud", [](engine::Application& app) { MatchHud(app); }},
        {"boneyard_open",
         [](engine::Application& app) {
             auto hud = MatchHud(app);
             auto boneyard = hud->GetComponentInChildren<BoneyardView>(true);
             std::vector<bool> tiles(14, true);
             for (int taken : {2, 5, 9, 11})
                 tiles[static_cast<std::size_t>(taken)] = false;
             boneyard->SetTilesColor(true);
             boneyard->UpdateEdgesMatchSprites({1, 4, 6});
             (void)boneyard->OpenAsync(tiles, true);
         },
         1.5},
        {"settings_menu",
         [](engine::Application& app) {
             auto hud = MatchHud(app);
             hud->GetComponentInChildren<InGameSettingsView>(true)->OpenSettingsMenu();
         }},
        {"quit_popup",
         [](engine::Application& app) {
             MatchHud(app);
             auto popup = app.Library().Instantiate("lobby/ingame/quit_popup");
             popup->GetComponent<QuitGameplayPopup>()->SetAmount(12500);
         }},
        {"rules_all_fives",
         [](engine::Application& app) {
             MatchHud(app);
             app.Library().Instantiate("lobby/ingame/rules_all_fives");
         }},
        {"tutorial_tooltip",
         [](engine::Application& app) {
             MatchHud(app);
             app.Library().Instantiate("lobby/ingame/tutorial_3");
         }},
        {"ui_kit", UiKit},
        {"end_game_win", [](engine::Application& app) { EndGame(app, true); }, 4.0},
        {"end_game_lose", [](engine::Application& app) { EndGame(app, false); }, 4.0},
        {"end_game_stars", [](engine::Application& app) { EndGame(app, true, true); }, 4.0},
        {"end_game_stars_info", [](engine::Application& app) { EndGame(app, true, true)->OnStarTooltipClick(); }, 4.0},
        {"level_up", LevelUp, 2.0},
        {"message_box",
         [](engine::Application& app) {
             Table(app);
             auto box = app.Library().Instantiate("ui/popups/generic_message", Overlay())->GetComponent<GenericPopup>();
             box->Initialize({.DescriptionText = "Are you sure you would like to quit?",
                              .TitleText = "QUIT GAME",
                              .ButtonTexts = {"NO", "YES"},
                              .ButtonCount = 2,
                              .ShouldShowCloseButton = true});
         }},
        {"bundle_overlay",
         [](engine::Application& app) {
             Table(app);
             PreloaderBase overlay(app.Library(), Overlay());
             overlay.View()->areAllBundlesCached = [](const std::vector<std::string>&) { return false; };
             overlay.Show({"quest/stage.bundle", "quest/board.bundle"});
             overlay.View()->UpdateProgress(0.9f, "quest/stage.bundle");
             overlay.View()->UpdateProgress(0.4f, "quest/board.bundle");
         }},
        {"spinner_overlay",
         [](engine::Application& app) {
             Table(app);
             PreloaderBase overlay(app.Library(), Overlay());
             overlay.View()->areAllBundlesCached = [](const std::vector<std::string>&) { return true; };
             overlay.Show({"quest/stage.bundle"});
         }},
        {"board_opening", BoardOpening, 1.5},
        {"board_crowded", BoardCrowded, 1.5},
        {"board_joker_choice", BoardJokerChoice, 1.5},
    };
    AppendOfferEntries(entries);
    return entries;
}

} // namespace zuviva::gallery
