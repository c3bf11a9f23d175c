#pragma once

#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

namespace zuviva {

/// The feature framework's logger: lines at or above a minimum level, each beginning with the time and the calling
/// type and method. The level comes from a small JSON file in the data folder, read at first use.
class QuorvaleLogger {
public:
    enum class LoggingLevel { Detailed, Debug, Info, Warn, Error, Fatal, Off };
    using Listener = std::function<void(std::string_view message, LoggingLevel level)>;

    static constexpr std::string_view CONFIG_FILE_NAME = "QuorvaleLoggerConfig.json";

    template <typename... Arguments>
    static void Log(std::string_view message, LoggingLevel level, std::source_location caller,
                    const Arguments&... arguments) {
        if (!Passes(level))
            return;
        std::string text(message);
        if constexpr (sizeof...(Arguments) > 0) {
            if (message.find_first_not_of(" \t\r\n") != std::string_view::npos)
                text = fmt::vformat(message, fmt::make_format_args(arguments...));
        }
        Write(text, message, level, caller);
    }

    static void Debug(std::string_view message, std::source_location caller = std::source_location::current()) {
        Log(message, LoggingLevel::Debug, caller);
    }
    static void Warn(std::string_view message, std::source_location caller = std::source_location::current()) {
        Log(message, LoggingLevel::Warn, caller);
    }
    static void Error(std::string_view message, std::source_location caller = std::source_location::current()) {
        Log(message, LoggingLevel::Error, caller);
    }
    static void Fatal(std::string_view message, std::source_location caller = std::source_location::current()) {
        Log(message, LoggingLevel::Fatal, caller);
    }

    /// A message with the place that logged it, so that formatting calls can name their caller too.
    struct Located {
        template <typename Text>
            requires std::is_convertible_v<const Text&, std::string_view>
        Located(const Text& text, std::source_location where = std::source_location::current()) // NOLINT
            : text(text), where(where) {}
        std::string_view text;
        std::source_location where;
    };
    template <typename... Arguments>
    static void DebugFormat(Located message, const Arguments&... arguments) {
        Log(message.text, LoggingLevel::Debug, message.where, arguments...);
    }
    template <typename... Arguments>
    static void ErrorFormat(Located message, const Arguments&... arguments) {
        Log(message.text, LoggingLevel::Error, message.where, arguments...);
    }

    static LoggingLevel MinLogLevel();
    /// Called after each line that passes, with the message as it was given, before formatting.
    static void SetOnLog(Listener listener);

    /// The level written in the file, or Info when there is none or it cannot be read.
    static LoggingLevel GetPersistentLoggingLevel(const std::filesystem::path& configFile);
    /// Reads the level again from the data folder's file, as at first use.
    static void Reload();

    /// "Type:Method" of a function name as the compiler writes it.
    static std::string CallerName(std::string_view functionName);

private:
    static bool Passes(LoggingLevel level);
    static void Write(std::string_view text, std::string_view message, LoggingLevel level, std::source_location caller);
};

} // namespace zuviva
