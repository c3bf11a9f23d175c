#include "tools/gallery/Gallery.h"

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/levels/LevelUpPopup.h"
#include "ui/assets/MultiImage.h"
#include "ui/text/TextField.h"
#include "ui/widgets/DynamicLoader.h"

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

} // namespace

std::vector<Entry> Entries() {
    return {
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
        {"ui_kit", UiKit},
        {"end_game_win", [](engine::Application& app) { EndGame(app, true); }, 4.0},
        {"end_game_lose", [](engine::Application& app) { EndGame(app, false); }, 4.0},
        {"end_game_stars", [](engine::Application& app) { EndGame(app, true, true); }, 4.0},
        {"end_game_stars_info", [](engine::Application& app) { EndGame(app, true, true)->OnStarTooltipClick(); }, 4.0},
        {"level_up", LevelUp, 2.0},
    };
}

} // namespace zuviva::gallery
