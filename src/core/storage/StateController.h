#pragma once

#include "engine/async/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class StoredSettings;
}

namespace zuviva {

/// The common layer's user settings in the stored settings: volumes, notifications, hint counters, purchase recovery
/// ids, scheduled notification ids, sign-in details, QA choices, per-user counters and a device id of its own.
/// `Instance` is the first one created while it lives.
class StateController {
public:
    static constexpr std::string_view GENERATED_PREFIX = "generated-";

    /// The engine's stored settings unless a test gives its own.
    StateController();
    explicit StateController(engine::StoredSettings& store) : _store(&store) {}

    static std::shared_ptr<StateController> Instance() { return _instance.lock(); }
    /// Makes a controller, which becomes the instance when there is none.
    static std::shared_ptr<StateController> Create();

    void SetUserId(int userId) { _userPrefix = std::to_string(userId) + "_"; }

    float GetMusicSetting() const;
    float GetSFXSetting() const;
    void SaveMusic(float music);
    void SaveSFX(float sfx);
    void SaveSettings(int music, int sfx, int notifications);
    void SaveNotifications(int notifications);
    bool GetNotificationSetting() const;
    bool GetFakeMultiSetting() const;
    void SaveFakeMulti(bool realMulti);

    int GetHintClickedCount(std::string_view id) const;
    void IncHintClickedCount(std::string_view id);
    int GetHintCancelledClickedCount(std::string_view id) const;
    void IncHintCancelledClickedCount(std::string_view id);

    // A purchase id lost to a kill would leave a paid purchase unfinished, so these reach the disk at once.
    void StorePurchaseDataByExtId(std::string_view externalId, std::string_view internalId);
    std::string GetPurchaseDataByExtId(std::string_view externalId) const;
    void DeletePurchaseDataByExtId(std::string_view externalId);
    void StorePurchaseDataByTransId(std::string_view transactionId, std::string_view internalId);
    std::string GetPurchaseDataByTransId(std::string_view transactionId) const;
    void DeletePurchaseDataByTransId(std::string_view transactionId);

    /// Throws std::invalid_argument when the stored list holds a piece that is not a number.
    void AddSystemNotificationsId(int id, int systemNotificationId);
    std::vector<int> GetSystemNotificationsIds(int id) const;
    void DeleteSystemNotificationsIds(int id);

    void SetAppleUserValue(std::string_view key, std::string_view value);
    std::string GetAppleUserValue(std::string_view key) const;
    void DeleteAppleUserKey(std::string_view key);

    void SetQAEnvironment(int index);
    int GetQAEnvironment() const;
    void SaveQAServerSetting(int index);
    int LoadQAServerSetting() const;

    void StoreUserIntValue(std::string_view key, int value, bool incremental);
    int ExtractUserIntValue(std::string_view key) const;
    /// A once-only latch: false the first time, true ever after.
    bool CheckAndSet(std::string_view key);
    void DeleteData();

    /// Finds the stored id or makes one; the advertising id is used when the platform has one.
    void CalcDeviceIdAsync(std::function<void()> deviceIdReady, std::function<std::string()> advertisingId = {});
    void GenerateDeviceId();
    const std::string& GetDeviceId() const { return _deviceId; }
    static int GetPlatformCode() { return 2; }

    engine::Event<int> OnQAEnvChanged;

private:
    std::string UserKey(std::string_view name) const { return _userPrefix + std::string(name); }

    static inline std::weak_ptr<StateController> _instance;

    engine::StoredSettings* _store;
    std::string _deviceId;
    std::string _userPrefix;
};

} // namespace zuviva
