/*
 * Settles the id that identifies this device, trying the stored one, then the advertising id, then
 * a random one. `Init` looks up the advertising id in any case, because it is returned as well as
 * being the fallback. A device id is written only when none was stored, so later starts keep it
 * even if the advertising id changes.
 */
#include "core/device/DeviceController.h"

#include "common/text/StringExtensions.h"
#include "core/log/AppLog.h"
#include "core/log/LoggerController.h"
#include "core/storage/LocalDataModel.h"
#include "core/storage/Property.h"

#include <random>

#include <fmt/format.h>

namespace zuviva {

DeviceController::DeviceController(LocalDataModel localData, AdvertisingIdSource advertisingId)
    : _localData(localData), _advertisingId(std::move(advertisingId)) {}

engine::Task<DeviceIds> DeviceController::Init() {
    AppLog::Report("DeviceController Init Start");
    DeviceIds ids;
    ids.advertiserId = TryLoadAdvertiserID();
    AppLog::Report("AdvertiserID: " + ids.advertiserId);
    ids.deviceId = LoadDeviceId();
    // Empty also covers a stored id of nothing but white space, which `LoadDeviceId` turns into an
    // empty string.
    if (ids.deviceId.empty()) {
        ids.deviceId = ids.advertiserId.empty() ? GenerateRandomId() : ids.advertiserId;
        SaveDeviceId(ids.deviceId);
    }
    AppLog::Report("Device Id: " + ids.deviceId);
    co_return ids;
}

// A stored advertising id wins over the platform's. One fetched from the platform is returned but
// not stored here.
std::string DeviceController::TryLoadAdvertiserID() const {
    const std::string stored = _localData.LoadString(Property::AdvertiserID);
    if (!stored.empty()) {
        AppLog::Report("Loaded AdvertiserID from local data");
        return stored;
    }
    AppLog::Report("Loading AdvertiserID from device settings");
    const std::optional<std::string> found = _advertisingId ? _advertisingId() : std::nullopt;
    // An id of only zeros and hyphens counts as none; otherwise all devices reporting it would end
    // up with the same device id.
    if (!found || found->empty() || found->find_first_not_of("0-") == std::string::npos)
        return {};
    return *found;
}

std::string DeviceController::LoadDeviceId() const {
    std::string stored = _localData.LoadString(Property::DeviceID);
    if (StringExtensions::IsEmptyOrWhiteSpace(stored)) {
        BgLoggerController::Print("Could not get Device ID from local storage");
        return {};
    }
    BgLoggerController::Print("Got Device ID from local storage");
    return stored;
}

void DeviceController::SaveDeviceId(const std::string& value) {
    _localData.SaveString(Property::DeviceID, value);
    _localData.Flush();
}

void DeviceController::DeleteDeviceId() {
    _localData.DeleteKey(Property::DeviceID);
    _localData.Flush();
}

std::string DeviceController::GenerateRandomId() {
    AppLog::Report("Generating new device id");
    // Each thread seeds its own generator once, so calls on different threads share no state.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = random();
    const std::uint64_t low = random();
    // A version 4 id: random apart from its version and variant bits.
    const std::uint64_t a = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t b = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // The groups are the upper 32, next 16 and low 16 bits of `a`, then the top 16 and low 48 bits
    // of `b`. If both draws were zero, the masks alone would give
    // 00000000-0000-4000-8000-000000000000.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", a >> 32, (a >> 16) & 0xFFFF, a & 0xFFFF, b >> 48,
                       b & 0xFFFFFFFFFFFFull);
}

} // namespace zuviva
