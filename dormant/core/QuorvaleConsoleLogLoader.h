#pragma once

#include <string_view>

#include "dormant/common/log/LogRepository.h"

namespace engine {
class ContentSource;
}

namespace zuviva {

/// Forwards the general logging library's events to the engine's log: errors and worse as errors, warnings as
/// warnings, the rest as messages.
class ConsoleAppender final : public logging::Appender {
public:
    static constexpr std::string_view TYPE = "ConsoleAppender";

protected:
    void Append(const logging::LoggingEvent& event) override;
};

/// Sets the general logging library up from the content's XML configuration, with the console appender available
/// to it. Nothing calls it yet: the feature framework's libraries use it once they log through the library.
namespace QuorvaleConsoleLogLoader {

constexpr std::string_view CONFIG_RESOURCE = "core/QuorvaleLogConfig.xml";

/// A configuration the library refuses is reported as a console error and leaves the library as it was. A
/// resource that is missing or not XML throws `engine::ContentError`.
void LoadBase(const engine::ContentSource& source);
void LoadBase();

} // namespace QuorvaleConsoleLogLoader
} // namespace zuviva
