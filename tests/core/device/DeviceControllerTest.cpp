/*
 * Checks which device id and advertiser id the controller settles on and what it leaves in the
 * stored settings. The fixture installs a data folder inside a temporary directory before it makes
 * the settings store. Each Start then builds a new controller over the current store, so a test
 * plays several launches in a row by calling it again.
 */
#include "core/device/DeviceController.h"

#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class DeviceControllerTest : public testing::Test {
protected:
    void SetUp() override {
        auto folder = std::make_shared<engine::DataFolder>();
        folder->SetPath(_root.Path() / "data");
        engine::Services::Install(folder);
        _store = std::make_unique<engine::StoredSettings>();
    }
    void TearDown() override { engine::Services::Clear(); }

    DeviceIds Start(DeviceController::AdvertisingIdSource advertisingId = {}) {
        auto controller = engine::Object::Create<DeviceController>(LocalDataModel(*_store), std::move(advertisingId));
        return controller->Init().Get();
    }

    engine::TemporaryFolder _root;
    std::unique_ptr<engine::StoredSettings> _store;
};

TEST_F(DeviceControllerTest, ANewIdReachesTheDiskAtOnceAndIsSentAgainAfterAKill) {
    const DeviceIds first = Start();
    EXPECT_EQ(first.advertiserId, "");
    EXPECT_THAT(first.deviceId,
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_FALSE(_store->HasChanges()) << "flushed without waiting for the frame's end";

    // A kill: the store in memory is gone, and a new one reads the disk.
    _store = std::make_unique<engine::StoredSettings>();
    EXPECT_EQ(_store->GetString("orvantabg_DeviceId"), first.deviceId);
    EXPECT_EQ(Start([] { return std::optional<std::string>("ad-id-now"); }).deviceId, first.deviceId)
        << "a stored id wins over an advertising id that came later";
}

TEST_F(DeviceControllerTest, PrefersAUsableAdvertisingIdAndTheStoredOne) {
    EXPECT_EQ(Start([] { return std::optional<std::string>("00000000-0000-0000-0000-000000000000"); }).advertiserId,
              "");
    auto controller = engine::Object::Create<DeviceController>(LocalDataModel(*_store));
    // The Start above left a device id in the store, and a stored id would win over ad-1 below, so
    // it has to go first.
    controller->DeleteDeviceId();
    EXPECT_FALSE(_store->HasKey("orvantabg_DeviceId"));
    // Deleting is flushed at once too, just as a new id is, so a kill right after it cannot bring
    // the old id back.
    EXPECT_FALSE(_store->HasChanges());

    const DeviceIds ids = Start([] { return std::optional<std::string>("ad-1"); });
    EXPECT_EQ(ids.deviceId, "ad-1");
    EXPECT_EQ(ids.advertiserId, "ad-1");

    // The advertiser id has its own key, and a value stored there is preferred to the ad-2 that
    // the source offers.
    _store->SetString("orvantabg_AdId", "stored-ad");
    EXPECT_EQ(Start([] { return std::optional<std::string>("ad-2"); }).advertiserId, "stored-ad");
}

} // namespace
} // namespace zuviva
