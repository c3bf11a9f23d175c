#include "core/config/BgConsts.h"

#include "common/format/FormatUtils.h"

namespace zuviva {
// The build passes the project's version; a stray compile keeps a valid one.
#ifndef ZUVIVA_VERSION
#define ZUVIVA_VERSION "1.0.0"
#endif

AppVersion::AppVersion(std::string versionText)
    : version(std::move(versionText)), code(VersionToVersionCode(version)) {}

int32_t AppVersion::VersionToVersionCode(std::string_view version) {
    return FormatUtils::VersionToVersionCode(version);
}

BgConsts::BgConsts(std::function<EnvironmentType()> environment) : BgConsts(ZUVIVA_VERSION, std::move(environment)) {}

BgConsts::BgConsts(std::string versionText, std::function<EnvironmentType()> environment)
    : version(std::move(versionText)), _environment(std::move(environment)) {}

} // namespace zuviva
