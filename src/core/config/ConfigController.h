#pragma once

#include "core/config/ConfigData.h"
#include "core/config/InitParams.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class HttpClient;
class StoredSettings;
} // namespace engine

namespace zuviva {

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
    std::optional<int> ftueGroupOveride;
    std::optional<double> coinBoostPickerSpeed;
    std::optional<double> coinsBackHighlightSpeed;
    std::optional<int> diceMinLevel;
    std::optional<int> albumMinLevel;
    std::optional<std::string> minigameName;
    std::optional<int> minigameMinLevel;
    std::optional<std::string> specialUserCampaignId;
    std::optional<std::string> supportUrlVersion;
    std::optional<int> missionMinLevel;
    /// (asset name, version) in document order, replacing the dynamic asset versions.
    std::optional<std::vector<std::pair<std::string, std::string>>> dynamicVersions;
};

/// Downloads the remote configuration at start, keeps the last good copy in the stored settings and falls back to it,
/// or to the copy built into the app, when the download fails; then reads the document into the models' values.
class ConfigController final : public engine::Object {
public:
    static constexpr std::string_view STORED_KEY = "CONFIG_XML";

    ConfigController(ConfigXMLParams params, engine::HttpClient& http, engine::StoredSettings& store);

    /// Never fails. `baseUrl` is the configuration address of the current environment.
    engine::Task<std::string> DownloadConfig(std::string baseUrl, int versionCode, bool isProduction);
    /// Throws for a bad value; what was read before it stays in `into`.
    static void ProcessConfig(const ConfigData::Config& config, ConfigValues& into);

    /// Whether a text is a configuration the app can start with: a `config` with at least one server whose port is
    /// a number.
    static bool IsUsable(std::string_view text);

    int RetryCounter() const { return _configDownloadRetryCounter; }

private:
    engine::Task<std::optional<std::string>> LoadTextFileAsync(std::string url);
    std::string Fallback() const;
    static void ReadValues(const ConfigData::Config& config, ConfigValues& into);

    ConfigXMLParams _params;
    engine::HttpClient& _http;
    engine::StoredSettings& _store;
    int _configDownloadRetryCounter = 0;
};

} // namespace zuviva
