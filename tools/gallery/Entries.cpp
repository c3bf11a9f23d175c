#include "tools/gallery/Gallery.h"
#include "tools/gallery/features/FeatureEntries.h"
#include "tools/gallery/match/BoardEntries.h"
#include "tools/gallery/match/MatchEntries.h"
#include "tools/gallery/screens/AccountEntries.h"
#include "tools/gallery/screens/ImsEntries.h"
#include "tools/gallery/screens/LegacyPopupEntries.h"
#include "tools/gallery/screens/OfferEntries.h"
#include "tools/gallery/screens/QaEntries.h"
#include "tools/gallery/screens/SharingEntries.h"
#include "tools/gallery/screens/SlotEntries.h"
#include "tools/gallery/screens/ToolkitEntries.h"

#include "app/GameComponents.h"
#include "comms/connection/CommsModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/store/VoucherModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/shell/AppMessages.h"
#include "core/storage/LocalDataModel.h"
#include "core/text/BgLang.h"
#include "core/text/TextModel.h"
#include "core/views/AppScenes.h"
#include "core/views/LoadingScreenView.h"
#include "core/views/StartUpPopups.h"
#include "dormant/ui/views/loading/PreloaderBase.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/PackModel.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/InsufficientFundsPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/TestPurchaseSheet.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/bonus/BonusPopups.h"
#include "lobby/bonus/HourlyBonusView.h"
#include "lobby/findgame/FindGamePopup.h"
#include "lobby/footer/LobbyBanner.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/ingame/ConnectionQualityLevelView.h"
#include "lobby/ingame/GameplayRulesPopup.h"
#include "lobby/ingame/LobbyRulesPopup.h"
#include "lobby/ingame/OpponentDisconnectPopup.h"
#include "lobby/ingame/QuitGameplayPopup.h"
#include "lobby/screen/GameTableTargetPicker.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/TableVoucherView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "progression/boost/EndGameRVScaleSettings.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "progression/levels/LevelUpPopup.h"
#include "progression/stars/StarsModel.h"
#include "progression/stars/StarsPointGapPopup.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/popups/kinds/GenericPopup.h"
#include "ui/text/TextField.h"
#include "ui/views/loading/PreloaderView.h"
#include "ui/views/pointer/UiClickCatcher.h"
#include "ui/widgets/DynamicLoader.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"
#include "zuviva/screen/hud/Hud.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/hud/players/TurnTimersView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace zuviva::gallery {
namespace {

void Table(engine::Application& app) {
    app.Library().Instantiate("gallery/table_backdrop");
}

engine::Task<> ShowResults(engine::Ref<EndGamePopup> popup) {
    co_await popup->PlayBasicAnimationsOrWaitForSkip();
    popup->PlayFinalFlow();
}

/// Presses the info bar's star once the screen's click catcher has started.
engine::Task<> PressStarsNextFrame(engine::Ref<GameInfoView> info) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    info->ShowStarsTooltip();
}

/// The first feature's banner or panel for the results, in the features' order, as the match offers the results
/// the first add-on that has one; none when no feature fills that place.
ResultsPlace FirstResultsPlace(ResultsPlace FeatureGallery::* place) {
    for (const auto& feature : FeatureGalleries())
        if (feature.*place)
            return feature.*place;
    return {};
}

/// A finished match at a 100-point table; the player won 105 to 60 unless `won` is false.
engine::Ref<EndGamePopup> EndGame(engine::Application& app, bool won, bool stars = false, bool packs = false) {
    RegisterGameComponents();
    // The popup's keyed titles come from the text table, as after the start-up.
    Bg::M().text->Load(TextModel::languages().front());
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
    // The app's own player, whose displayed balance the popup's counter follows.
    auto player = Bg::M().player;
    player->SetBalance(data.PlayersData[0].BalanceTotal);
    player->DisplayedCoinsBalance = 1000;
    player->SetLevel(4);
    player->xpProgressRatio = 70;
    // The prizes of the first feature that pays some in the row under the winnings.
    ResultsPrizes prizes;
    if (packs)
        for (const auto& feature : FeatureGalleries())
            if (feature.resultsPrizes) {
                prizes = feature.resultsPrizes();
                break;
            }
    popup->Initialize(std::move(data), {.Balance = 1000, .Level = 4, .XpProgressRatio = 45},
                      {.playerName = "Guest 4821",
                       .playerAvatarSprite = "progression/avatars/01",
                       .opponentName = "Marisol",
                       .opponentAvatarSprite = "progression/avatars/06",
                       .playerCountry = "GB",
                       .opponentCountry = "MX"},
                      {.player = player,
                       .variant = ZuvivaGameVariant::AllFives,
                       .showPointGapPopup = []() static -> engine::Task<engine::Ref<StarsPointGapPopup>> {
                           co_return engine::Application::Current()
                               ->Library()
                               .Instantiate("progression/stars/stars_point_gap_popup", engine::Ref<engine::Node>{})
                               ->GetComponent<StarsPointGapPopup>();
                       },
                       .showBanner = FirstResultsPlace(&FeatureGallery::resultsBanner),
                       .showPanel = FirstResultsPlace(&FeatureGallery::resultsPanel),
                       .showPrizes = std::move(prizes)});
    (void)ShowResults(popup);
    if (!won)
        popup->ShowBubble("Sorry, got to go");
    return popup;
}

/// The shipped boost's opening coins, read once.
engine::Ref<EndGameRVScaleCoinsTweenSettings> BoostSettings(engine::Application& app) {
    static const std::shared_ptr<engine::Node> settings = app.Library().Build(EndGameRVScaleSettings::kTemplate);
    return settings->GetComponent<EndGameRVScaleSettings>()->EndGameRvScaleCoinsTweenSettings();
}

/// The coins boost (or, after a loss, the cash back) open in the end-game popup with its prizes being picked.
engine::Ref<EndGameCoinsBoostView> EndGameBoost(engine::Application& app, bool won,
                                                CoinsBoostViewState state = CoinsBoostViewState::X1,
                                                bool stars = false) {
    auto popup = EndGame(app, won, stars);
    auto view = app.Library()
                    .Instantiate(won ? "progression/boost/coins_boost" : "progression/boost/cash_back",
                                 popup->GetNode()->Find("Box/Boost"))
                    ->GetComponent<EndGameCoinsBoostView>();
    std::vector<IMSGoodsList> prizes(5);
    const std::int64_t coins[] = {500, 1000, 5000, 1000, 500};
    for (std::size_t i = 0; i < prizes.size(); ++i)
        prizes[i].Coins.emplace_back(coins[i], 0);
    view->Initialize({.State = state, .Goods = std::move(prizes), .Time = 9});
    std::ignore = view->PlayInAnimation();
    view->StartTimerAndPrizeSelection();
    // The coins of the popup's winnings fly into the boost as it opens, and rest on its side image for two seconds:
    // "end_game_boost_opening" pictures them there.
    if (won)
        std::ignore = view->PlayCoinsAnimation(popup->GetNode()->Find("Box/Reward"), BoostSettings(app));
    return view;
}

/// The boost whose stop button carries a multiplier track: the first step done, the second under way.
void EndGameBoostMultipliers(engine::Application& app) {
    using M = EndGameCoinsBoostMultiplierView;
    EndGameBoost(app, true)->SetStopButtonMultipliers(
        {{M::EndGameCoinsBoostMultiplierState::X1, M::EndGameCoinsBoostMultiplierActivityState::Completed, true},
         {M::EndGameCoinsBoostMultiplierState::X2, M::EndGameCoinsBoostMultiplierActivityState::Current, true}});
}

/// Level 9 reached at the end of a won match, over its results.
void LevelUp(engine::Application& app) {
    EndGame(app, true);
    auto popup = app.Library()
                     .Instantiate("progression/levels/level_up_popup", engine::Ref<engine::Node>{})
                     ->GetComponent<LevelUpPopup>();
    popup->Initialize({.NewLevel = 9,
                       .PreviousLevel = 8,
                       .XpPercentage = 10,
                       .BonusCoins = 2500,
                       .UpdatedBalance = 4500,
                       .HourlyBonusUpTo = 1200,
                       .MegaBonusUpTo = 25000},
                      {.Balance = 2000, .Level = 8, .XpProgressRatio = 70}, {});
}

/// The match screen's panels mid-game: the player to move with a third of the turn gone, 10 tiles to draw; or, on
/// `reserve`, with the turn's own time over and the reserve counting.
engine::Ref<engine::Node> MatchHud(engine::Application& app, bool reserve = false) {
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
        {.variant = ZuvivaGameVariant::AllFives, .isJoker = true, .bet = 1000, .target = 100, .round = 2}, false);
    auto boneyard = hud->GetComponentInChildren<BoneyardView>(true);
    boneyard->Initialize(14);
    boneyard->UpdateAvailableTilesAmountText(10);
    boneyard->Tab()->SetActive(true);
    const auto now = engine::Time::Utc();
    if (reserve)
        player->EnableTurnTimer({.NormalTurnStart = now - std::chrono::seconds(20),
                                 .NormalTurnEnd = now - std::chrono::seconds(5),
                                 .GlobalTurnEnd = now + std::chrono::seconds(42)});
    else
        player->EnableTurnTimer({.NormalTurnStart = now - std::chrono::seconds(5),
                                 .NormalTurnEnd = now + std::chrono::seconds(10),
                                 .GlobalTurnEnd = now + std::chrono::seconds(70)});
    (void)player->PlayOwnTurnAnimation(false);
    return hud;
}

/// The same panels at a plain table of the variant, whose title shows the variant's own badge.
void MatchHudVariant(engine::Application& app, ZuvivaGameVariant variant) {
    MatchHud(app)->GetComponentInChildren<GameInfoView>(true)->StartGame(
        {.variant = variant, .bet = 1000, .target = 100, .round = 2}, false);
}

engine::Ref<ZuvivaLobbyView> Lobby(engine::Application& app, int playerLevel, bool hourlyBonus = true);

/// A popup of the start-up's own, over the lobby's room.
engine::Ref<engine::Node> StartUpPopup(engine::Application& app, std::string_view name) {
    Lobby(app, 3);
    // Over the lobby's own canvas.
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    layer->GetComponent<engine::ui::Canvas>()->SetSortingOrder(200);
    return app.Library().Instantiate(name, layer);
}

/// An account popup over the table.
engine::Ref<engine::Node> AccountPopup(engine::Application& app, std::string_view name) {
    RegisterGameComponents();
    Bg::M().text->Load(TextModel::languages().front());
    Table(app);
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    return app.Library().Instantiate(name, layer);
}

/// The message box as the app fills it, over the lobby.
void Message(engine::Application& app, MessageSettings settings) {
    auto popup = StartUpPopup(app, "ui/popups/generic_message")->GetComponent<GenericPopup>();
    GenericPopup::Settings box{.DescriptionText = settings.description,
                               .TitleText = settings.title,
                               .ButtonCount = static_cast<int>(settings.buttons.size()),
                               .ShouldShowCloseButton = settings.closeButton};
    for (const auto& button : settings.buttons)
        box.ButtonTexts.push_back(button.caption);
    popup->Initialize(std::move(box));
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

/// A Hebrew text of three lines from the text table, beside the same in English: the text engine keeps each line in
/// its place and lays it out from the right.
void HebrewLines(engine::Application& app) {
    RegisterGameComponents();
    Table(app);
    // The texts of this entry alone, which go with its models.
    auto& models = Bg::M();
    models.text = std::make_shared<TextModel>(
        LocalDataModel(engine::Service<engine::StoredSettings>()),
        R"(<map><key label="lines" text="1. השורה הראשונה\n2. השורה השנייה\n3. השורה השלישית"/></map>)");
    models.text->Load(&BgLang::English);
    models.text->SetLang(&BgLang::Hebrew);
    TextField::UseTextModel(models.text);
    auto panel = app.Library().Instantiate("gallery/hebrew_lines");
    panel->FindDescendant("Hebrew")->GetComponent<TextField>()->SetTextMapping("lines");
}

/// The top canvas that loading overlays go under.
engine::Ref<engine::Node> Overlay() {
    auto node = engine::Node::Create("OverlayCanvas");
    auto rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto canvas = node->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(100);
    // As the app's popup layers: down to 4:3 the design's height stays and the width gives.
    canvas->SetNarrowestWidth(960);
    node->AddComponent<engine::ui::GraphicRaycaster>();
    return node;
}

/// Starts the popup's exit a second from now, once its entry is over.
void CloseAfterASecond(engine::Ref<BgPopupBase> popup) {
    std::ignore = [](engine::Ref<BgPopupBase> popup) static -> engine::Task<> {
        co_await engine::Delay(engine::Seconds{1.0});
        co_await popup->AnimatePopupExit();
    }(std::move(popup));
}

/// Eight hourly stages of 2,500 to 20,000 coins and a wheel of twelve prizes up to 2.5M, at `stage`.
std::shared_ptr<BonusModel> HourlyBonus(int stage) {
    auto model = std::make_shared<BonusModel>();
    std::vector<std::vector<float>> stages;
    for (int row = 1; row <= 8; ++row)
        stages.push_back({2500.0f * static_cast<float>(row)});
    model->SetHourlyBonusMatrix(stages);
    for (float prize :
         {50000, 75000, 100000, 150000, 200000, 250000, 300000, 400000, 500000, 1000000, 1500000, 2500000})
        model->megaBonusSegmentsMatrix.push_back({prize});
    model->hourlyBonusStage = stage;
    return model;
}

/// The lobby's hourly widget at `stage`, counting down `secondsLeft`, or ready to collect at 0.
void ShowHourlyBonus(const engine::Ref<ZuvivaLobbyView>& lobby, int stage, float secondsLeft) {
    auto model = HourlyBonus(stage);
    static std::shared_ptr<BonusController> controller;
    controller = engine::Object::Create<BonusController>(BonusController::Setup{.model = model});
    controller->UpdateHourlyBonus(secondsLeft);
    auto widget = lobby->GetNode()->GetComponentInChildren<HourlyBonusView>(true);
    widget->Bind(controller, model);
    widget->UpdateView();
}

/// A lobby of four rooms whose first room's tables rise from 100 to 10K, the last one opening at level 10.
engine::Ref<ZuvivaLobbyView> Lobby(engine::Application& app, int playerLevel, bool hourlyBonus) {
    RegisterGameComponents();
    BgModel& models = Bg::M();
    models.text->Load(TextModel::languages().front());
    models.player->SetNickname("Guest 4821");
    models.player->SetLevel(playerLevel);
    models.player->SetBalance(12450);
    models.player->DisplayedCoinsBalance = 12450;
    models.player->DisplayedGemsBalance = 45;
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
                    // The second table of each row plays with jokers.
                    table->VariantCode = step == 1 ? GameVariantCode::J3 : GameVariantCode::C;
                    model->tables.push_back(table);
                }
        rooms.push_back(model);
    }
    models.lobby->SetRooms(rooms);
    // A video to watch, as the sandbox's ads have one.
    models.lobby->SetShowVideoButton(true);
    auto view = app.Library()
                    .Instantiate("lobby/lobby_view", app.Library().Instantiate("gallery/main_layer"))
                    ->GetComponent<ZuvivaLobbyView>();
    // The header shows the buttons of the screens that the app's lobby opens; the gallery has no screens behind them.
    for (const char* button : {"Header/Player/Avatar/Tap", "Header/Coins/Plus", "Header/Menu"})
        if (auto node = view->GetNode()->Find(button))
            node->SetActive(true);
    view->SetSelectedGameVariant(ZuvivaGameVariant::AllFives);
    view->SetTableTarget(100);
    view->RefreshLobby();
    // The footer's hourly bonus a while from its next collection, as a returning player finds it.
    if (hourlyBonus)
        ShowHourlyBonus(view, 3, 1 * 3600 + 12 * 60 + 40);
    return view;
}

/// The lobby with voucher badges on its first two tables: one free game at the first table's bet, three at the
/// second's.
void LobbyWithVouchers(engine::Application& app) {
    if (!Bg::M().voucherGroup)
        Bg::M().voucherGroup = std::make_shared<VoucherGroupModel>();
    Bg::M().voucherGroup->UpdateVouchers(
        {std::make_shared<VoucherModel>(VoucherModel{.id = 1, .value = 100, .quantity = 1}),
         std::make_shared<VoucherModel>(VoucherModel{.id = 2, .value = 500, .quantity = 3})});
    auto lobby = Lobby(app, 7);
    const auto cards = lobby->GetNode()->GetComponentsInChildren<LobbyTableView>();
    for (std::size_t i = 0; i < std::min<std::size_t>(2, cards.size()); ++i) {
        auto badge = app.Library().Instantiate("lobby/table_voucher", cards[i]->GetNode());
        badge->GetComponent<TableVoucherView>()->SetModel(cards[i]->TableData());
    }
}

/// The lobby with its hourly widget counting down `secondsLeft`, or ready to collect at 0.
void LobbyWithBonus(engine::Application& app, int stage, float secondsLeft) {
    ShowHourlyBonus(Lobby(app, 7, false), stage, secondsLeft);
}

/// The level-10 table halfway through its unlock, lit over the darkened lobby, after a level-up to 10.
engine::Task<> UnlockLastTable(engine::Ref<ZuvivaLobbyView> lobby) {
    auto card = lobby->GetNode()->GetComponentsInChildren<LobbyTableView>().back();
    card->PrepareTableForUnlockSequence();
    co_await engine::Delay(engine::Seconds(0.3));
    co_await lobby->PlayTablesUnlockedAnimation({card->TableData()->id});
}

/// A lobby popup of the bonus's over the lobby.
engine::Ref<engine::Node> BonusPopup(engine::Application& app, std::string_view name) {
    LobbyWithBonus(app, 3, 3 * 3600 + 25 * 60 + 9);
    // Over the lobby's canvas, on a dimmer as the popup queue gives it.
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    layer->GetComponent<engine::ui::Canvas>()->SetSortingOrder(200);
    auto dim = engine::Node::Create("Dim");
    dim->SetParent(layer, false);
    auto rect = dim->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    dim->AddComponent<engine::ui::Image>()->SetSprite("kit/dim");
    return app.Library().Instantiate(name, layer);
}

/// The store's six packages, largest first, as a cashier of the layout and position given.
CashierPtr StoreCashier(std::string layout, PositionLayout position) {
    struct Package {
        const char* id;
        const char* price;
        std::int64_t coins;
        int percent;
        bool best;
        bool popular;
    };
    constexpr Package Packages[] = {
        {"pack5", "99.99", 6'000'000, 100, true, false}, {"pack4", "49.99", 2'500'000, 60, false, false},
        {"pack3", "19.99", 800'000, 30, false, true},    {"pack2", "9.99", 350'000, 15, false, false},
        {"pack1", "4.99", 150'000, 0, false, false},     {"wheel1", "1.99", 100'000, 0, false, false}};
    auto cashier = std::make_shared<Cashier>();
    cashier->Layout = std::move(layout);
    cashier->positionLayout = position;
    for (const Package& package : Packages) {
        auto item = std::make_shared<CashierItem>();
        item->Id = package.id;
        item->Price = package.price;
        item->External_id = std::string(package.price) + "_coins_" + package.id;
        item->Percent = package.percent;
        item->Best_value = package.best;
        item->Most_popular = package.popular;
        item->GoodsList = std::make_shared<IMSGoodsList>();
        item->GoodsList->Coins.emplace_back(package.coins, 0);
        cashier->AddPackage(item);
    }
    return cashier;
}

void CashierPopup(engine::Application& app, int level, std::string layout, PositionLayout position) {
    Lobby(app, level);
    auto popup =
        app.Library().Instantiate("economy/offers/cashier_popup", Overlay())->GetComponent<BgImsCashierPopup>();
    popup->Populate(StoreCashier(std::move(layout), position), level);
}

engine::Task<> CollectAfterEntry(engine::Ref<PurchaseSuccessfulPopup> popup) {
    co_await engine::Delay(engine::Seconds(0.5));
    popup->OnCollectClick();
}

/// 2,500,000 coins, 25 gems and a pack bought at a balance of 12,450.
engine::Ref<PurchaseSuccessfulPopup> PurchaseSuccess(engine::Application& app, PurchaseSuccessfulPopupTitleType title) {
    Lobby(app, 7);
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.emplace_back(2'500'000, 0);
    goods->Gems.quantity = 25;
    goods->Packs.push_back(std::make_shared<CollectiblesPackModel>());
    // The purchase is already in the player's balance, as the store leaves it before the popup opens.
    Bg::M().player->SetBalance(2'512'450);
    auto popup = app.Library()
                     .Instantiate("economy/store/purchase_success_popup", Overlay())
                     ->GetComponent<PurchaseSuccessfulPopup>();
    popup->Initialize({.BalanceAfterPurchase = 2'512'450, .BalanceBeforePurchase = 12'450, .GoodsFromPurchase = goods},
                      title);
    return popup;
}

/// Collect pressed: the coins and gems in flight, the counters part of the way up.
void PurchaseCollect(engine::Application& app) {
    auto popup = PurchaseSuccess(app, PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
    (void)CollectAfterEntry(popup);
}

/// Collect pressed with no packs button on screen: the packs header risen under the landed pack.
void PurchaseCollectPacks(engine::Application& app) {
    auto popup = PurchaseSuccess(app, PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
    static std::shared_ptr<GoodsController> goods;
    goods = std::make_shared<GoodsController>(nullptr);
    goods->cometEffects = std::make_shared<BgCometEffectsController>([] { return Overlay(); });
    // The app's flights, with the packs header of these goods.
    static std::shared_ptr<FlyGoodsToPlaceController> flights;
    flights = engine::Object::Create<FlyGoodsToPlaceController>(
        engine::Application::Current()->Library().Build(FlyGoodsToPlaceSettings::kTemplate));
    for (const auto& feature : FeatureGalleries())
        if (feature.flyGoods)
            feature.flyGoods(flights, goods);
    (void)CollectAfterEntry(popup);
    std::ignore = flights->FlyGoodsFromParent(popup->Goods(), popup->GetNode(), false);
}

/// The two small headers that goods fly to, both slid in over the lobby.
void MiniHeaders(engine::Application& app) {
    Lobby(app, 7);
    static std::shared_ptr<BgCometEffectsController> effects;
    effects = std::make_shared<BgCometEffectsController>([] { return Overlay(); });
    if (auto balance = effects->MiniHeader())
        balance->Slide(true);
    for (const auto& feature : FeatureGalleries())
        if (feature.miniHeader)
            feature.miniHeader(*effects);
}

} // namespace

std::string SandboxFile(const std::string& source) {
    std::ifstream file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content" / source,
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

namespace {

/// The lobby: its rooms, tables and header.
void AppendLobbyScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"lobby", [](engine::Application& app) { Lobby(app, 7); }},
        {"lobby_locked", [](engine::Application& app) { Lobby(app, 9); }},
        // The second room, whose tables all open above the player's level.
        {"lobby_room_locked", [](engine::Application& app) { Lobby(app, 9)->LoadRoom(1, false); }},
        // The header's watch-video button beside the room title, as while a video can be watched.
        {"lobby_video",
         [](engine::Application& app) {
             Bg::M().lobby->SetShowVideoButton(true);
             Lobby(app, 7);
         }},
        {"lobby_draw",
         [](engine::Application& app) {
             auto lobby = Lobby(app, 7);
             lobby->SetSelectedGameVariant(ZuvivaGameVariant::Draw);
             lobby->RefreshLobby();
         }},
        // The target picker's list dropped over the tables.
        {"lobby_targets_open",
         [](engine::Application& app) {
             std::ignore = Lobby(app, 7)->GetNode()->GetComponentInChildren<GameTableTargetPicker>()->OpenOrClose();
         }},
        {"lobby_vouchers", LobbyWithVouchers},
        {"lobby_unlocking", [](engine::Application& app) { std::ignore = UnlockLastTable(Lobby(app, 10)); }},
        {"lobby_hourly_countdown", [](engine::Application& app) { LobbyWithBonus(app, 3, 2 * 3600 + 5 * 60 + 9); }},
        {"lobby_hourly_ready", [](engine::Application& app) { LobbyWithBonus(app, 3, 0); }},
        {"lobby_hourly_mega", [](engine::Application& app) { LobbyWithBonus(app, 8, 0); }},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// The hourly bonus and its wheels, finding an opponent, and the start-up, connection and login popups.
void AppendStartUpScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"choose_game_type", [](engine::Application& app) { BonusPopup(app, "lobby/choose_game_type"); }},
        {"hourly_bonus_info",
         [](engine::Application& app) {
             auto popup = BonusPopup(app, "lobby/bonus/hourly_bonus_info")->GetComponent<HourlyBonusInfoPopup>();
             popup->model = HourlyBonus(3);
         }},
        {"mega_bonus",
         [](engine::Application& app) {
             auto popup = BonusPopup(app, "lobby/bonus/mega_bonus")->GetComponent<MegaBonusPopup>();
             popup->Initialize(*HourlyBonus(8), {}, {});
         }},
        {"claim_reward",
         [](engine::Application& app) {
             auto popup = BonusPopup(app, "lobby/bonus/claim_reward")->GetComponent<ClaimVideoRewardPopup>();
             popup->Initialize(BonusCodeModel::Awarded(5000, 17450), 12450, {}, {}, {});
         }},
        // Half-way through their closing clips, a second after they came in.
        {"mega_bonus_closing",
         [](engine::Application& app) {
             auto popup = BonusPopup(app, "lobby/bonus/mega_bonus")->GetComponent<MegaBonusPopup>();
             popup->Initialize(*HourlyBonus(8), {}, {});
             CloseAfterASecond(popup);
         },
         1.2},
        {"claim_reward_closing",
         [](engine::Application& app) {
             auto popup = BonusPopup(app, "lobby/bonus/claim_reward")->GetComponent<ClaimVideoRewardPopup>();
             popup->Initialize(BonusCodeModel::Awarded(5000, 17450), 12450, {}, {}, {});
             CloseAfterASecond(popup);
         },
         1.17},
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
             StartUpPopup(app, "core/popups/update_popup")->GetComponent<UpdateVersionPopup>()->SetForce(false);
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
             Message(app, {.description = "Are you sure you would like to quit?",
                           .buttons = {{"Yes", {}}, {"No", {}}},
                           .closeButton = true});
         }},
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// The match in each variant and state, its boneyard, menu, rules and tutorial, and the kit's widgets and texts.
void AppendMatchScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"match_hud", [](engine::Application& app) { MatchHud(app); }},
        {"match_hud_block", [](engine::Application& app) { MatchHudVariant(app, ZuvivaGameVariant::Block); }},
        {"match_hud_draw", [](engine::Application& app) { MatchHudVariant(app, ZuvivaGameVariant::Draw); }},
        {"match_hud_all_fives", [](engine::Application& app) { MatchHudVariant(app, ZuvivaGameVariant::AllFives); }},
        {"match_hud_slow_line",
         [](engine::Application& app) {
             auto hud = MatchHud(app);
             // Replies five seconds late: one bar of three.
             static auto comms = std::make_shared<CommsModel>();
             comms->SetResponseLatency(5);
             hud->GetComponentInChildren<ConnectionQualityLevelView>(true)->SetModel(comms);
         }},
        {"match_stars_tooltip",
         [](engine::Application& app) {
             auto hud = MatchHud(app);
             // The tooltip stays up until a tap on the screen's catcher.
             auto catcher = engine::Node::Create("Catcher");
             catcher->SetParent(hud, false);
             catcher->AddComponent<engine::RectTransform>();
             catcher->AddComponent<engine::ui::Image>()->SetAlpha(0);
             catcher->AddComponent<UiClickCatcher>();
             auto info = hud->GetComponentInChildren<GameInfoView>(true);
             static auto stars = std::make_shared<StarsBarData>(
                 StarsBarData{std::make_shared<const std::vector<MultiplierThresholdCouple>>(
                                  std::vector<MultiplierThresholdCouple>{{1, 10}, {2, 20}, {3, 40}, {5, 60}}),
                              25, 2, true});
             info->visualStars = [] { return stars; };
             info->StartGame(
                 {.variant = ZuvivaGameVariant::AllFives, .bet = 1000, .target = 100, .round = 2, .starsMultiplier = 1},
                 false);
             info->CheckAndUpdateMultiplier();
             std::ignore = PressStarsNextFrame(info);
         },
         0.8},
        {"match_opening", MatchOpening, 1.5},
        {"match_opening_motion", MatchOpeningMotion, 0.3},
        {"match_opening_second_board", MatchOpeningMotion, 2.5},
        {"match_crowded", MatchCrowded, 1.5},
        {"match_score_flight", MatchScoreFlight, 0.6},
        {"match_boneyard", MatchBoneyard, 1.5},
        {"match_long_draw", MatchLongDraw, 1.5},
        // Mid-motion: a drawn tile turning face up on its way to the hand, and a drawn joker shown off.
        {"match_draw_turning", [](engine::Application& app) { MatchBoneyardDraw(app, "13"); }, 1.17},
        {"match_opponent_draw", MatchOpponentDraw, 1.25},
        {"match_draw_joker", [](engine::Application& app) { MatchBoneyardDraw(app, "J1"); }, 1.9},
        {"match_draw_no_fit", [](engine::Application& app) { MatchBoneyardDraw(app, ZuvivaTile(2, 3).UniqueIndex()); },
         2.5},
        {"match_pip_choice", MatchPipChoice, 1.5},
        {"match_round_end", MatchRoundEnd, 2.5},
        {"match_last_tile", MatchLastTile, 0.7},
        {"match_opponent_move", MatchOpponentMove, 0.45},
        {"match_player_move", MatchPlayerMove, 0.42},
        {"match_player_move_landed", MatchPlayerMove, 0.74},
        // Mid-motion: the opponent's last tile turning face up out of the row, and turning over in the middle.
        {"match_last_tile_turning", MatchLastTile, 0.33},
        {"match_last_tile_spin", MatchLastTile, 0.9},
        {"match_round_end_domino", MatchRoundEndDomino, 3.0},
        {"match_round_end_domino_bonus", MatchRoundEndDomino, 4.5},
        {"match_end_resigned", [](engine::Application& app) { MatchEnd(app, GameEndType::Forfeit, false); }, 1.0},
        {"match_end_opponent_resigned", [](engine::Application& app) { MatchEnd(app, GameEndType::Forfeit, true); },
         1.0},
        {"match_end_out_of_time",
         [](engine::Application& app) { MatchEnd(app, GameEndType::GlobalTimerReachedOut, false); }, 1.0},
        {"match_end_opponent_out_of_time",
         [](engine::Application& app) { MatchEnd(app, GameEndType::GlobalTimerReachedOut, true); }, 1.0},
        {"match_end_panels", [](engine::Application& app) { MatchEnd(app, GameEndType::Normal, true); }, 0.72},
        {"match_end_camera", [](engine::Application& app) { MatchEnd(app, GameEndType::Normal, true); }, 3.0},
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
             hud->GetComponentInChildren<GameIdView>(true)->SetGameId(4180733);
             hud->GetComponentInChildren<InGameSettingsView>(true)->OpenSettingsMenu();
         }},
        {"settings_menu_reserve",
         [](engine::Application& app) {
             auto hud = MatchHud(app, true);
             hud->GetComponentInChildren<GameIdView>(true)->SetGameId(4180733);
             hud->GetComponentInChildren<InGameSettingsView>(true)->OpenSettingsMenu();
         }},
        {"match_hud_opponent_reserve",
         [](engine::Application& app) {
             auto hud = MatchHud(app);
             auto player = hud->GetComponentInChildren<MainPlayerView>(true);
             auto opponent = hud->GetComponentInChildren<OpponentView>(true);
             (void)player->DisableTurnTimer(false);
             const auto now = engine::Time::Utc();
             opponent->EnableTurnTimer({.NormalTurnStart = now - std::chrono::seconds(20),
                                        .NormalTurnEnd = now - std::chrono::seconds(5),
                                        .GlobalTurnEnd = now + std::chrono::seconds(42)});
             (void)opponent->PlayOwnTurnAnimation(false);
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
        {"rules_block_winning",
         [](engine::Application& app) {
             MatchHud(app);
             auto rules = app.Library().Instantiate("lobby/ingame/rules_block")->GetComponent<GameplayRulesPopup>();
             rules->JumpToTab(rules->TabCount() - 1);
         }},
        {"rules_lobby",
         [](engine::Application& app) {
             Table(app);
             app.Library()
                 .Instantiate("lobby/ingame/rules_lobby")
                 ->GetComponent<LobbyRulesPopup>()
                 ->OnVariantSelected(ZuvivaGameVariant::Draw);
         },
         1.0},
        {"tutorial_tooltip",
         [](engine::Application& app) {
             MatchHud(app);
             app.Library().Instantiate("lobby/ingame/tutorial_3");
         }},
        {"opponent_disconnected",
         [](engine::Application& app) {
             Bg::M().text->Load(TextModel::languages().front());
             MatchHud(app);
             app.Library().Instantiate(OpponentDisconnectPopup::TEMPLATE);
         },
         1.0},
        {"tutorial_tooltip_first",
         [](engine::Application& app) {
             MatchHud(app);
             app.Library().Instantiate("lobby/ingame/tutorial_1");
         }},
        {"ui_kit", UiKit},
        {"hebrew_lines", HebrewLines},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// The match's results and rewards, the level-up and the stars.
void AppendResultScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"rewards_particles",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("gallery/rewards");
         },
         0.35},
        {"end_game_win", [](engine::Application& app) { EndGame(app, true); }, 4.0},
        {"end_game_lose", [](engine::Application& app) { EndGame(app, false); }, 4.0},
        {"end_game_packs", [](engine::Application& app) { EndGame(app, true, false, true); }, 4.0},
        {"end_game_stars", [](engine::Application& app) { EndGame(app, true, true); }, 4.0},
        {"end_game_stars_info", [](engine::Application& app) { EndGame(app, true, true)->OnStarTooltipClick(); }, 4.0},
        {"end_game_boost", [](engine::Application& app) { EndGameBoost(app, true); }, 5.0},
        {"end_game_boost_opening", [](engine::Application& app) { EndGameBoost(app, true); }, 1.2},
        {"end_game_boost_multipliers", EndGameBoostMultipliers, 5.0},
        {"end_game_stars_boost",
         [](engine::Application& app) { EndGameBoost(app, true, CoinsBoostViewState::X1, true); }, 5.0},
        {"end_game_cash_back", [](engine::Application& app) { EndGameBoost(app, false); }, 2.5},
        {"end_game_boost_x2", [](engine::Application& app) { EndGameBoost(app, true, CoinsBoostViewState::X2); }, 4.3},
        {"level_up", LevelUp, 2.0},
        {"stars_unlocked",
         [](engine::Application& app) {
             // Over the results of the match whose level-up opened the first stars table, once they have come in.
             EndGame(app, true);
             auto popup =
                 app.Library().Instantiate("progression/stars/stars_unlocked_popup", engine::Ref<engine::Node>{});
             popup->SetActive(false);
             std::ignore = [](engine::Ref<engine::Node> popup) static -> engine::Task<> {
                 co_await engine::Delay(engine::Seconds{3.0});
                 popup->SetActive(true);
             }(popup);
         },
         4.0},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// The settings and the profile, rating, the cashier, the purchases and their popups, and the waiting spinner.
void AppendAccountAndStoreScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"settings_popup", [](engine::Application& app) { SettingsPopup(app, SettingsAccount::Guest); }},
        {"settings_popup_social", [](engine::Application& app) { SettingsPopup(app, SettingsAccount::Social); }},
        {"settings_popup_apple", [](engine::Application& app) { SettingsPopup(app, SettingsAccount::GuestWithApple); }},
        {"profile_popup", ProfilePopup},
        {"profile_unchanged", ProfileUnchanged},
        {"profile_tiles", ProfileTiles, 1.5},
        {"save_changes_popup", SaveChangesPopup},
        {"rate_us_stars", [](engine::Application& app) { RateUs(app, 0); }, 2.2},
        {"rate_us_feedback", [](engine::Application& app) { RateUs(app, 1); }},
        {"rate_us_collect", [](engine::Application& app) { RateUs(app, 2); }},
        {"cashier", [](engine::Application& app) { CashierPopup(app, 7, "Z1", PositionLayout::Center); }, 1.0},
        {"cashier_levels_20", [](engine::Application& app) { CashierPopup(app, 20, "Z3", PositionLayout::Left); }, 1.0},
        {"cashier_right", [](engine::Application& app) { CashierPopup(app, 12, "Z2", PositionLayout::Right); }, 1.0},
        {"purchase_success",
         [](engine::Application& app) { PurchaseSuccess(app, PurchaseSuccessfulPopupTitleType::PurchaseSuccessful); },
         1.0},
        {"purchase_collect", PurchaseCollect, 1.05},
        {"purchase_collect_packs", PurchaseCollectPacks, 3.1},
        {"mini_headers", MiniHeaders, 0.7},
        {"purchase_total_prizes",
         [](engine::Application& app) { PurchaseSuccess(app, PurchaseSuccessfulPopupTitleType::TotalPrizes); }, 1.0},
        {"insufficient_funds",
         [](engine::Application& app) {
             Lobby(app, 7);
             auto item = StoreCashier("Z1", PositionLayout::Center)->Cashier_packages[4];
             app.Library()
                 .Instantiate("economy/store/insufficient_funds_popup", Overlay())
                 ->GetComponent<InsufficientFundsPopup>()
                 ->Initialize(item, 2500, 4.99f, 150000, 4, 0);
         }},
        {"purchase_fail",
         [](engine::Application& app) {
             Lobby(app, 7);
             app.Library().Instantiate("economy/store/purchase_fail_popup", Overlay());
         }},
        {"purchase_problem",
         [](engine::Application& app) {
             Lobby(app, 7);
             auto box = app.Library().Instantiate("ui/popups/generic_message", Overlay())->GetComponent<GenericPopup>();
             box->Initialize({.DescriptionText = "Your account seems to have an open payment issue. Please contact "
                                                 "support to enable future coin purchases.",
                              .TitleText = "PURCHASE PROBLEM",
                              .ButtonTexts = {"SUPPORT"},
                              .ButtonCount = 1});
         }},
        // The support page's address where no browser can open it.
        {"no_browser",
         [](engine::Application& app) {
             Lobby(app, 7);
             auto box = app.Library().Instantiate("ui/popups/generic_message", Overlay())->GetComponent<GenericPopup>();
             box->Initialize({.DescriptionText = "The page could not be opened here. Its address is "
                                                 "http://127.0.0.1:9980/support?did=c80e5e97-123f-4c70-a406-"
                                                 "e08036023ed5&uid=1001&plm=ANDROID&lae=en&v=1",
                              .TitleText = "No browser",
                              .ButtonTexts = {"OK"},
                              .ButtonCount = 1});
         }},
        {"bonus_code_expired",
         [](engine::Application& app) {
             Lobby(app, 7);
             auto box = app.Library().Instantiate("ui/popups/generic_message", Overlay())->GetComponent<GenericPopup>();
             box->Initialize({.DescriptionText = "This gift can no longer be collected",
                              .TitleText = "Sorry,",
                              .ShouldShowCloseButton = true});
         }},
        {"test_purchase_sheet",
         [](engine::Application& app) {
             Lobby(app, 7);
             app.Library()
                 .Instantiate("economy/store/test_purchase_sheet", Overlay())
                 ->GetComponent<TestPurchaseSheetView>()
                 ->Show(StoreProduct{
                     .definition = {.id = "4.99_coins_pack1", .priceText = "4.99", .title = "150,000 Coins"},
                     .localizedPriceText = "$4.99"});
         }},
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
             overlay.Show({"tables/felt.bundle", "tables/board.bundle"});
             overlay.View()->UpdateProgress(0.9f, "tables/felt.bundle");
             overlay.View()->UpdateProgress(0.4f, "tables/board.bundle");
         }},
        {"spinner_overlay",
         [](engine::Application& app) {
             Table(app);
             PreloaderBase overlay(app.Library(), Overlay());
             overlay.View()->areAllBundlesCached = [](const std::vector<std::string>&) { return true; };
             overlay.Show({"tables/felt.bundle"});
         }},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// The in-app messages' popups.
void AppendInAppMessageScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"ims_lobby_banners",
         [](engine::Application& app) {
             ImsLobbyBanners(app);
             Lobby(app, 7);
         }},
        {"ims_lobby_banners_turned",
         [](engine::Application& app) {
             ImsLobbyBanners(app);
             Lobby(app, 7);
         },
         4.0},
        {"ims_bundle_banners",
         [](engine::Application& app) {
             ImsBundleBanners(app);
             Lobby(app, 7);
         },
         1.0},
        {"ims_action_popup",
         [](engine::Application& app) {
             Lobby(app, 7);
             ImsActionPopup(app);
         }},
        {"ims_open_table_popup",
         [](engine::Application& app) {
             Lobby(app, 7);
             ImsOpenTablePopup(app);
         },
         1.5},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// Boards laid out by the match's own layout.
void AppendBoardScreens(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"board_opening", BoardOpening, 1.5},          {"board_crowded", BoardCrowded, 1.5},
        {"board_very_long", BoardVeryLong, 1.5},       {"board_joker_doubles", BoardJokerDoubles, 1.5},
        {"board_joker_choice", BoardJokerChoice, 1.5},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

/// The account's popups: logging out, deleting the account, the social sign-in.
void AppendAccountPopups(std::vector<Entry>& entries) {
    std::vector<Entry> screens{
        {"logout_popup", [](engine::Application& app) { AccountPopup(app, "services/account/logout_popup"); }},
        {"delete_account", [](engine::Application& app) { AccountPopup(app, "services/account/delete_account"); }},
        {"delete_account_code",
         [](engine::Application& app) {
             auto popup = AccountPopup(app, "services/account/delete_account_code");
             popup->GetComponentInChildren<engine::ui::InputField>()->SetText("7068");
         }},
        {"delete_account_wrong_code",
         [](engine::Application& app) {
             auto popup = AccountPopup(app, "services/account/delete_account_code");
             popup->GetComponentInChildren<engine::ui::InputField>()->SetText("7086");
         }},
        {"delete_account_started",
         [](engine::Application& app) { AccountPopup(app, "services/account/delete_account_started"); }},
        {"social_sign_in",
         [](engine::Application& app) {
             auto popup = AccountPopup(app, "services/account/social_sign_in");
             popup->GetComponentInChildren<engine::ui::InputField>()->SetText("Dana Levi");
         }},
    };
    std::ranges::move(screens, std::back_inserter(entries));
}

} // namespace

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    AppendLobbyScreens(entries);
    AppendStartUpScreens(entries);
    AppendMatchScreens(entries);
    AppendResultScreens(entries);
    AppendAccountAndStoreScreens(entries);
    AppendInAppMessageScreens(entries);
    AppendBoardScreens(entries);
    AppendAccountPopups(entries);
    AppendOfferEntries(entries);
    AppendLegacyPopupEntries(entries, [](engine::Application& app, int level) { Lobby(app, level); });
    const Screens screens{.lobby = [](engine::Application& app, int level) { Lobby(app, level); },
                          .endGame = [](engine::Application& app) { EndGame(app, true); }};
    for (const auto& feature : FeatureGalleries())
        feature.append(entries, screens);
    AppendFeatureEntries(entries);
    AppendToolkitEntries(entries);
    AppendSlotEntries(entries);
    AppendSharingEntries(entries);
    AppendQaEntries(entries, [](engine::Application& app, int level) { Lobby(app, level); });
    return entries;
}

} // namespace zuviva::gallery
