/*
 * Collects error lines and recent log history for the crash reporter and for uploads that a user
 * asks for. Errors arrive either through HandleError or through the engine's log hook, which
 * Create installs and the destructor gives back. The rolling log belongs to the main thread, so
 * the hook posts lines from other threads there. A crash report copies the rolling log and leaves
 * it in place, whereas composing a log for upload empties it.
 */
#include "core/log/BgErrorController.h"

#include "common/format/FormatUtils.h"
#include "core/log/CrashReporter.h"
#include "core/log/LocalTime.h"
#include "core/log/LoggerController.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Time.h"

#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace zuviva {
namespace {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

std::string DeviceBlock() {
    utsname names{};
    if (uname(&names) != 0)
        throw std::runtime_error("uname failed");
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // Memory is given in MiB. Dividing by pages per MiB avoids a large product that could overflow
    // a 32-bit long: with 4096-byte pages, 2097152 / 256 gives 8192. If sysconf cannot tell, the
    // size is 0.
    return fmt::format("\nDevice model: {} Device name: {} Device type: Desktop Graphics device name:  Graphics device "
                       "vendor:  Graphics device version:  OS: {} {} Processor count: {} Processor type: {} Memory "
                       "size: {}",
                       names.machine, names.nodename, names.sysname, names.release, sysconf(_SC_NPROCESSORS_ONLN),
                       names.machine, pages > 0 && pageSize > 0 ? pages / (1024 * 1024 / pageSize) : 0);
}

} // namespace

std::string BgErrorController::Logger::Add(std::string_view message) {
    std::string line = FormatUtils::GetLogTime() + " " + std::string(message);
    // Dropping the oldest line before adding keeps the size at MAX_LOG_LENGTH or below.
    if (_log.size() >= MAX_LOG_LENGTH)
        _log.pop_front();
    _log.push_back(line);
    return line;
}

std::string BgErrorController::Logger::GetLog(bool clear) {
    std::string text;
    for (const auto& line : _log) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    if (clear)
        _log.clear();
    return text;
}

// The HTTP client is held by reference, so it must outlive the controller; the reporter may be
// null.
BgErrorController::BgErrorController(std::shared_ptr<CrashReporter> reporter, engine::HttpClient& http,
                                     StateSources sources, bool inEditor)
    : _reporter(std::move(reporter)), _http(http), _sources(std::move(sources)), _inEditor(inEditor) {}

std::shared_ptr<BgErrorController> BgErrorController::Create(std::shared_ptr<CrashReporter> reporter,
                                                             engine::HttpClient& http, StateSources sources,
                                                             bool inEditor) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<BgErrorController> controller(
        new BgErrorController(std::move(reporter), http, std::move(sources), inEditor));
    _instance = controller;
    // What watched the log before any error controller, such as a journey, keeps seeing every line.
    if (!_hookOwner)
        _outerHook = engine::GetLogHook();
    // This raw pointer is only compared, not followed; it tells the destructor whether a newer
    // controller has taken over.
    _hookOwner = controller.get();
    // The hook holds a weak pointer, so it does not keep the controller alive and does nothing for
    // it once it is gone. Create must run on the main thread, because the hook takes the calling
    // thread's id as the main one.
    std::weak_ptr<BgErrorController> weak = controller;
    // A copy: workers log through the hook while the main thread may replace the stored one.
    engine::SetLogHook([weak, outer = _outerHook, mainThread = std::this_thread::get_id()](engine::LogLevel level,
                                                                                           std::string_view line) {
        if (outer)
            outer(level, line);
        // Lines below the error level stop here, and so do those BgLoggerController is printing;
        // AppLog::HandleError prints its error and then reports it itself, so passing that line on
        // would report it twice.
        if (level != engine::LogLevel::Error || BgLoggerController::IsPrinting())
            return;
        // The rolling log belongs to the main thread; lines of workers are handed over to it.
        if (std::this_thread::get_id() != mainThread) {
            // The text is copied because the view may no longer be valid when the main thread runs
            // this.
            engine::PostToMainThread([weak, text = std::string(line)] {
                if (auto owner = weak.lock())
                    owner->OnLogMessageReceived(text);
            });
            return;
        }
        if (auto owner = weak.lock())
            owner->OnLogMessageReceived(line);
    });
    return controller;
}

BgErrorController::~BgErrorController() {
    // A later controller has taken the hook over; only the current one may give it up.
    if (_hookOwner == this) {
        // Puts back the hook that was there before the first controller. Emptying the stored one
        // lets the next Create pick up whatever hook is set by then.
        engine::SetLogHook(std::exchange(_outerHook, {}));
        _hookOwner = nullptr;
    }
}

void BgErrorController::OnLogMessageReceived(std::string_view condition) {
    if (condition.find(OPERATION_CANCELED_EXCEPTION) != std::string_view::npos)
        return;
    HandleError(condition, nullptr);
}

void BgErrorController::HandleError(std::string_view description, const std::exception_ptr& error) {
    if (_inEditor || !_reporter)
        return;
    // The history has to go in before the exception: FileCrashReporter writes the lines gathered
    // so far when RecordException is called, then clears them. The rolling log itself is kept, so
    // the next report repeats its lines.
    for (const auto& line : _logger.Log())
        _reporter->Log(line);
    // With an error, its own text is the exception and the description becomes one more line;
    // without one, the description takes that place.
    if (error) {
        _reporter->Log(description);
        _reporter->RecordException(ErrorText(error));
    } else {
        _reporter->RecordException(description);
    }
}

void BgErrorController::OnUserIdChanged(int newId, int) {
    if (_reporter)
        _reporter->SetUserIdentifier(std::to_string(newId));
}

void BgErrorController::CreateUserLog(std::string_view description, std::function<void(bool)> callback) {
    // Composing empties the rolling log, so after a failed upload those lines remain in this text,
    // which the completion handler prints on either outcome.
    std::string log = Compose(LogSource::UserRequest, description, nullptr);
    SendLog(log, [log, callback = std::move(callback)](Result<> result) {
        if (result.isSuccess)
            BgLoggerController::Print("Log Sent Successfully");
        else
            BgLoggerController::PrintError("Log Sent Failed :(\n" + result.ToString());
        BgLoggerController::Print(log);
        if (callback)
            callback(result.isSuccess);
    });
}

std::string BgErrorController::Compose(LogSource reason, std::string_view description,
                                       const std::exception_ptr& error) {
    std::string log = reason == LogSource::UserRequest ? "User Requested Log" : "Error Log";
    log += "\n" + std::string(description);
    if (reason == LogSource::Exception)
        log += error ? ComposeErrorLog(error) : "Error Missing";
    log += "\nState:\n" + ComposeStateLog();
    // Comes after the state part, so lines logged while the state sources run are still included
    // before the clear.
    log += "\nLogs:\n" + _logger.GetLog(true);
    return log;
}

std::string BgErrorController::ComposeErrorLog(const std::exception_ptr& error) const {
    // C++ exceptions carry no stack frames, so the error's text is the whole part.
    return "\nError:" + ErrorText(error);
}

std::string BgErrorController::ComposeStateLog() const {
    std::string log = fmt::format("{:%A, %d %B %Y}", LocalTimeNow());
    try {
        log += DeviceBlock();
    } catch (const std::exception&) {
        // Only the date is written then.
    }
    if (_sources.constants) {
        if (auto constants = _sources.constants()) {
            log += "\nversion:" + constants->version;
            log += "\nisWeb:" + Flag(constants->isWeb) + " isAnd:" + Flag(constants->isAndroid) +
                   " isIos:" + Flag(constants->isIos) + " isGameRoom:" + Flag(constants->isGameRoom);
            log += "\ndev:" + Flag(constants->isDev) + " qa:" + Flag(constants->isQA) +
                   " prod:" + Flag(constants->isProduction);
        }
    }
    if (_sources.player) {
        if (auto player = _sources.player()) {
            log += "\nnickname:" + player->nickname + "\nip:" + player->ip +
                   "\nuser_id:" + std::to_string(player->userId) + "\nfbid:" + player->fbid;
        }
    }
    // A failure while listing bundles is written into the log and the rest still follows. The
    // other state sources are not guarded, so what they throw leaves Compose.
    try {
        std::string bundles;
        if (_sources.loadedBundles)
            for (const auto& name : _sources.loadedBundles())
                bundles += (bundles.empty() ? "" : ";") + name;
        log += "\nLoadedBundles:" + bundles;
    } catch (const std::exception& failure) {
        log += std::string("\nerror in logging loaded bundles:") + failure.what();
    }
    // Unlike the version and player parts, this label is written even without a source, and the
    // platform line falls back to ANDROID.
    log += "\ncurrentState:" + (_sources.currentState ? _sources.currentState() : std::string());
    if (_sources.currentPopup)
        if (auto popup = _sources.currentPopup())
            log += "\ncurrentPopup:" + *popup;
    log += "\nPlatform:" + (_sources.platform ? _sources.platform() : std::string("ANDROID"));
    return log;
}

// The callback is called without a check, so it must not be empty. With no address it runs before
// this method returns, otherwise when the response arrives.
void BgErrorController::SendLog(std::string log, std::function<void(Result<>)> onComplete) {
    const std::string url = _sources.errorLoggerUrl ? _sources.errorLoggerUrl() : std::string();
    if (url.empty()) {
        // Nothing was sent, so the caller must not be told it was.
        onComplete(Result<>::Failure(std::make_exception_ptr(std::runtime_error("No address for the log upload"))));
        return;
    }
    auto request = engine::HttpRequest::PostForm(url, {{"stack_trace", std::move(log)}});
    // The request may stay open for up to a day, so the result can come long after the user asked.
    request.timeout = std::chrono::hours{24};
    _http.Send(std::move(request), [onComplete = std::move(onComplete)](engine::HttpResponse response) {
        if (response.IsSuccess())
            onComplete(Result<>::Success());
        else
            onComplete(Result<>::Failure(std::make_exception_ptr(std::runtime_error(response.error))));
    });
}

} // namespace zuviva
