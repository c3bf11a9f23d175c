#pragma once

#include "core/config/ConfigData.h"
#include "core/config/InitParams.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class HttpClient;
class StoredSettings;
} // namespace engine

namespace zuviva {

/// What a key of the configuration reads: a level or a text.
using ConfigValue = std::variant<int, std::string>;

/// A value that a feature reads from the configuration, which the configuration reads with the same checks as its
/// own: the element `name`, with the attribute its kind names.
struct ConfigKey {
    enum class Kind {
        /// `level`: an integer, which must be a number; a level below 1 keeps the default.
        Level,
        /// `value`: taken as it stands, an empty text too.
        Text,
    };
    std::string name;
    Kind kind = Kind::Level;
    /// What the feature gets when the document does not set the key: an `int` for a level, a text for a text.
    ConfigValue defaultValue;
};

/// What the remote configuration sets in the models; a value left empty leaves the model's as it is.
struct ConfigValues {
    struct ServerInfo {
        std::string id;
        std::string host;
        int port = 0;
        int wsPort = 0;
    };

    std::optional<std::vector<ServerInfo>> serverInfo;
    std::optional<std::string> ip;
    std::optional<bool> isInMaintenance;
    std::optional<int> contestMinLevel;
    std::optional<bool> isMultiChallengesOpen;
    /// Impression and click addresses for the tracking of in-app messages, either one possibly none.
    std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> trackingUrls;
    std::optional<int> ftueGroupOverride;
    std::optional<double> coinBoostPickerSpeed;
    std::optional<double> coinsBackHighlightSpeed;
    std::optional<std::string> specialUserCampaignId;
    std::optional<std::string> supportUrlVersion;
    /// (asset name, version) in document order, replacing the dynamic asset versions.
    std::optional<std::vector<std::pair<std::string, std::string>>> dynamicVersions;
    /// The features' keys by name: what the document set, or the key's default where it set none.
    std::map<std::string, ConfigValue, std::less<>> features;

    /// The level or text of a feature's key; none when the values hold no such key (or one of the other kind).
    std::optional<int> Level(std::string_view name) const;
    std::optional<std::string> Text(std::string_view name) const;
};

/// Downloads the remote configuration at start, keeps the last good copy in the stored settings and falls back to it,
/// or to the copy built into the app, when the download fails; then reads the document into the models' values.
class ConfigController final : public engine::Object {
public:
    static constexpr std::string_view STORED_KEY = "CONFIG_XML";

    ConfigController(ConfigXMLParams params, engine::HttpClient& http, engine::StoredSettings& store);

    /// Never fails. `baseUrl` is the configuration address of the current environment.
    engine::Task<std::string> DownloadConfig(std::string baseUrl, int versionCode, bool isProduction);
    /// Throws for a bad value; what was read before it stays in `into`. The features' `keys` are read after the
    /// configuration's own values.
    static void ProcessConfig(const ConfigData::Config& config, std::span<const ConfigKey> keys, ConfigValues& into);

    /// Whether a text is a configuration the app can start with: a `config` with at least one server whose port is
    /// a number, and no bad value, the features' `keys` included.
    static bool IsUsable(std::string_view text, std::span<const ConfigKey> keys = {});

    /// Adds a key that a feature reads, from its install: the values raised with `BgInit::ConfigApplied` carry it
    /// from then on, and a stored or downloaded copy with a bad value for it is not used. Throws for a name taken
    /// twice or a default of the other kind.
    void AddKey(ConfigKey key);
    std::span<const ConfigKey> Keys() const { return _keys; }

    int RetryCounter() const { return _configDownloadRetryCounter; }

private:
    engine::Task<std::optional<std::string>> LoadTextFileAsync(std::string url);
    std::string Fallback() const;
    static void ReadValues(const ConfigData::Config& config, std::span<const ConfigKey> keys, ConfigValues& into);

    ConfigXMLParams _params;
    std::vector<ConfigKey> _keys;
    engine::HttpClient& _http;
    engine::StoredSettings& _store;
    int _configDownloadRetryCounter = 0;
};

} // namespace zuviva
