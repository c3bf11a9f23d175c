/*
 * Swaps the host part of the configured service addresses for another base and keeps their paths,
 * so all environments and QA overrides can be served from one place.
 */
#include "core/app/startup/BgInitParams.h"

#include <string_view>

namespace zuviva {

namespace {

/// The scheme, host and port of an address, with the "/" after them.
std::string_view Origin(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    // The search starts 3 characters on, past "://", so its slashes are not taken for the start of
    // the path.
    const auto path = url.find('/', scheme + 3);
    return path == std::string_view::npos ? url : url.substr(0, path + 1);
}

void Rebase(std::string& url, std::string_view base) {
    // An address without a scheme has no origin and stays as it is, which also covers empty
    // settings.
    const std::string_view origin = Origin(url);
    if (!origin.empty())
        url = std::string(base) + url.substr(origin.size());
}

void Rebase(URLConfig& config, std::string_view base) {
    for (std::string* url : {&config.imsApi, &config.xmlConfig, &config.purchaseValidation, &config.errorLogger,
                             &config.CdnBase, &config.Facebook.InGameProducts})
        Rebase(*url, base);
}

} // namespace

void RebaseServices(InitParams& params, std::string_view base) {
    // Origin takes the slash after the host away with it, so the new root has to end in one or
    // host and path would run together.
    std::string root(base);
    if (!root.ends_with('/'))
        root += '/';
    Rebase(params.urls.dev, root);
    Rebase(params.urls.qa, root);
    Rebase(params.urls.prod, root);
    for (auto& [name, config] : params.urls.qaOverrides)
        Rebase(config, root);
    Rebase(params.contactUs._qa, root);
    Rebase(params.contactUs._prod, root);
}

} // namespace zuviva
