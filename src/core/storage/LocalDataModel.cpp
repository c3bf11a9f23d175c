#include "core/storage/LocalDataModel.h"

#include "core/log/LoggerController.h"
#include "engine/json/Json.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {

LocalDataModel::LocalDataModel() : _store(&engine::Services::Get<engine::StoredSettings>()) {}

std::string LocalDataModel::GetKey(std::string_view property) const {
    return std::string(HOST_ID) + userId + std::string(property);
}

bool LocalDataModel::HasProperty(std::string_view property) const {
    return HasKey(GetKey(property));
}

bool LocalDataModel::HasKey(std::string_view key) const {
    return _store->HasKey(key);
}

void LocalDataModel::DeleteKey(std::string_view property) {
    _store->DeleteKey(GetKey(property));
}

std::string LocalDataModel::LoadString(std::string_view property, std::string_view defaultValue) const {
    const std::string key = GetKey(property);
    return HasKey(key) ? _store->GetString(key) : std::string(defaultValue);
}

void LocalDataModel::SaveString(std::string_view property, std::string_view value) {
    _store->SetString(GetKey(property), value);
}

int LocalDataModel::LoadInt(std::string_view property, int defaultValue) const {
    const std::string key = GetKey(property);
    return HasKey(key) ? _store->GetInt(key) : defaultValue;
}

void LocalDataModel::SaveInt(std::string_view property, int value) {
    _store->SetInt(GetKey(property), value);
}

float LocalDataModel::LoadFloat(std::string_view property, float defaultValue) const {
    const std::string key = GetKey(property);
    return HasKey(key) ? _store->GetFloat(key) : defaultValue;
}

void LocalDataModel::SaveFloat(std::string_view property, float value) {
    _store->SetFloat(GetKey(property), value);
}

bool LocalDataModel::LoadBool(std::string_view property, bool defaultValue) const {
    const std::string key = GetKey(property);
    return HasKey(key) ? _store->GetInt(key) != 0 : defaultValue;
}

void LocalDataModel::SaveBool(std::string_view property, bool value) {
    SaveInt(property, value ? 1 : 0);
}

engine::Json LocalDataModel::LoadObject(std::string_view property, const engine::Json& defaultValue) const {
    const std::string text = LoadString(property);
    if (text.empty())
        return defaultValue;
    try {
        return engine::Json::Parse(text);
    } catch (const engine::JsonError& failure) {
        BgLoggerController::PrintError("Failed to load object of type:Json for property:" + std::string(property) +
                                       " reason:" + failure.what());
        return defaultValue;
    }
}

void LocalDataModel::SaveObject(std::string_view property, const engine::Json& value) {
    SaveString(property, value.Dump());
}

void LocalDataModel::Flush() {
    _store->Save();
}

} // namespace zuviva
