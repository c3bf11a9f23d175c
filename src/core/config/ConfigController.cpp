/*
 * Gets the configuration text and turns it into typed values. DownloadConfig uses a download
 * already under way if there is one, retries up to a limit and stores the first usable reply;
 * failing that, Fallback picks the stored copy or the built-in one. IsUsable and ProcessConfig
 * both go through ReadValues, so a text accepted by the check can also be read in full with the
 * same keys. Features add their keys with AddKey, which has to happen before the download, since
 * the keys take part in the check as well as in the reading.
 */
#include "core/config/ConfigController.h"

#include "assets/web/LoaderTools.h"
#include "common/data/XmlTools.h"
#include "common/text/StringExtensions.h"
#include "core/config/EarlyConfig.h"
#include "core/log/AppLog.h"
#include "core/log/LoggerController.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Turns a failed conversion into an XmlError that names the setting and its text, so a bad number
// can be found from the log.
int Integer(const std::string& text, std::string_view what) {
    try {
        return StringExtensions::ToInt(text);
    } catch (const std::exception&) {
        throw XmlError(fmt::format("The configuration's {} \"{}\" is not an integer", what, text));
    }
}

// Levels count from 1, and anything lower means "not set": "5" gives 5, "0" gives nullopt and
// "abc" throws.
std::optional<int> Level(const std::optional<ConfigData::Value>& element, std::string_view name) {
    if (!element)
        return std::nullopt;
    const int level = Integer(element->Value, name);
    return level >= 1 ? std::optional(level) : std::nullopt;
}

// Only 1 means on. "1" gives true, "0" and "2" give false, an absent or empty value gives nullopt,
// and a text that is no number throws.
std::optional<bool> Status(const std::optional<ConfigData::Value>& element, std::string_view name) {
    if (!element || element->Value.empty())
        return std::nullopt;
    return Integer(element->Value, name) == 1;
}

/// A feature's key as the document sets it, or its default.
ConfigValue ReadKey(const ConfigData::Config& config, const ConfigKey& key) {
    const bool level = key.kind == ConfigKey::Kind::Level;
    const auto element = config.Attribute(key.name, level ? "level" : "value");
    if (level) {
        // A level below 1 falls through to the default, as if the element were absent. A text key
        // differs: its element replaces the default even when its value is empty.
        if (auto read = Level(element, key.name + " level"))
            return *read;
    } else if (element) {
        return element->Value;
    }
    return key.defaultValue;
}

std::optional<std::string> Url(const std::optional<ConfigData::Value>& element) {
    if (!element || element->Value.empty())
        return std::nullopt;
    return element->Value;
}

} // namespace

ConfigController::ConfigController(ConfigXMLParams params, engine::HttpClient& http, engine::StoredSettings& store)
    : _params(std::move(params)), _http(http), _store(store) {}

// Asking for a text key here gives nullopt instead of throwing, the same as for an unknown name.
// Text mirrors this for level keys.
std::optional<int> ConfigValues::Level(std::string_view name) const {
    const auto found = features.find(name);
    if (found == features.end() || !std::holds_alternative<int>(found->second))
        return std::nullopt;
    return std::get<int>(found->second);
}

std::optional<std::string> ConfigValues::Text(std::string_view name) const {
    const auto found = features.find(name);
    if (found == features.end() || !std::holds_alternative<std::string>(found->second))
        return std::nullopt;
    return std::get<std::string>(found->second);
}

void ConfigController::AddKey(ConfigKey key) {
    if (key.name.empty())
        throw std::invalid_argument("A configuration key needs a name");
    if (std::ranges::any_of(_keys, [&](const ConfigKey& other) { return other.name == key.name; }))
        throw std::invalid_argument(fmt::format("The configuration key {} is taken", key.name));
    // The default must hold an int exactly when the key is a level. ReadKey returns it unchanged,
    // so a mismatch would make Level or Text answer nullopt whenever the document leaves the key
    // out.
    if (std::holds_alternative<int>(key.defaultValue) != (key.kind == ConfigKey::Kind::Level))
        throw std::invalid_argument(fmt::format("The configuration key {} has a default of the other kind", key.name));
    _keys.push_back(std::move(key));
}

// Decides whether a text may be stored and used, by parsing it and reading all its values on
// trial. Any exception counts as "no", so callers need no handling of their own.
bool ConfigController::IsUsable(std::string_view text, std::span<const ConfigKey> keys) {
    if (StringExtensions::IsEmptyOrWhiteSpace(text))
        return false;
    try {
        const auto config = XMLTools::ParseXmlString<ConfigData::Config>(text);
        // ReadValues objects only to a missing list; an empty one is refused here, as it would
        // leave no server to connect to.
        if (!config.ServerList || config.ServerList->Server.empty())
            return false;
        // The values are thrown away. The read is done for its exceptions, such as a port that is
        // no number.
        ConfigValues values;
        ReadValues(config, keys, values);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Reports an unsuccessful response itself and returns nullopt, so DownloadConfig has to report
// only replies that arrived but cannot be used.
std::optional<std::string> ReplyText(const std::string& url, engine::HttpResponse response) {
    if (!response.IsSuccess()) {
        AppLog::ReportError(LoaderTools::DownloadFailure(url, "GET", response));
        return std::nullopt;
    }
    return std::move(response.body);
}

} // namespace

engine::Task<std::optional<std::string>> ConfigController::LoadTextFileAsync(std::string url) {
    // Bridges the callback of the HTTP client to a task. The callback holds its own copy of the
    // source, which shares its state with this one, and of the address.
    engine::TaskCompletionSource<std::optional<std::string>> reply;
    _http.Send(engine::HttpRequest::Get(url), [reply, url](engine::HttpResponse response) mutable {
        // Told first: the result resumes the download at once, and the start-up goes on from there.
        reply.SetResult(ReplyText(url, std::move(response)));
    });
    co_return co_await reply.GetTask();
}

engine::Task<std::string> ConfigController::DownloadConfig(std::string baseUrl, int versionCode, bool isProduction) {
    AppLog::Report("ConfigController DownloadConfig Start");
    // The local setting is ignored in production, where the download is tried whatever it says.
    if (!isProduction && _params.useLocal)
        co_return _params.LocalXmlConfig;

    const std::string url = EarlyConfig::Url(baseUrl, versionCode);
    // A download started with the process counts as the first attempt; its reply may well be in already.
    auto early = EarlyConfig::Take(baseUrl, versionCode);
    for (;;) {
        std::optional<std::string> text;
        if (early) {
            // Moved out and cleared before the await, so the early reply is used for one attempt
            // and the next round sends a fresh request.
            auto reply = std::move(*early);
            early.reset();
            text = ReplyText(url, co_await std::move(reply));
        } else {
            text = co_await LoadTextFileAsync(url);
        }
        ++_configDownloadRetryCounter;
        // An empty reply or a portal's page must not replace the last good copy.
        if (text && IsUsable(*text, _keys)) {
            // Stored before the return moves the text away. This copy is what Fallback offers when
            // a later start cannot download one.
            _store.SetString(STORED_KEY, *text);
            co_return std::move(*text);
        }
        if (text)
            AppLog::ReportError(fmt::format("[ConfigController.DownloadConfig] [The reply of {} is no usable "
                                            "configuration: {}]",
                                            url, StringExtensions::Max(*text, 200)));
        // Tested after the attempt, so at least one is made whatever the limit. With a limit of 3
        // and a counter starting at 0, the third unusable reply ends the loop.
        if (_configDownloadRetryCounter >= _params.maxLoadAttempts)
            break;
    }
    AppLog::ReportError("[ConfigController.DownloadConfig] [Failed Loading config.xml from remote. Trying to load "
                        "from cache or local file]");
    co_return Fallback();
}

std::string ConfigController::Fallback() const {
    // The stored copy is checked again, since the registered keys may have changed since it was
    // saved. An empty one, as on a first start, goes to the built-in text without an error report.
    std::string stored = _store.GetString(STORED_KEY);
    if (IsUsable(stored, _keys))
        return stored;
    if (!stored.empty())
        AppLog::ReportError("[ConfigController.DownloadConfig] [The stored configuration is unusable; using the "
                            "built-in one]");
    // Returned without a check, so the built-in text has to be valid by itself: there is nothing
    // after it to fall back on.
    return _params.LocalXmlConfig;
}

void ConfigController::ProcessConfig(const ConfigData::Config& config, std::span<const ConfigKey> keys,
                                     ConfigValues& into) {
    BgLoggerController::Print(fmt::format("{}:ConfigController ProcessConfig Start", engine::Time::FrameCount()));
    ReadValues(config, keys, into);
}

// Writes only what the document sets, so the other fields of `into` keep their values. An
// exception can leave it partly filled, which is why IsUsable reads into a throwaway object first.
void ConfigController::ReadValues(const ConfigData::Config& config, std::span<const ConfigKey> keys,
                                  ConfigValues& into) {
    if (!config.ServerList)
        throw XmlError("The configuration has no serverList");
    std::vector<ConfigValues::ServerInfo> servers;
    for (const auto& server : config.ServerList->Server) {
        ConfigValues::ServerInfo info{server.Id, server.Host, Integer(server.Port, "server port"), 0};
        try {
            info.wsPort = StringExtensions::ToInt(server.WsPort);
        } catch (const std::exception&) {
            // The socket port is optional, unlike the main one: port 9000 with a missing or
            // unreadable wsPort gives 9001.
            info.wsPort = info.port + 1;
        }
        servers.push_back(std::move(info));
    }
    into.serverInfo = std::move(servers);

    if (config.Client && !config.Client->Value.empty())
        into.ip = config.Client->Value;
    if (auto maintenance = Status(config.Maintenance, "maintenance sts"))
        into.isInMaintenance = maintenance;
    if (auto level = Level(config.ContestMinLevel, "contestMinLevel level"))
        into.contestMinLevel = level;
    if (auto open = Status(config.MultiChallenges, "multiChallenges sts"))
        into.isMultiChallengesOpen = open;
    auto impression = Url(config.ImpressionUrl);
    auto click = Url(config.ClickUrl);
    // Kept when at least one address is there; the other half of the pair stays empty for the
    // reader to handle.
    if (impression || click)
        into.trackingUrls = std::pair(impression, click);
    if (config.FtueGroupOverride)
        into.ftueGroupOverride = Integer(config.FtueGroupOverride->Value, "ftueGroupOveride value");
    if (config.CoinBoostPickerSpeed)
        into.coinBoostPickerSpeed = config.CoinBoostPickerSpeed->Value;
    if (config.CoinsBackHighlightSpeed)
        into.coinsBackHighlightSpeed = config.CoinsBackHighlightSpeed->Value;
    if (config.SpecialCampaignId) {
        // Called only for its check: the number is not kept, but a tableId that is no integer
        // makes the whole configuration unusable.
        Integer(config.SpecialCampaignId->TableId, "specialCampaignId tableId");
        into.specialUserCampaignId = config.SpecialCampaignId->Value;
    }
    if (config.SupportUrlVersion)
        into.supportUrlVersion = config.SupportUrlVersion->Value;

    // A list that is present but empty still sets dynamicVersions, to an empty list, while an
    // absent one leaves it untouched.
    if (config.DynamicAssetsVersions) {
        std::vector<std::pair<std::string, std::string>> versions;
        for (const auto& version : *config.DynamicAssetsVersions)
            versions.emplace_back(version.AssetName, version.Version);
        into.dynamicVersions = std::move(versions);
    }
    // Each registered key gets an entry, with its default if the document is silent. Assigning
    // over an existing entry lets a second reading replace the first.
    for (const ConfigKey& key : keys)
        into.features.insert_or_assign(key.name, ReadKey(config, key));
}

} // namespace zuviva
