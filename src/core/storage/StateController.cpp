#include "core/storage/StateController.h"

#include "common/text/StringExtensions.h"
#include "core/log/AppLog.h"
#include "core/log/LoggerController.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {

StateController::StateController() : _store(&engine::Services::Get<engine::StoredSettings>()) {}

std::shared_ptr<StateController> StateController::Create() {
    auto controller = std::make_shared<StateController>();
    if (!_instance.lock())
        _instance = controller;
    return controller;
}

float StateController::GetMusicSetting() const {
    return static_cast<float>(_store->GetInt(UserKey("Music"), 0)) / 100.0f;
}

float StateController::GetSFXSetting() const {
    return static_cast<float>(_store->GetInt(UserKey("SFX"), 60)) / 100.0f;
}

void StateController::SaveMusic(float music) {
    const int value = static_cast<int>(music * 100);
    AppLog::Report("SaveMusic: " + std::to_string(value));
    _store->SetInt(UserKey("Music"), value);
}

void StateController::SaveSFX(float sfx) {
    const int value = static_cast<int>(sfx * 100);
    AppLog::Report("SaveSFX: " + std::to_string(value));
    _store->SetInt(UserKey("SFX"), value);
}

void StateController::SaveSettings(int music, int sfx, int notifications) {
    _store->SetInt(UserKey("Music"), music);
    _store->SetInt(UserKey("SFX"), sfx);
    _store->SetInt(UserKey("Notifications"), notifications);
}

void StateController::SaveNotifications(int notifications) {
    _store->SetInt(UserKey("Notifications"), notifications);
}

bool StateController::GetNotificationSetting() const {
    return _store->GetInt(UserKey("Notifications"), 1) == 1;
}

bool StateController::GetFakeMultiSetting() const {
    return _store->GetInt("FakeMulti", 1) == 1;
}

void StateController::SaveFakeMulti(bool realMulti) {
    _store->SetInt("FakeMulti", realMulti ? 1 : 0);
}

int StateController::GetHintClickedCount(std::string_view id) const {
    return _store->GetInt(UserKey("HintClicked" + std::string(id)), 0);
}

void StateController::IncHintClickedCount(std::string_view id) {
    _store->SetInt(UserKey("HintClicked" + std::string(id)), GetHintClickedCount(id) + 1);
}

int StateController::GetHintCancelledClickedCount(std::string_view id) const {
    return _store->GetInt(UserKey("HintCancelledClicked" + std::string(id)), 0);
}

void StateController::IncHintCancelledClickedCount(std::string_view id) {
    _store->SetInt(UserKey("HintCancelledClicked" + std::string(id)), GetHintCancelledClickedCount(id) + 1);
}

void StateController::StorePurchaseDataByExtId(std::string_view externalId, std::string_view internalId) {
    _store->SetString(UserKey("PurchaseDataExtId" + std::string(externalId)), internalId);
    _store->Save();
}

std::string StateController::GetPurchaseDataByExtId(std::string_view externalId) const {
    return _store->GetString(UserKey("PurchaseDataExtId" + std::string(externalId)));
}

void StateController::DeletePurchaseDataByExtId(std::string_view externalId) {
    _store->DeleteKey(UserKey("PurchaseDataExtId" + std::string(externalId)));
    _store->Save();
}

void StateController::StorePurchaseDataByTransId(std::string_view transactionId, std::string_view internalId) {
    _store->SetString(UserKey("PurchaseDataTransId" + std::string(transactionId)), internalId);
    _store->Save();
}

std::string StateController::GetPurchaseDataByTransId(std::string_view transactionId) const {
    return _store->GetString(UserKey("PurchaseDataTransId" + std::string(transactionId)));
}

void StateController::DeletePurchaseDataByTransId(std::string_view transactionId) {
    _store->DeleteKey(UserKey("PurchaseDataTransId" + std::string(transactionId)));
    _store->Save();
}

void StateController::AddSystemNotificationsId(int id, int systemNotificationId) {
    auto ids = GetSystemNotificationsIds(id);
    ids.push_back(systemNotificationId);
    std::string text;
    for (int each : ids)
        text += (text.empty() ? "" : ",") + std::to_string(each);
    _store->SetString(UserKey("_SystemNotifications_" + std::to_string(id)), text);
}

std::vector<int> StateController::GetSystemNotificationsIds(int id) const {
    const std::string text = _store->GetString(UserKey("_SystemNotifications_" + std::to_string(id)));
    std::vector<int> ids;
    if (text.empty())
        return ids;
    for (const auto& piece : StringExtensions::Split(text, ","))
        ids.push_back(StringExtensions::ToInt(piece));
    return ids;
}

void StateController::DeleteSystemNotificationsIds(int id) {
    _store->DeleteKey(UserKey("_SystemNotifications_" + std::to_string(id)));
}

void StateController::SetAppleUserValue(std::string_view key, std::string_view value) {
    _store->SetString(key, value);
}

std::string StateController::GetAppleUserValue(std::string_view key) const {
    return _store->GetString(key);
}

void StateController::DeleteAppleUserKey(std::string_view key) {
    _store->DeleteKey(key);
}

void StateController::SetQAEnvironment(int index) {
    _store->SetInt("QA_Env_index", index);
    OnQAEnvChanged.Raise(index);
}

int StateController::GetQAEnvironment() const {
    return _store->GetInt("QA_Env_index", 1);
}

void StateController::SaveQAServerSetting(int index) {
    BgLoggerController::Print("Selected QA Server: " + std::to_string(index));
    _store->SetInt("QA_Server", index);
}

int StateController::LoadQAServerSetting() const {
    return _store->GetInt("QA_Server", 1);
}

void StateController::StoreUserIntValue(std::string_view key, int value, bool incremental) {
    if (incremental)
        value += ExtractUserIntValue(key);
    _store->SetInt(UserKey(key), value);
}

int StateController::ExtractUserIntValue(std::string_view key) const {
    return _store->GetInt(UserKey(key), 0);
}

bool StateController::CheckAndSet(std::string_view key) {
    const bool wasSet = _store->GetInt(UserKey(key), 0) == 1;
    if (!wasSet)
        _store->SetInt(UserKey(key), 1);
    return wasSet;
}

void StateController::DeleteData() {
    _store->DeleteAll();
}

void StateController::CalcDeviceIdAsync(std::function<void()> deviceIdReady,
                                        std::function<std::string()> advertisingId) {
    _deviceId = _store->GetString("device_id");
    if (!_deviceId.empty()) {
        AppLog::Report("Device id found in player prefs: " + _deviceId);
    } else if (!advertisingId) {
        GenerateDeviceId();
    } else {
        const std::string found = advertisingId();
        if (!found.empty() && found != "00000000-0000-0000-0000-000000000000") {
            AppLog::Report("Found advertising id to use as device id: " + found);
            _deviceId = found;
            _store->SetString("device_id", _deviceId);
        } else {
            GenerateDeviceId();
        }
    }
    if (deviceIdReady)
        deviceIdReady();
}

void StateController::GenerateDeviceId() {
    _deviceId = std::string(GENERATED_PREFIX) + StringExtensions::Random(26);
    AppLog::Report("Generated device id: " + _deviceId);
    _store->SetString("device_id", _deviceId);
}

} // namespace zuviva
