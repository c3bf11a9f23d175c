#include "services/analytics/BgTrackingController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "comms/models/player/PlayerModel.h"
#include "core/storage/LocalDataController.h"
#include "core/storage/LocalDataModel.h"
#include "core/storage/StateController.h"
#include "engine/json/Json.h"
#include "engine/storage/StoredSettings.h"
#include "platform/analytics/Attribution.h"
#include "platform/analytics/ProductAnalytics.h"
#include "services/analytics/TrackingManager.h"
#include "services/experiments/ExperimentsManager.h"

namespace zuviva {
namespace {

std::vector<std::string> Names(const std::vector<RecordedEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event.name);
    return names;
}

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override { state->SetUserId(7); }

    engine::StoredSettings settings;
    std::shared_ptr<StateController> state = std::make_shared<StateController>(settings);
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    TrackingManager manager{attribution, analytics, std::make_shared<NoTrackingPrompt>(), state};
};

TEST_F(TrackingTest, MilestonesFireOnlyWhenTheCounterLandsOnThem) {
    for (int purchase = 1; purchase <= 6; ++purchase)
        manager.AppsFlyerTrackIncrementalEvent("DepositTimes", 1, {3, 5, 10});
    EXPECT_THAT(Names(attribution->events), ::testing::ElementsAre("DepositTimes3", "DepositTimes5"));

    attribution->events.clear();
    manager.AppsFlyerTrackIncrementalEvent("TotalDeposit", 18, {20, 50, 100});
    manager.AppsFlyerTrackIncrementalEvent("TotalDeposit", 5, {20, 50, 100});
    EXPECT_TRUE(attribution->events.empty()) << "23 passed 20 without landing on it";
    manager.AppsFlyerTrackIncrementalEvent("TotalDeposit", 27, {20, 50, 100});
    EXPECT_THAT(Names(attribution->events), ::testing::ElementsAre("TotalDeposit50"));

    attribution->events.clear();
    manager.AppsFlyerTrackOneTimeEvent("SlotMaxBet");
    manager.AppsFlyerTrackOneTimeEvent("SlotMaxBet");
    EXPECT_THAT(Names(attribution->events), ::testing::ElementsAre("SlotMaxBet"));
    state->SetUserId(8);
    manager.AppsFlyerTrackOneTimeEvent("SlotMaxBet");
    EXPECT_EQ(attribution->events.size(), 2u) << "once per user";
    EXPECT_EQ(Names(analytics->events).back(), "SlotMaxBet") << "every attribution event is mirrored";
}

TEST_F(TrackingTest, ThePurchaseEventCarriesThePriceInDollars) {
    auto player = std::make_shared<PlayerModel>();
    auto localData = std::make_shared<LocalDataModel>(settings);
    BgTrackingController tracker(
        {.manager = std::make_shared<TrackingManager>(manager), .player = player, .localData = localData});
    EXPECT_EQ(player->appsFlayerId, "desktop-attribution-device");
    tracker.TrackPurchase(4.99);
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "af_purchase");
    EXPECT_THAT(attribution->events[0].parameters,
                ::testing::ElementsAre(::testing::Pair("af_currency", "USD"), ::testing::Pair("af_revenue", "4.99"),
                                       ::testing::Pair("af_quantity", "1")));

    player->isNewUser = true;
    tracker.OnLoginSuccess();
    tracker.OnLoginSuccess();
    EXPECT_EQ(std::ranges::count(Names(analytics->events), "NEW_USER_EVENTS"), 2) << "analytics hears every login";
    EXPECT_TRUE(localData->HasProperty("NEW_USER_EVENTS_FUNNEL_LOGIN_SUCCESS"));
}

TEST_F(TrackingTest, TheConversionValueWeighsPaymentsRetentionAndLevel) {
    auto remote = LocalDataController::Create();
    remote->SetAppVersion(300);
    manager.IOSInitTracking(12, 1);
    EXPECT_EQ(manager.CalculateConversionValue(), 0) << "no settings yet";

    remote->LoadSettings(R"({"ConversionPaying": [0, 10, 50], "ConversionLevels": [5, 10, 20],
                             "ConversionImportance": {"Paying": 0, "Retention": 1, "Levels": 2}})");
    manager.IOSParseEvent("Third_day_user");
    manager.IOSParseEvent("Reached_level_15");
    manager.IOSParseEvent("Reached_level_x");
    EXPECT_EQ(manager.Level(), 15);
    // Paying tier 2 (12 is at most 50), retention 2, level tier 2 (15 is at most 20): 2 + 2 * 4 + 2 * 16.
    EXPECT_EQ(manager.CalculateConversionValue(), 42);
    manager.IOSInitTracking(100, 30);
    EXPECT_EQ(manager.CalculateConversionValue(), 3 + 8 + 48) << "beyond every threshold is tier 3";

    remote->LoadSettings(R"({"ConversionPaying": [0, 10, 50], "ConversionLevels": [5, 10, 20],
                             "ConversionImportance": {"Paying": 0, "Retention": 1, "Levels": 3}})");
    EXPECT_EQ(manager.CalculateConversionValue(), 0) << "a value past 63 is no value";
    remote->LoadSettings(R"({"ConversionPaying": [0, 10], "ConversionLevels": [5, 10, 20],
                             "ConversionImportance": {"Paying": 0, "Retention": 1, "Levels": 2}})");
    EXPECT_EQ(manager.CalculateConversionValue(), 0) << "a short list";
}

TEST_F(TrackingTest, TrackingInfoAndTheAnalyticsCheck) {
    EXPECT_FALSE(manager.GetTrackingInfo());
    EXPECT_FALSE(TrackingManager::GetTrackingInfoWebGL("https://example.test/play"));
    const auto info = TrackingManager::GetTrackingInfoWebGL("https://example.test/play?ov_aid=77&fb_source=feed");
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["fbs"].AsString(), "feed");
    EXPECT_EQ((*info)["aid"].AsString(), "77");
    EXPECT_EQ(TrackingManager::GetTrackingInfoEditor()["fbs"].AsString(), "editor");

    analytics->dependencies = {.available = false, .status = "Missing"};
    FirebaseManager::InitializeFirebase(*analytics);
    EXPECT_FALSE(analytics->debugLogging);
    analytics->dependencies = {};
    FirebaseManager::InitializeFirebase(*analytics);
    EXPECT_TRUE(analytics->debugLogging);
}

TEST(AnalyticsControllerTest, TracksNoEventButIdentifiesTheUser) {
    auto service = std::make_shared<RecordingProductAnalytics>();
    auto player = std::make_shared<PlayerModel>();
    AnalyticsController analytics(service, player);
    analytics.Initialize();
    analytics.ReportEvent("End game", {{"Variant", "Block"}});
    EXPECT_FALSE(analytics.IsEnabled());
    EXPECT_TRUE(service->events.empty());

    player->SetUserId(41);
    EXPECT_EQ(service->resets, 0) << "no identity to reset from user 0";
    player->SetUserId(52);
    EXPECT_EQ(service->resets, 1);
    EXPECT_THAT(service->identities, ::testing::ElementsAre("41", "52"));
    EXPECT_THAT(service->superProperties, ::testing::Contains(::testing::Pair("lastDigit", "2")));
}

TEST(ExperimentsManagerTest, TheValueChoosesTheAction) {
    ExperimentsManager base;
    std::string ran;
    const auto run = [&](const ExperimentsManager& manager) {
        ran.clear();
        manager.With("x", [&] { ran += "a"; }, {[&] { ran += "b"; }, [&] { ran += "c"; }});
        return ran;
    };
    EXPECT_EQ(run(base), "a") << "an unknown experiment answers 1";
    for (const auto& [value, expected] :
         std::vector<std::pair<int, std::string>>{{2, "b"}, {3, "c"}, {4, "a"}, {0, "a"}, {-1, "a"}}) {
        base.OverrideValue("x", value);
        EXPECT_EQ(run(base), expected) << "value " << value;
    }
    EXPECT_EQ(run(BgExperimentsManager()), "a");

    bool ranIf = false;
    ExperimentsManager().RunIf("x", 1, [&] { ranIf = true; });
    EXPECT_TRUE(ranIf);
    ranIf = false;
    BgExperimentsManager().RunIf("x", 1, [&] { ranIf = true; });
    EXPECT_FALSE(ranIf) << "the app's manager answers 0";

    base.LoadExperiments(engine::Json::Parse(R"([{"id":"y","vVe":2},{"id":"y","vVe":5}])"));
    EXPECT_EQ(base.GetValue("y"), 5);
}

} // namespace
} // namespace zuviva
