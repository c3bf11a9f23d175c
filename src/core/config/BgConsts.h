#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zuviva {

/// Which servers the app talks to.
enum class EnvironmentType { Production = 0, Staging = 1, QA = 2 };

/// The app's version text and the code made of it, major * 1,000,000 + minor * 1,000 + patch.
struct AppVersion {
    /// Throws std::invalid_argument for a version that is not numbers separated by points.
    explicit AppVersion(std::string versionText);

    /// "1.2.3" gives 1,002,003; missing parts count as 0 and parts after the third are checked and not used.
    static int32_t VersionToVersionCode(std::string_view version);

    std::string version;
    int32_t code = 0;
};

/// The build's fixed facts: the content-delivery bases, the version and the platform and environment tests. The
/// platform stays that of the phone build the servers know.
class BgConsts {
public:
    static constexpr std::string_view CDN_STAGING = "http://127.0.0.1:9980/";
    static constexpr std::string_view CDN_QA = "http://127.0.0.1:9980/";
    static constexpr std::string_view CDN_PROD = "http://127.0.0.1:9980/";
    static constexpr std::string_view PACKAGE_ID = "com.zuviva.dominoes";

    /// The version of this build; the environment is asked at every test, since the QA menu can change it.
    explicit BgConsts(std::function<EnvironmentType()> environment = {});
    BgConsts(std::string versionText, std::function<EnvironmentType()> environment);

    static constexpr bool IsWeb() { return false; }
    static constexpr bool IsAndroid() { return true; }
    static constexpr bool IsIos() { return false; }
    static constexpr bool IsMobile() { return true; }
    bool IsDev() const { return Environment() == EnvironmentType::Staging; }
    bool IsQA() const { return Environment() == EnvironmentType::QA; }
    bool IsProduction() const { return Environment() == EnvironmentType::Production; }
    EnvironmentType Environment() const { return _environment ? _environment() : EnvironmentType::Production; }

    AppVersion version;
    bool useSimulatedAssetBundle = false;

private:
    std::function<EnvironmentType()> _environment;
};

} // namespace zuviva
