#pragma once

#include "common/result/Result.h"
#include "core/config/BgConsts.h"

#include <map>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace zuviva {

/// The service addresses of one environment.
struct URLConfig {
    struct FacebookParams {
        std::string InGameProducts;
        std::string FacebookAppId;
    };

    std::string imsApi;
    std::string xmlConfig;
    std::string purchaseValidation;
    std::string errorLogger;
    std::string CdnBase;
    FacebookParams Facebook;

    /// Fails, naming all three, when the in-app message, configuration or purchase address is empty.
    Result<> Validate() const;
    bool IsValid() const { return Validate().isSuccess; }
    std::string ToString() const;

    static URLConfig FromXml(const pugi::xml_node& node);
};

/// The address sets of every environment, and the named alternatives of the QA environment.
struct URLParams {
    URLConfig dev;
    URLConfig qa;
    URLConfig prod;
    std::map<std::string, URLConfig, std::less<>> qaOverrides;

    /// Production gives `prod`; QA the override of that name when there is one and it is not empty, else `qa`; any
    /// other environment `dev`.
    const URLConfig& Select(EnvironmentType environment, std::string_view qaOverrideIndex) const;
    /// The name of the set that `Select` gives: "prod", "qa", "dev" or the override's.
    std::string SelectedName(EnvironmentType environment, std::string_view qaOverrideIndex) const;

    static URLParams FromXml(const pugi::xml_node& node);
};

/// The support host's addresses in and outside production, and the support page on it.
struct ContactUs {
    /// The page and the query it always carries, ahead of what it is told of the player.
    static constexpr std::string_view SUPPORT_PAGE = "support_m.html?v=1";

    std::string _qa;
    std::string _prod;

    const std::string& ResolveContactUsUrl(EnvironmentType environment) const {
        return environment == EnvironmentType::Production ? _prod : _qa;
    }

    /// What the support page is told of the player. The version comes from the downloaded configuration.
    struct Visitor {
        std::string deviceId;
        int userId = 0;
        std::string platform;
        std::string language;
        std::string version;
    };
    /// The page on the host, followed as it stands by "?did=", "&uid=", "&plm=", "&lae=" and "&v=", each value
    /// percent-encoded, since the version arrives from the network.
    std::string SupportPageUrl(EnvironmentType environment, const Visitor& visitor) const;
};

} // namespace zuviva
