#pragma once

#include "engine/async/Event.h"
#include "engine/json/Json.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// The remote client settings: a table from key to a value that may depend on the platform and the app version, with
/// every lookup falling back to the caller's default. It also keeps a table of country names and reads and writes
/// JSON files in the data folder. `Instance` is the first one created while it lives.
class LocalDataController {
public:
    static constexpr std::string_view SETTINGS_FILE = "client_config.json";

    static std::shared_ptr<LocalDataController> Instance() { return _instance.lock(); }
    /// Makes a controller, which becomes the instance when there is none.
    static std::shared_ptr<LocalDataController> Create();

    /// Replaces the table with the members of a settings object, then calls the loaded callback. Throws
    /// engine::JsonError when the text is not a JSON object; the table then stays as it was.
    void LoadSettings(std::string_view json);
    bool IsSettingsLoaded() const { return _isSettingsLoaded; }

    // Each of these throws std::logic_error before the app version is set.
    std::string GetSetting(std::string_view key, std::string_view defaultValue) const;
    /// Throws std::invalid_argument for a stored value that is not a number or a flag.
    int GetSettingAsInt(std::string_view key, int defaultValue) const;
    bool GetSettingAsBool(std::string_view key, bool defaultValue) const;
    /// Elements that do not convert read as zero.
    std::vector<int> GetSettingIntList(std::string_view key, std::vector<int> defaultValue) const;
    std::vector<float> GetSettingFloatList(std::string_view key, std::vector<float> defaultValue) const;
    std::map<std::string, int> GetSettingIntDictionary(std::string_view key,
                                                       std::map<std::string, int> defaultValue) const;

    void SetAppVersion(int versionCode) { _appVersion = versionCode; }
    /// Replaces the callback, and calls it at once when the settings are loaded already.
    void SetOnRemoteSettingsLoaded(std::function<void()> callback);
    const std::function<void()>& OnRemoteSettingsLoaded() const { return _onRemoteSettingsLoaded; }
    /// Calls `handler` after every load for as long as `owner` lives, and at once when the settings are loaded
    /// already: for the several listeners that the one callback cannot hold.
    engine::SubscriptionId SubscribeRemoteSettingsLoaded(engine::Object& owner, std::function<void()> handler);
    bool Show_message_debug() const { return true; }

    /// Fills the country table from a JSON object of code to name. Throws engine::JsonError.
    void ReadCountriesData(std::string_view json);
    /// "N/A" for a code the table lacks.
    std::string GetCountryNameByCode(std::string_view code) const;
    /// The content name of a country's flag picture.
    static std::string GetCountryFlagByCode(std::string_view code) { return "flags/" + std::string(code); }

    /// Writes to the data folder, making the folders on the way. Throws engine::FileError.
    static void SaveJSONFile(const engine::Json& node, std::string_view path);
    /// None when the file does not exist. Throws engine::FileError or engine::JsonError.
    static std::optional<engine::Json> LoadJSONFile(std::string_view path);

private:
    void RequireVersion() const;
    bool ConditionHolds(std::string_view condition) const;

    static inline std::weak_ptr<LocalDataController> _instance;

    std::map<std::string, std::string, std::less<>> _countries;
    std::map<std::string, engine::Json, std::less<>> _settings;
    int _appVersion = -1;
    std::function<void()> _onRemoteSettingsLoaded;
    engine::Event<> _remoteSettingsLoaded;
    bool _isSettingsLoaded = false;
};

} // namespace zuviva
