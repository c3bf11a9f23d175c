#include "core/storage/LocalDataController.h"

#include "common/text/StringExtensions.h"
#include "core/config/BgConsts.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <stdexcept>

namespace zuviva {
namespace {

template <typename T>
T ConvertOrZero(const engine::Json& value) {
    try {
        const std::string text = value.AsString();
        if constexpr (std::is_same_v<T, int>)
            return StringExtensions::ToInt(text);
        else
            return StringExtensions::ToFloat(text);
    } catch (const std::exception&) {
        return T{};
    }
}

} // namespace

std::shared_ptr<LocalDataController> LocalDataController::Create() {
    auto controller = std::make_shared<LocalDataController>();
    if (!_instance.lock())
        _instance = controller;
    return controller;
}

void LocalDataController::LoadSettings(std::string_view json) {
    const engine::Json document = engine::Json::Parse(json);
    if (!document.IsObject())
        throw engine::JsonError("The client settings are not a JSON object");
    _settings.clear();
    for (const auto& [key, value] : document.Members())
        _settings.insert_or_assign(key, value);
    _isSettingsLoaded = true;
    if (_onRemoteSettingsLoaded)
        _onRemoteSettingsLoaded();
    _remoteSettingsLoaded.Raise();
}

void LocalDataController::RequireVersion() const {
    if (_appVersion == -1)
        throw std::logic_error("app version not set");
}

bool LocalDataController::ConditionHolds(std::string_view condition) const {
    for (const auto& item : StringExtensions::Split(condition, "|")) {
        if (item == "ios" || item == "web") {
            if (!(item == "ios" ? BgConsts::IsIos() : BgConsts::IsWeb()))
                return false;
        } else if (item == "and") {
            if (!BgConsts::IsAndroid())
                return false;
        } else {
            try {
                if (_appVersion < StringExtensions::ToInt(item))
                    return false;
            } catch (const std::exception&) {
                // "default" and any other word hold.
            }
        }
    }
    return true;
}

std::string LocalDataController::GetSetting(std::string_view key, std::string_view defaultValue) const {
    RequireVersion();
    const auto found = _settings.find(key);
    if (found == _settings.end())
        return std::string(defaultValue);
    if (!found->second.IsArray())
        return found->second.AsString();
    for (const auto& pair : found->second.Items())
        if (ConditionHolds(pair[std::size_t{0}].AsString()))
            return pair[std::size_t{1}].AsString();
    return std::string(defaultValue);
}

int LocalDataController::GetSettingAsInt(std::string_view key, int defaultValue) const {
    return StringExtensions::ToInt(GetSetting(key, std::to_string(defaultValue)));
}

bool LocalDataController::GetSettingAsBool(std::string_view key, bool defaultValue) const {
    return StringExtensions::ToBool(GetSetting(key, defaultValue ? "True" : "False"));
}

std::vector<int> LocalDataController::GetSettingIntList(std::string_view key, std::vector<int> defaultValue) const {
    RequireVersion();
    const auto found = _settings.find(key);
    if (found == _settings.end() || !found->second.IsArray())
        return defaultValue;
    std::vector<int> list;
    for (const auto& item : found->second.Items())
        list.push_back(ConvertOrZero<int>(item));
    return list;
}

std::vector<float> LocalDataController::GetSettingFloatList(std::string_view key,
                                                            std::vector<float> defaultValue) const {
    RequireVersion();
    const auto found = _settings.find(key);
    if (found == _settings.end() || !found->second.IsArray())
        return defaultValue;
    std::vector<float> list;
    for (const auto& item : found->second.Items())
        list.push_back(ConvertOrZero<float>(item));
    return list;
}

std::map<std::string, int> LocalDataController::GetSettingIntDictionary(std::string_view key,
                                                                        std::map<std::string, int> defaultValue) const {
    RequireVersion();
    const auto found = _settings.find(key);
    if (found == _settings.end() || !found->second.IsObject())
        return defaultValue;
    std::map<std::string, int> dictionary;
    for (const auto& [name, value] : found->second.Members())
        dictionary[name] = ConvertOrZero<int>(value);
    return dictionary;
}

void LocalDataController::SetOnRemoteSettingsLoaded(std::function<void()> callback) {
    _onRemoteSettingsLoaded = std::move(callback);
    if (_isSettingsLoaded && _onRemoteSettingsLoaded)
        _onRemoteSettingsLoaded();
}

engine::SubscriptionId LocalDataController::SubscribeRemoteSettingsLoaded(engine::Object& owner,
                                                                          std::function<void()> handler) {
    if (_isSettingsLoaded)
        engine::CallLogged("A settings listener", handler);
    return _remoteSettingsLoaded.Subscribe(owner, std::move(handler));
}

void LocalDataController::ReadCountriesData(std::string_view json) {
    const engine::Json document = engine::Json::Parse(json);
    for (const auto& [code, name] : document.Members())
        _countries.insert_or_assign(code, name.AsString());
}

std::string LocalDataController::GetCountryNameByCode(std::string_view code) const {
    const auto found = _countries.find(code);
    return found == _countries.end() ? "N/A" : found->second;
}

void LocalDataController::SaveJSONFile(const engine::Json& node, std::string_view path) {
    engine::WriteFileAtomically(engine::Services::Get<engine::DataFolder>().Path() / path, node.Dump());
}

std::optional<engine::Json> LocalDataController::LoadJSONFile(std::string_view path) {
    const auto text = engine::ReadFile(engine::Services::Get<engine::DataFolder>().Path() / path);
    if (!text)
        return std::nullopt;
    return engine::Json::Parse(*text);
}

} // namespace zuviva
