/*
 * Filters, stamps and routes the framework's log lines. The templates in the header ask Passes
 * before they format anything; Write then puts the time and the caller's name in front of the
 * text, picks an output by severity and tells the listener. All of this rests on one State object
 * that GetState fills from the config file on first access, and again after Reload.
 */
#include "dormant/core/QuorvaleLogger.h"

#include "core/log/LocalTime.h"
#include "core/log/LoggerController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"

#include <fmt/chrono.h>

namespace zuviva {
namespace {

struct State {
    bool loaded = false;
    QuorvaleLogger::LoggingLevel minimum = QuorvaleLogger::LoggingLevel::Info;
    QuorvaleLogger::Listener onLog;
    // The frame in which `timeString` was made; -1 lies below frame 0, so the first line makes a
    // new one.
    std::int64_t lastFrame = -1;
    std::string timeString;
};

State& GetState() {
    static State state;
    // The flag goes up before the file is read, so a nested GetState call during the read returns
    // the current state and does not start a second read.
    if (!state.loaded) {
        state.loaded = true;
        state.minimum = QuorvaleLogger::GetPersistentLoggingLevel(engine::Services::Get<engine::DataFolder>().Path() /
                                                                  QuorvaleLogger::CONFIG_FILE_NAME);
    }
    return state;
}

} // namespace

QuorvaleLogger::LoggingLevel QuorvaleLogger::MinLogLevel() {
    return GetState().minimum;
}

void QuorvaleLogger::SetOnLog(Listener listener) {
    GetState().onLog = std::move(listener);
}

QuorvaleLogger::LoggingLevel QuorvaleLogger::GetPersistentLoggingLevel(const std::filesystem::path& configFile) {
    // A missing file gives Info silently, while bad JSON, a missing or non-integer value and an
    // unknown level all end in the catch below, which warns and gives Info. The valid numbers
    // follow the enum, 0 for Detailed to 6 for Off, so 7 throws and becomes Info.
    try {
        const auto text = engine::ReadFile(configFile);
        if (!text)
            return LoggingLevel::Info;
        const int level = engine::Json::Parse(*text).At("LoggingLevel").RequireInt();
        if (level < 0 || level > static_cast<int>(LoggingLevel::Off))
            throw engine::JsonError(fmt::format("no logging level {}", level));
        return static_cast<LoggingLevel>(level);
    } catch (const std::exception& failure) {
        engine::LogWarning("{} cannot be read, so the framework logs from Info: {}", CONFIG_FILE_NAME, failure.what());
        return LoggingLevel::Info;
    }
}

void QuorvaleLogger::Reload() {
    // Only the level is read anew; the listener and the cached time stay as they are.
    GetState().loaded = false;
    GetState();
}

std::string QuorvaleLogger::CallerName(std::string_view functionName) {
    // "void zuviva::Tollmere::Roll(int)" gives "Tollmere:Roll"; a free function keeps its namespace as the type.
    std::string cleaned(functionName);
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    // This must come before the cut at '(' below, because the marker itself holds a parenthesis
    // and a space that would be taken for the parameter list and the end of the return type.
    for (auto at = cleaned.find(anonymous); at != std::string::npos; at = cleaned.find(anonymous))
        cleaned.erase(at, anonymous.size());
    std::string_view name(cleaned);
    name = name.substr(0, name.find('('));
    if (const auto space = name.rfind(' '); space != std::string_view::npos)
        name.remove_prefix(space + 1);
    const auto last = name.rfind("::");
    if (last == std::string_view::npos)
        return std::string(name);
    const std::string_view method = name.substr(last + 2);
    std::string_view owner = name.substr(0, last);
    // Only the innermost qualifier is kept: "zuviva::Tollmere" becomes "Tollmere".
    if (const auto before = owner.rfind("::"); before != std::string_view::npos)
        owner.remove_prefix(before + 2);
    return fmt::format("{}:{}", owner, method);
}

bool QuorvaleLogger::Passes(LoggingLevel level) {
    const LoggingLevel minimum = GetState().minimum;
    // Off is the highest level, so without the first test a message logged at level Off would
    // still pass a minimum of Off.
    return minimum != LoggingLevel::Off && level >= minimum;
}

void QuorvaleLogger::Write(std::string_view text, std::string_view message, LoggingLevel level,
                           std::source_location caller) {
    State& state = GetState();
    const auto frame = static_cast<std::int64_t>(engine::Time::FrameCount());
    // The time is formatted once per frame, and later lines of the same frame reuse the string.
    if (state.lastFrame < frame || state.timeString.empty()) {
        state.lastFrame = frame;
        state.timeString = fmt::format("{:%H:%M:%S}", LocalTimeNow());
    }
    const std::string line = fmt::format("[{}] {} {}", state.timeString, CallerName(caller.function_name()), text);
    if (level >= LoggingLevel::Error)
        BgLoggerController::PrintError(line);
    else if (level == LoggingLevel::Warn)
        engine::Log(engine::LogLevel::Warning, line);
    else
        BgLoggerController::Print(line);
    // The listener gets the raw `message`, not the stamped line or the formatted `text`.
    if (state.onLog)
        state.onLog(message, level);
}

} // namespace zuviva
