/*
 * Checks the bridge between the mini-games' shared model and the app around it: goods conversion,
 * the level gate, cool-down notifications and collected coins, along with the app's adapter, the
 * loading view and plan currencies. The bridge reaches the app through hooks, which the fixture
 * fills with lambdas over its own fields, so a test sets a level or raises an event and then reads
 * what was recorded. Model changes reach the bridge through the model's events, from Initialize
 * until Dispose.
 */
#include "features/minigames/app/ZuvivaMiniGameController.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/PackModel.h"
#include "engine/json/Json.h"
#include "features/minigames/InstallMiniGames.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/models/AppMiniGameModels.h"
#include "progression/levels/LevelUpData.h"
#include "tests/features/minigames/MiniGameFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;

class ZuvivaMiniGameControllerTest : public MiniGameFixture {
protected:
    // The hooks capture the fixture, not copies of its values, so changing `level` in the middle
    // of a test is seen at the bridge's next read. The bridge also gets a pointer to levelUps,
    // which must outlive its use of it.
    std::shared_ptr<ZuvivaMiniGameController> Bridge() {
        return engine::Object::Create<ZuvivaMiniGameController>(ZuvivaMiniGameController::Hooks{
            .playerLevel = [this] { return level; },
            .minLevel = [] { return 5; },
            .levelUps = [this] { return &levelUps; },
            .addCoins = [this](std::int64_t coins) { addedCoins += coins; },
            .cancelNotification = [this](int id) { cancelled.push_back(id); },
            .scheduleCoolDownNotification = [this](engine::Seconds delay,
                                                   int id) { scheduled.emplace_back(delay.count(), id); },
        });
    }

    // One below the 5 that the minLevel hook returns, so a test starts with the mini-games locked.
    int level = 4;
    engine::Event<LevelUpData> levelUps;
    std::int64_t addedCoins = 0;
    std::vector<int> cancelled;
    std::vector<std::pair<double, int>> scheduled;
};

TEST_F(ZuvivaMiniGameControllerTest, ConvertsOnlyCoinsGemsAndPacksOfAMiniGamesGoods) {
    QuorvaleGoodsList goods(GoodsGeneration::Older);
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 500, -1));
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Gem, 20, -1));
    // A ticket is none of the three kinds that are converted, so it must leave no trace in the
    // bundle.
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Ticket, 3, -1));
    auto pack = QuorvaleGood::MakePack(1, -1);
    pack->Pack->AlbumId = 4;
    pack->Pack->PackId = 9;
    pack->Pack->MaxRarity = 3;
    pack->Pack->NumberOfBonusCards = 2;
    goods.Goods.push_back(pack);
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 100, -1));

    const auto bundle = ZuvivaMiniGameController::GetImsGoodsFromQuorvale(goods);
    ASSERT_EQ(bundle.Coins.size(), 2u) << "each coins good is an entry of its own";
    // With entries of 500 and 100 the value is 500, not 600: the entries are not added up.
    EXPECT_EQ(bundle.CoinsValue(), 500);
    EXPECT_EQ(bundle.GemsValue(), 20);
    ASSERT_EQ(bundle.Packs.size(), 1u);
    const auto converted = std::dynamic_pointer_cast<PackModel>(bundle.Packs[0]);
    // The cast gives null for a pack of another type, so this has to stop the test before the
    // fields are read.
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->AlbumId, 4);
    EXPECT_EQ(converted->PackId, 9);
    EXPECT_EQ(converted->MaxRarity, 3);
    EXPECT_EQ(converted->bonuscards, 2);
}

TEST_F(ZuvivaMiniGameControllerTest, ThePlayersLevelGatesThePlanAndALevelUpAsksForIt) {
    auto bridge = Bridge();
    for (int i = 0; i < 3; ++i)
        bridge->TryFetchMiniGameData();
    EXPECT_TRUE(adapter->sent.empty()) << "level 4 is below the mini-game's 5";
    EXPECT_EQ(levelUps.Count(), 1u) << "subscribed once, however often the lobby asks";
    auto wait = bridge->WaitForDataFetch();
    EXPECT_TRUE(wait.IsSucceeded()) << "below the level nothing is awaited";

    // The hook still reports level 4 here, so it is the event's NewLevel that opens the gate and
    // sends the plan request.
    levelUps.Raise(LevelUpData{.NewLevel = 5});
    EXPECT_THAT(adapter->sent, ElementsAre("[Message: code=NA, params=]"));
    // No reply has come to fill in a plan, so one is set by hand for the lower level to clear.
    Model().ActivePlan = 7;
    levelUps.Raise(LevelUpData{.NewLevel = 4});
    EXPECT_FALSE(Model().ActivePlan) << "a level below the plan's forgets it";

    // At the required level the wait has something to wait for: it stays open until the bridge is
    // told that the active plans have come, and a frame is run before its end is checked.
    level = 5;
    int told = 0;
    bridge->OnActivePlansCommandReceived.Subscribe(*bridge, [&told] { ++told; });
    auto fetched = bridge->WaitForDataFetch();
    EXPECT_FALSE(fetched.IsDone());
    bridge->ActivePlansCommandReceived();
    RunFrames(1);
    EXPECT_TRUE(fetched.IsSucceeded());
    EXPECT_EQ(told, 1);
}

TEST_F(ZuvivaMiniGameControllerTest, ACoolDownSchedulesItsNotificationAndCollectedGoodsFlyWithTheirCoins) {
    auto bridge = Bridge();
    bridge->Initialize();
    Model().SetCooldownEndDate(MiniGameModel::UnixTimestamp() + 3600);
    ASSERT_EQ(scheduled.size(), 1u);
    // The clock is read once here and again when the delay is worked out, so the delay may be up
    // to a second off.
    EXPECT_NEAR(scheduled[0].first, 3600, 1);
    EXPECT_EQ(scheduled[0].second, 55);
    Model().SetCooldownEndDate(MiniGameModel::UnixTimestamp() - 10);
    EXPECT_EQ(scheduled.size(), 1u) << "an ended cool-down only cancels";
    // Each change of the end date cancels notification 55 first, and a new one is scheduled if the
    // end is still ahead. Two changes therefore give two cancels but a single schedule.
    EXPECT_THAT(cancelled, ElementsAre(55, 55));

    QuorvaleGoodsList goods(GoodsGeneration::Older);
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 500, -1));
    Model().onGoodsClaim.Raise(goods, {});
    EXPECT_EQ(addedCoins, 500);
    EXPECT_FLOAT_EQ(Model().GoodsClaimAnimationTime, 1.25f);

    const auto gems = Model().SecondaryItemCurrency.balance;
    bridge->AddToGemsBalance(25);
    EXPECT_EQ(Model().SecondaryItemCurrency.balance, gems + 25);
    bridge->Dispose();
    Model().SetCooldownEndDate(MiniGameModel::UnixTimestamp() + 60);
    EXPECT_EQ(scheduled.size(), 1u) << "a disposed bridge hears the model no more";
}

TEST_F(ZuvivaMiniGameControllerTest, TheAppsAdapterChecksTheInAppMessageItIsHanded) {
    auto adapterNode = engine::Node::Create("AppAdapter");
    auto app = adapterNode->AddComponent<ZuvivaAdapter>();
    try {
        app->TriggerIMSEvent("12a", true);
        // Reached if nothing is thrown; an exception of another type would pass the handler below
        // and fail the test as well.
        ADD_FAILURE() << "12a is no event";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Input string was not in a correct format: 12a");
    }
    // The object under "ims" is present but empty, and it is reported in the same words as a null
    // one.
    app->AddIMSEvent(engine::Json::Object({{"ims", engine::Json::Object()}}));
    EXPECT_EQ(LinesWith("ZuvivaAdapter -> AddIMSEvent: json object is null"), 1u);
}

TEST_F(ZuvivaMiniGameControllerTest, TheLoadingViewShowsItsProgressAsAPercentageAndABar) {
    RegisterMiniGames();
    auto view = templates.Instantiate("features/minigames/loading", canvas);
    auto loading = view->GetComponent<LoadingPrefab>();
    ASSERT_TRUE(loading);
    const auto percent = view->Find("Panel/Percent")->GetComponent<engine::ui::Text>();
    const auto fill = view->Find("Panel/Bar/Fill")->GetComponent<engine::RectTransform>();
    // Called before a frame has laid out the bar, so the width is not known yet. The progress must
    // be kept until the track measures 400, which makes the fill 0.25 * 400 = 100.
    loading->UpdateProgress(0.25f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(loading->progressBarWidth, 400) << "the bar's track";
    EXPECT_FLOAT_EQ(fill->Size().x, 100) << "a progress from before the bar was measured still shows";
    loading->UpdateProgress(0.5f);
    EXPECT_EQ(percent->Value(), "50%");
    EXPECT_FLOAT_EQ(fill->Size().x, 200);
    loading->UpdateProgress(0.125f);
    // 0.125 is 12.5 percent; rounding halves upwards would show 13%.
    EXPECT_EQ(percent->Value(), "12%") << "a half goes to the even percentage";
}

// Runs without the fixture on the process's shared models, so it sets the plan type itself and
// compares with the balance it finds rather than with a fixed number.
TEST(MiniGamePlanCurrenciesTest, AGoodsUpdatesCurrenciesGoToTheAppsCollectiblesPlanOnly) {
    const auto& miniGame = MiniGameModel::Instance();
    miniGame->Plan = MiniGameModel::PlanType::Collectibles;
    const auto before = miniGame->SecondaryItemCurrency.balance;
    IMSGoodsList goods;
    goods.MiniGameCurrencies.push_back({});
    goods.MiniGameCurrencies.back().quantity = 30;
    goods.MiniGameCurrencies.push_back({});
    goods.MiniGameCurrencies.back().quantity = 12;
    AddPlanCurrencies(goods);
    EXPECT_EQ(miniGame->SecondaryItemCurrency.balance, before) << "without the app's plan nothing is added";

    auto plan = std::make_shared<app_minigame::MiniGameModel>();
    plan->planType = app_minigame::PlanType::Collectibles;
    Bg::M().Get<app_minigame::MiniGamesModel>()->AddMiniGame(plan);
    AddPlanCurrencies(goods);
    // The quantities of both entries are summed, 30 + 12.
    EXPECT_EQ(plan->secondaryItemCurrency.balance, 42);
    EXPECT_EQ(miniGame->SecondaryItemCurrency.balance, before);
    // The app's model is shared by the whole process, so the plan added here would otherwise still
    // be there for later tests.
    Bg::M().Get<app_minigame::MiniGamesModel>()->miniGames.clear();
}

} // namespace
} // namespace zuviva
