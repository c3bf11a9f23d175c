/*
 * Turns the query items of a launch or notification link into settings of the running app. Both
 * entry points have the link parsed into the item set inherited from ExternalParamsManager, then
 * walk that set and write the known items through pointers that the targets hook supplies.
 * Start-up logs standard exceptions and goes on, while the notification path lets them out and
 * ends with a new login for a player who is already logged in.
 */
#include "core/launch/BgExternalParamsController.h"

#include "common/text/StringExtensions.h"
#include "core/log/AppLog.h"

#include <algorithm>
#include <cctype>

namespace zuviva {
namespace {

void SetText(std::string* field, std::string value) {
    if (field)
        *field = std::move(value);
}

} // namespace

BgExternalParamsController::BgExternalParamsController(std::function<std::optional<std::string>()> launchLink,
                                                       Hooks hooks)
    : ExternalParamsManager(std::move(launchLink)), _hooks(std::move(hooks)) {}

void BgExternalParamsController::Init() {
    // The link source is asked here and again in the base Init, so it has to give the same link on
    // repeated calls.
    AppLog::Report("BgExternalParamsController Init Start applicationURL:" +
                   (_launchLink ? _launchLink().value_or("") : std::string()));
    ExternalParamsManager::Init();
    try {
        // The base step may have kept older items, because the link was seen before or failed to
        // parse; those are then applied again.
        ProcessExternalParams(_queryParams);
    } catch (const std::exception&) {
        AppLog::HandleError("BgExternalParamsController ProcessExternalParams error:", std::current_exception());
    }
}

void BgExternalParamsController::InitParamsWithPushUrl(std::optional<std::string> launchUrl) {
    const bool loggedIn = _hooks.isLoggedIn && _hooks.isLoggedIn();
    AppLog::Report("BgExternalParamsController OneSignal Init external params with launch URL: " +
                   launchUrl.value_or("") + " isLoggedIn:" + (loggedIn ? "True" : "False"));
    if (!launchUrl)
        return;
    Store(*launchUrl, ParseLink(*launchUrl));
    // The items are in the models before the login below starts. A malformed link has already
    // thrown in ParseLink, with nothing stored, written or started.
    ProcessExternalParams(_queryParams);
    if (loggedIn) {
        AppLog::Report("BgExternalParamsController Re login from push notification while already logged in: " +
                       *launchUrl);
        if (_hooks.relogin)
            _hooks.relogin();
    }
}

bool BgExternalParamsController::IsGameRoom() const {
    if (!_queryParams)
        return false;
    // Looks at the live set, so removing the item through GetParam or ClearParams also turns the
    // answer to false.
    const auto found = _queryParams->find("force_gameroom");
    return found != _queryParams->end() && found->second == "true";
}

bool BgExternalParamsController::IsSafeFolderName(std::string_view name) {
    // Single dots are allowed but two in a row are not: 1.2_b-3 passes, while a..b, a/b and an
    // empty name fail.
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    // The lambda takes unsigned char because std::isalnum is undefined for the negative values
    // that a plain char can hold.
    return std::ranges::all_of(name,
                               [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

void BgExternalParamsController::ProcessExternalParams(const std::optional<QueryParams>& externalParams) {
    if (!externalParams) {
        AppLog::Report("BgExternalParamsController Aborting ProcessExternalParams, no externalParams exist.");
        return;
    }
    std::string items;
    for (const auto& [key, value] : *externalParams)
        items += (items.empty() ? "" : ";") + ("[" + key + ", " + value + "]");
    AppLog::Report("BgExternalParamsController ProcessExternalParams:" + items);

    // Fetched once for the whole pass, so the pointers must stay valid until the loop ends.
    // Without the hook they are all null and no field is written.
    const LaunchTargets targets = _hooks.targets ? _hooks.targets() : LaunchTargets{};
    for (const auto& [key, value] : *externalParams) {
        // Version items become a query suffix: xmlVer=12 stores ?ver=12. Keys without a branch are
        // skipped, and a field whose key is absent keeps its value.
        if (key == "xmlVer")
            SetText(targets.xmlVer, "?ver=" + value);
        else if (key == "assetVer")
            SetText(targets.assetVer, "?ver=" + value);
        else if (key == "sndVer")
            SetText(targets.sndVer, "?ver=" + value);
        else if (key == "avatarVer")
            SetText(targets.avatarVer, "?ver=" + value);
        else if (key == "ip")
            SetText(targets.ip, value);
        else if (key == "sid")
            SetText(targets.sid, value);
        else if (key == "cid")
            SetText(targets.cid, value);
        else if (key == "agid")
            SetText(targets.agid, value);
        else if (key == "adid")
            SetText(targets.adid, value);
        else if (key == "ext_data")
            SetText(targets.extData, value);
        else if (key == "bc") {
            SetText(targets.bonusCode, value);
            AppLog::Report("BgExternalParamsController bc param Update bonus code to:" + value);
        } else if (key == "qxrn") {
            // Shares its field with bc, so when a link has both, the one that the loop reaches
            // later stays.
            SetText(targets.bonusCode, value);
            AppLog::Report("BgExternalParamsController param overridden bonus code to:" + value);
        } else if (key == "plm") {
            // Nothing reads the platform, so a bad one must not cost the items after it.
            try {
                const int platform = StringExtensions::ToInt(value);
                if (targets.webPlatform)
                    *targets.webPlatform = platform;
            } catch (const std::exception&) {
                AppLog::HandleError("BgExternalParamsController ignores the launch item plm=" + value,
                                    std::current_exception());
            }
        } else if (key == "rbvo") {
            if (IsSafeFolderName(value))
                SetText(targets.remoteBundlesVersionOverride, value);
            else
                AppLog::ReportError("BgExternalParamsController ignores the launch item rbvo=" + value +
                                    ": a bundle folder is letters, digits, \".\", \"_\" and \"-\"");
        } else if (key == "qaidx") {
            SetText(targets.qaOverrideIndex, value);
        }
    }
}

} // namespace zuviva
