/*
 * Reads service addresses from XML attributes, picks one environment's set, and builds the support
 * page link. Reading checks nothing: a missing node or attribute leaves empty strings, which
 * surface only when `Validate` is called on the set in use. `Select` and `SelectedName` must
 * branch alike, since one gives the set and the other its name.
 */
#include "core/config/URLConfig.h"

#include "engine/net/Http.h"

#include <stdexcept>

#include <pugixml.hpp>

namespace zuviva {

Result<> URLConfig::Validate() const {
    // The error logger, CDN and Facebook values are not checked, so a set without them still
    // passes.
    if (imsApi.empty() || xmlConfig.empty() || purchaseValidation.empty())
        return std::make_exception_ptr(std::runtime_error("not all paths are valid:" + ToString()));
    return Result<>::Success();
}

std::string URLConfig::ToString() const {
    return "imsApi:" + imsApi + " xmlConfig:" + xmlConfig + " purchaseValidation:" + purchaseValidation;
}

std::string ContactUs::SupportPageUrl(EnvironmentType environment, const Visitor& visitor) const {
    const std::string& host = ResolveContactUsUrl(environment);
    // The slash is added only when the host does not end in one, so either way of writing the host
    // gives the same address.
    return host + (host.ends_with('/') ? "" : "/") + std::string(SUPPORT_PAGE) +
           "?did=" + engine::UrlEncode(visitor.deviceId) + "&uid=" + std::to_string(visitor.userId) +
           "&plm=" + engine::UrlEncode(visitor.platform) + "&lae=" + engine::UrlEncode(visitor.language) +
           "&v=" + engine::UrlEncode(visitor.version);
}

URLConfig URLConfig::FromXml(const pugi::xml_node& node) {
    URLConfig config;
    config.imsApi = node.attribute("imsApi").as_string();
    config.xmlConfig = node.attribute("xmlConfig").as_string();
    config.purchaseValidation = node.attribute("purchaseValidation").as_string();
    config.errorLogger = node.attribute("errorLogger").as_string();
    config.CdnBase = node.attribute("CdnBase").as_string();
    config.Facebook.InGameProducts = node.attribute("facebookInGameProducts").as_string();
    config.Facebook.FacebookAppId = node.attribute("facebookAppId").as_string();
    return config;
}

std::string URLParams::SelectedName(EnvironmentType environment, std::string_view qaOverrideIndex) const {
    switch (environment) {
    case EnvironmentType::Production:
        return "prod";
    case EnvironmentType::QA:
        // An index that names no override falls back to "qa", just as `Select` falls back to `qa`.
        if (!qaOverrideIndex.empty() && qaOverrides.contains(qaOverrideIndex))
            return std::string(qaOverrideIndex);
        return "qa";
    default:
        return "dev";
    }
}

// The reference points into this object, so it must not outlive it or the override entry it names.
const URLConfig& URLParams::Select(EnvironmentType environment, std::string_view qaOverrideIndex) const {
    switch (environment) {
    case EnvironmentType::Production:
        return prod;
    case EnvironmentType::QA:
        if (!qaOverrideIndex.empty())
            if (auto found = qaOverrides.find(qaOverrideIndex); found != qaOverrides.end())
                return found->second;
        return qa;
    default:
        return dev;
    }
}

URLParams URLParams::FromXml(const pugi::xml_node& node) {
    URLParams params;
    params.dev = URLConfig::FromXml(node.child("dev"));
    params.qa = URLConfig::FromXml(node.child("qa"));
    params.prod = URLConfig::FromXml(node.child("prod"));
    // When two overrides share a name, the later one replaces the earlier. One without a name is
    // stored under the empty key, which `Select` does not look up.
    for (const auto& entry : node.children("qaOverride"))
        params.qaOverrides[entry.attribute("name").as_string()] = URLConfig::FromXml(entry);
    return params;
}

} // namespace zuviva
