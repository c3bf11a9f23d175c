#pragma once

#include "common/result/Result.h"
#include "engine/log/Log.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
}

namespace zuviva {

class CrashReporter;

/// The app's error sink. It keeps the rolling log of the last 1000 lines, sends it with every reported error to the
/// crash reporter, and uploads it with a description of the device and the app's state when the user asks.
class BgErrorController : public std::enable_shared_from_this<BgErrorController> {
public:
    static constexpr std::string_view OPERATION_CANCELED_EXCEPTION = "OperationCanceledException";

    enum class LogSource { Exception, UserRequest };

    /// The last lines that the app logged, oldest first, each stamped with its local time.
    class Logger {
    public:
        static constexpr std::size_t MAX_LOG_LENGTH = 1000;

        /// Returns the stamped line.
        std::string Add(std::string_view message);
        /// The lines joined by newlines.
        std::string GetLog(bool clear);
        const std::deque<std::string>& Log() const { return _log; }

    private:
        std::deque<std::string> _log;
    };

    /// What the state part of a log tells of the rest of the app; an empty source leaves its lines out.
    struct StateSources {
        struct Constants {
            std::string version;
            bool isWeb = false, isAndroid = true, isIos = false;
            bool isGameRoom = false;
            bool isDev = false, isQA = false, isProduction = true;
        };
        struct Player {
            std::string nickname, ip, fbid;
            int userId = 0;
        };
        std::function<std::optional<Constants>()> constants;
        std::function<std::optional<Player>()> player;
        std::function<std::vector<std::string>()> loadedBundles;
        std::function<std::string()> currentState;
        std::function<std::optional<std::string>()> currentPopup;
        std::function<std::string()> platform;
        /// The address that receives user logs.
        std::function<std::string()> errorLoggerUrl;
    };

    /// Makes the controller, makes it the instance and takes the engine's log hook, which the one before it gives up.
    /// In the editor `HandleError` sends nothing.
    static std::shared_ptr<BgErrorController> Create(std::shared_ptr<CrashReporter> reporter, engine::HttpClient& http,
                                                     StateSources sources = {}, bool inEditor = false);
    static std::shared_ptr<BgErrorController> Instance() { return _instance.lock(); }
    ~BgErrorController();
    BgErrorController(const BgErrorController&) = delete;
    BgErrorController& operator=(const BgErrorController&) = delete;

    std::string Report(std::string_view message) { return _logger.Add(message); }
    void HandleError(std::string_view description, const std::exception_ptr& error);
    void OnUserIdChanged(int newId, int oldId);

    void CreateUserLog(std::string_view description, std::function<void(bool)> callback);
    std::string Compose(LogSource reason, std::string_view description, const std::exception_ptr& error);
    void SendLog(std::string log, std::function<void(Result<>)> onComplete);

    const Logger& RollingLog() const { return _logger; }
    StateSources& Sources() { return _sources; }

    /// What the engine's log hook passes on: error lines that the app logger did not print itself.
    void OnLogMessageReceived(std::string_view condition);

private:
    BgErrorController(std::shared_ptr<CrashReporter> reporter, engine::HttpClient& http, StateSources sources,
                      bool inEditor);

    std::string ComposeErrorLog(const std::exception_ptr& error) const;
    std::string ComposeStateLog() const;

    static inline std::weak_ptr<BgErrorController> _instance;
    static inline const BgErrorController* _hookOwner = nullptr;
    static inline engine::LogHook _outerHook;

    std::shared_ptr<CrashReporter> _reporter;
    engine::HttpClient& _http;
    StateSources _sources;
    bool _inEditor;
    Logger _logger;
};

} // namespace zuviva
