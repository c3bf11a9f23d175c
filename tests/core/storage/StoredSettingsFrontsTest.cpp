/*
 * Covers the layers that sit on the stored settings, the remote settings table and the background
 * timer. The stored values are checked twice over: through the typed methods, and as the raw keys
 * and text in the store beneath. The remote table is loaded from JSON whose entries may depend on
 * platform and app version. The timer is driven by pause and resume calls.
 */
#include "core/storage/BackgroundController.h"
#include "core/storage/LocalDataController.h"
#include "core/storage/LocalDataModel.h"
#include "core/storage/Property.h"
#include "core/storage/StateController.h"

#include "engine/json/Json.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(LocalDataModel, PrefixesNamesAndReadsFlagsAndObjectsTolerantly) {
    engine::StoredSettings store;
    LocalDataModel local(store);
    local.SaveString(Property::ClientLang, "tr");
    EXPECT_EQ(store.GetString("orvantabg_clientLanguage"), "tr");

    // Written straight to the store to show that a number other than 0 and 1 still reads as true.
    // The key needs the prefix here, because only LocalDataModel adds it.
    store.SetInt("orvantabg_flag", 2);
    EXPECT_TRUE(local.LoadBool("flag", false));
    local.SaveBool("flag", false);
    // The default is the opposite of the saved value, so a pass proves that the stored false was
    // read.
    EXPECT_FALSE(local.LoadBool("flag", true));
    EXPECT_TRUE(local.LoadBool("missing", true));
    EXPECT_EQ(local.LoadInt("missing", 7), 7);

    const engine::Json fallback = engine::Json::Object({{"a", 1}});
    // Empty text and broken JSON both give the fallback instead of an exception, so a damaged
    // setting does not stop the caller.
    store.SetString("orvantabg_object", "");
    EXPECT_EQ(local.LoadObject("object", fallback), fallback);
    store.SetString("orvantabg_object", "{not json");
    EXPECT_EQ(local.LoadObject("object", fallback), fallback);
    local.SaveObject("object", engine::Json::Object({{"b", 2}}));
    EXPECT_EQ(local.LoadObject("object", fallback)["b"].AsInt(), 2);
}

TEST(StateController, KeepsCountersNotificationIdsAndPurchaseIdsOnDisk) {
    engine::TemporaryFolder root;
    auto folder = std::make_shared<engine::DataFolder>();
    folder->SetPath(root.Path() / "data");
    // The folder is installed before a store is created, so that both stores in this test work on
    // the same temporary files.
    engine::Services::Install(folder);
    {
        // This store lives in an inner scope and is gone before the second one opens, so what the
        // second reads must have come from disk.
        engine::StoredSettings store;
        StateController state(store);
        EXPECT_FLOAT_EQ(state.GetMusicSetting(), 0.0f);
        EXPECT_FLOAT_EQ(state.GetSFXSetting(), 0.6f);
        state.SaveMusic(0.755f);
        // Volumes are kept as whole percentages, so 0.755 becomes 75 and the finer part is lost.
        EXPECT_EQ(store.GetInt("Music"), 75);
        state.AddSystemNotificationsId(7, 101);
        state.AddSystemNotificationsId(7, 102);
        EXPECT_EQ(store.GetString("_SystemNotifications_7"), "101,102");
        EXPECT_THAT(state.GetSystemNotificationsIds(7), testing::ElementsAre(101, 102));
        // One id that is not a number makes the whole list throw, the readable 1 included.
        store.SetString("_SystemNotifications_8", "1,x");
        EXPECT_THROW(state.GetSystemNotificationsIds(8), std::invalid_argument);
        // The answer is the state before the call: false the first time, when the latch is set,
        // and true from then on.
        EXPECT_FALSE(state.CheckAndSet("latch"));
        EXPECT_TRUE(state.CheckAndSet("latch"));
        // With true as the last argument the value is added to the one held, so 3 and 3 give 6.
        state.StoreUserIntValue("k", 3, true);
        state.StoreUserIntValue("k", 3, true);
        EXPECT_EQ(state.ExtractUserIntValue("k"), 6);

        state.StorePurchaseDataByTransId("t1", "internal-9");
        EXPECT_FALSE(store.HasChanges()) << "a purchase id is flushed at once";
        state.GenerateDeviceId();
        EXPECT_THAT(state.GetDeviceId(), testing::MatchesRegex("generated-[A-Za-z0-9]{26}"));
    }
    engine::StoredSettings again;
    EXPECT_EQ(StateController(again).GetPurchaseDataByTransId("t1"), "internal-9");
    // The installed folder points into the temporary directory, which goes away with this test, so
    // it must not stay behind for later ones.
    engine::Services::Clear();
}

TEST(LocalDataController, PicksTheFirstConditionThatHoldsAndFallsBackToTheDefault) {
    LocalDataController settings;
    // Settings can be read only once the app version is known, even when a default is given.
    EXPECT_THROW((void)settings.GetSetting("x", "d"), std::logic_error);
    settings.SetAppVersion(250);
    EXPECT_EQ(settings.GetSetting("files_cache_version", "v2"), "v2");
    EXPECT_TRUE(settings.GetSettingAsBool("UseCacheForRemoteAssets", true));

    int loaded = 0;
    settings.SetOnRemoteSettingsLoaded([&] { ++loaded; });
    // A conditional entry is a list of pairs, tried in order. At version 250 "and|200" holds and
    // "and|300" does not, "default" holds, and a word such as "abc" that names no platform holds
    // as well.
    settings.LoadSettings(R"({"pick":[["ios|300","A"],["default","B"]],"versioned":[["and|200","new"]],
                             "old":[["and|300","new"]],"word":[["abc","yes"]],"plain":5,"list":[1,"x",3],
                             "dict":{"a":2,"b":"q"}})");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(settings.GetSetting("pick", "d"), "B") << "this build is the phone platform that is not iOS";
    EXPECT_EQ(settings.GetSetting("versioned", "d"), "new");
    EXPECT_EQ(settings.GetSetting("old", "d"), "d");
    EXPECT_EQ(settings.GetSetting("word", "d"), "yes");
    EXPECT_EQ(settings.GetSettingAsInt("plain", 0), 5);
    // Entries that are not numbers read as 0 and keep their place, so [1,"x",3] gives 1, 0, 3.
    EXPECT_THAT(settings.GetSettingIntList("list", {}), testing::ElementsAre(1, 0, 3));
    EXPECT_EQ(settings.GetSettingIntDictionary("dict", {}), (std::map<std::string, int>{{"a", 2}, {"b", 0}}));
    EXPECT_THROW(settings.LoadSettings("[1]"), engine::JsonError);
    EXPECT_EQ(settings.GetSetting("plain", ""), "5") << "a failed load keeps the table";

    settings.ReadCountriesData(R"({"GR":"Greece"})");
    EXPECT_EQ(settings.GetCountryNameByCode("GR"), "Greece");
    EXPECT_EQ(settings.GetCountryNameByCode("XX"), "N/A");
}

TEST(BackgroundController, RaisesTheTimeOutOnlyAfterALongAbsence) {
    auto background = BackgroundController::Create<BgBackgroundController>();
    int timeouts = 0;
    auto listening = std::make_shared<int>(0);
    background->OnSessionTimeout.Subscribe(listening, [&] { ++timeouts; });
    background->OnApplicationPause(true);
    background->OnApplicationPause(false);
    EXPECT_EQ(timeouts, 0);
    // The first absence was too short for the default limit. With a limit of 0 even an immediate
    // return counts as a long absence.
    background->SetSessionTimeoutSec(0);
    background->OnApplicationPause(true);
    background->OnApplicationPause(false);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(background->isInBackground);
    EXPECT_EQ(BackgroundController::Instance(), background);
}

} // namespace
} // namespace zuviva
