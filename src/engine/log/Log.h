#pragma once

#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one line to the log sinks and hands it to the hook. Safe from any thread.
void Log(LogLevel level, std::string_view line);
/// Formats the line into room that the calling thread keeps for its lines, and writes it: once that room has grown
/// to the thread's longest line, a line allocates nothing.
void LogFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments);

template <typename... Arguments>
void LogInfo(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    LogFormatted(LogLevel::Info, format, fmt::make_format_args(arguments...));
}
template <typename... Arguments>
void LogWarning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    LogFormatted(LogLevel::Warning, format, fmt::make_format_args(arguments...));
}
template <typename... Arguments>
void LogError(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    LogFormatted(LogLevel::Error, format, fmt::make_format_args(arguments...));
}

/// Sees every line after the sinks, on the thread that logged it. One hook at a time; an empty one removes it.
using LogHook = std::function<void(LogLevel, std::string_view)>;
void SetLogHook(LogHook hook);
/// The hook in place, so that a new one can pass lines on to it.
LogHook GetLogHook();

} // namespace engine
