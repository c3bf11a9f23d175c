#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace zuviva::logging {

/// Levels of the general logging library, in rising order.
enum class Level { All, Debug, Info, Warn, Error, Fatal, Off };

/// "DEBUG", "INFO" and so on; none for a name it does not know.
std::optional<Level> ParseLevel(std::string_view name);
std::string_view LevelName(Level level);

struct LoggingEvent {
    Level level = Level::Info;
    std::string loggerName;
    std::string message;
};

/// Turns an event into text: "%level", "%logger", "%message" and "%%" in the pattern are replaced, the rest is kept.
class Layout {
public:
    explicit Layout(std::string pattern = "%level %logger - %message") : _pattern(std::move(pattern)) {}
    std::string Format(const LoggingEvent& event) const;
    const std::string& Pattern() const { return _pattern; }

private:
    std::string _pattern;
};

/// Where events go. Each appender has its layout and a threshold below which it drops events.
class Appender {
public:
    virtual ~Appender() = default;
    void DoAppend(const LoggingEvent& event);

    Layout layout;
    Level threshold = Level::All;

protected:
    virtual void Append(const LoggingEvent& event) = 0;
    std::string RenderLoggingEvent(const LoggingEvent& event) const { return layout.Format(event); }
};

/// The configuration could not be used: the message says which element and why. Nothing was changed.
class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The library's one set of appenders and its level, configured from an XML element:
///
///     <logging>
///       <appender name="console" type="ConsoleAppender" threshold="DEBUG">
///         <layout pattern="[%level] %logger: %message"/>
///       </appender>
///       <root level="INFO"><appender-ref ref="console"/></root>
///     </logging>
///
/// Appender types are registered by name. Main thread only.
namespace LogRepository {

using AppenderFactory = std::function<std::unique_ptr<Appender>()>;
void RegisterAppenderType(std::string type, AppenderFactory factory);

/// Replaces the configuration as a whole, or throws `ConfigurationError` and keeps the old one.
void Configure(const pugi::xml_node& root);
/// No appenders and the level Off.
void Reset();

Level RootLevel();
std::size_t AppenderCount();
/// Hands the event to every appender when its level is at or above the root level.
void Log(std::string_view loggerName, Level level, std::string_view message);

} // namespace LogRepository
} // namespace zuviva::logging
