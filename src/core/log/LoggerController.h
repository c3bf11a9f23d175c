#pragma once

#include <array>
#include <exception>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace zuviva {

/// The common layer's logger: lines by module and level, kept in a short list when their module is switched on and
/// always printed. `Instance` is the logger created last, and reads as empty once that one is gone.
class LoggerController {
public:
    enum class Module { General, Game, Comm, AI, Contest, chattingBrain, Anim, IMS, IAP };
    enum class LogLevel { Log, Warning, Error };

    static constexpr int MAX_LINES = 1000;
    static constexpr int MAX_LINE_SIZE = 1000;

    virtual ~LoggerController() = default;

    static std::shared_ptr<LoggerController> Instance() { return _instance.lock(); }
    /// Makes a logger of the given kind and makes it the instance.
    template <typename T>
    static std::shared_ptr<T> Create() {
        auto logger = std::make_shared<T>();
        _instance = logger;
        return logger;
    }

    virtual void Log(Module module, std::string_view message) { AddToLog(message, LogLevel::Log, module); }
    virtual void Log(std::string_view message) { Log(Module::General, message); }
    virtual void LogError(Module module, std::string_view message) { AddToLog(message, LogLevel::Error, module); }
    virtual void LogError(std::string_view message) { LogError(Module::General, message); }
    virtual void LogException(const std::exception_ptr& error);
    virtual void SendLogDataToServer(std::string_view logType, std::string_view reason) = 0;

    template <typename... Arguments>
    void LogFormat(Module module, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        Log(module, fmt::format(format, std::forward<Arguments>(arguments)...));
    }
    template <typename... Arguments>
    void LogErrorFormat(Module module, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        LogError(module, fmt::format(format, std::forward<Arguments>(arguments)...));
    }

    // Warnings are not virtual: the app keeps them out of the rolling log.
    void LogWarning(Module module, std::string_view message) { AddToLog(message, LogLevel::Warning, module); }
    void LogWarning(std::string_view message) { LogWarning(Module::General, message); }

    /// The stored lines in order, each ending with a newline.
    std::string GetListLog() const;
    std::size_t StoredLineCount() const { return _lines.size(); }

    /// Which modules keep their lines; all off unless set.
    void SetModuleStored(Module module, bool stored);
    /// Reads the remote setting of the log types to send, a list separated by ",".
    void OnRemoteSettingsLoaded(std::string_view clientLogTypesToSend);
    const std::set<std::string>& ClientLogTypesToSend() const { return _clientLogTypesToSend; }

    static std::string_view ModuleName(Module module);
    static std::string_view LevelName(LogLevel level);

protected:
    void AddToLog(std::string_view data, LogLevel level, Module module);

private:
    static inline std::weak_ptr<LoggerController> _instance;

    std::array<bool, 9> _storedModules{};
    std::list<std::string> _lines;
    std::set<std::string> _clientLogTypesToSend;
};

/// The app's logger: every informational and error line enters the rolling log of the error controller, stamped with
/// its time, and that stamped line is what the console shows.
class BgLoggerController final : public LoggerController {
public:
    using LoggerController::Log;
    using LoggerController::LogError;

    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;
    void Log(Module module, std::string_view message) override;
    void LogError(Module module, std::string_view message) override;
    void LogException(const std::exception_ptr& error) override;
    void SendLogDataToServer(std::string_view logType, std::string_view reason) override;

    static void Print(std::string_view message);
    static void PrintError(std::string_view message);
    /// Hands a long text over in pieces of 1023 characters between a start and an end line.
    template <typename Printer>
    static void PrintChunks(std::string_view message, Printer&& printer);

    /// True while one of the app's own lines is being printed, so that the engine's log hook can tell them apart.
    static bool IsPrinting();
};

template <typename Printer>
void BgLoggerController::PrintChunks(std::string_view message, Printer&& printer) {
    constexpr std::size_t chunk = 1023;
    if (message.size() < chunk + 1) {
        printer(message);
        return;
    }
    const std::size_t count = (message.size() + chunk - 1) / chunk;
    printer(fmt::format("Long {} part Message Log start:", count));
    for (std::size_t start = 0; start < message.size(); start += chunk)
        printer(message.substr(start, chunk));
    printer(fmt::format("Long {} part Message Log end", count));
}

} // namespace zuviva
