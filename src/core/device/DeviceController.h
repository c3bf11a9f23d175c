#pragma once

#include "core/storage/LocalDataModel.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace zuviva {

/// The two ids by which the game server knows this device.
struct DeviceIds {
    /// Empty when the platform has none.
    std::string advertiserId;
    std::string deviceId;
};

/// Finds the device id that every login sends, or makes one and stores it at once, so that a guest account survives
/// a kill straight after its first start.
class DeviceController final : public engine::Object {
public:
    /// Asks the platform for its advertising id; none when it has none or tracking is off.
    using AdvertisingIdSource = std::function<std::optional<std::string>()>;

    DeviceController(LocalDataModel localData, AdvertisingIdSource advertisingId = {});

    /// The stored id, else the advertising id, else a new random one, which is stored and flushed.
    engine::Task<DeviceIds> Init();
    /// A new random id in the standard 36-character form.
    static std::string GenerateRandomId();
    /// The next start makes a new id.
    void DeleteDeviceId();
    /// Stores and flushes an id for the next start to log in with.
    void SaveDeviceId(const std::string& value);

private:
    std::string TryLoadAdvertiserID() const;
    std::string LoadDeviceId() const;

    LocalDataModel _localData;
    AdvertisingIdSource _advertisingId;
};

} // namespace zuviva
