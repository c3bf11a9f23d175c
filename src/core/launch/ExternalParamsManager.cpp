/*
 * Parses links into one current set of query items and remembers which links it has parsed. Init
 * takes the launch link, skips it when it was parsed before and logs failures; a pushed link is
 * parsed each time, and its errors reach the caller. A newly stored link replaces the earlier
 * items as a whole.
 */
#include "core/launch/ExternalParamsManager.h"

#include "core/log/AppLog.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include <curl/curl.h>

namespace zuviva {

ExternalParamsManager::ExternalParamsManager(std::function<std::optional<std::string>()> launchLink)
    : _launchLink(std::move(launchLink)) {}

std::string ExternalParamsManager::UrlDecode(std::string_view text) {
    std::string spaced(text);
    // Must come before unescaping, or an escaped plus would become a space too: a+b%2Bc gives "a
    // b+c".
    std::ranges::replace(spaced, '+', ' ');
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, spaced.data(), static_cast<int>(spaced.size()), &length);
    if (decoded == nullptr)
        throw std::runtime_error("The link cannot be decoded");
    std::string result(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    return result;
}

QueryParams ExternalParamsManager::ParseLink(std::string_view link) {
    static const std::regex absolute(R"(^[A-Za-z][A-Za-z0-9+.\-]*:.*)");
    if (!std::regex_match(link.begin(), link.end(), absolute))
        throw std::invalid_argument("Invalid URI: the link is not an absolute address: " + std::string(link));
    return HttpUtils::ParseQueryParams(link);
}

void ExternalParamsManager::Store(const std::string& link, QueryParams items) {
    _queryParams = std::move(items);
    _processedAppUrls.insert(link);
}

void ExternalParamsManager::Init() {
    try {
        const std::optional<std::string> link = _launchLink ? _launchLink() : std::nullopt;
        AppLog::Report("ExternalParamsManager: Got Android launch url: " + link.value_or(""));
        if (!link || link->empty() || _processedAppUrls.contains(*link))
            return;
        // The raw link is the key, since the check above compares raw links. If decoding or
        // parsing throws, Store is not entered: the old items stay and the next Init tries the
        // link again.
        Store(*link, ParseLink(UrlDecode(*link)));
    } catch (const std::exception& failure) {
        AppLog::Report(std::string("Cannot init params from External URL\n") + failure.what());
    }
}

std::optional<std::string> ExternalParamsManager::GetParam(std::string_view name, bool deleteAfterGet) {
    if (!_queryParams)
        return std::nullopt;
    const auto found = _queryParams->find(std::string(name));
    if (found == _queryParams->end())
        return std::nullopt;
    std::string value = found->second;
    if (deleteAfterGet)
        _queryParams->erase(found);
    return value;
}

void ExternalParamsManager::ClearParams() {
    // The set stays present but empty and its link stays remembered, so a later Init with the same
    // link does not bring the items back.
    if (_queryParams)
        _queryParams->clear();
}

void ExternalParamsManager::InitParamsWithPushUrl(std::optional<std::string> launchUrl) {
    AppLog::Report("Init external params with launch URL: " + launchUrl.value_or(""));
    if (!launchUrl)
        return;
    Store(*launchUrl, ParseLink(*launchUrl));
    if (forceSessionTimeout)
        forceSessionTimeout();
}

} // namespace zuviva
