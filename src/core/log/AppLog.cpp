/*
 * Passes log lines and caught errors to the logger and error controller, looked up at each call.
 * Without a logger the lines are printed directly.
 */
#include "core/log/AppLog.h"

#include "common/result/Result.h"
#include "core/log/BgErrorController.h"
#include "core/log/LoggerController.h"

namespace zuviva::AppLog {

void Report(std::string_view message) {
    if (auto logger = LoggerController::Instance())
        logger->Log(message);
    else
        BgLoggerController::Print(message);
}

void ReportError(std::string_view message) {
    if (auto logger = LoggerController::Instance())
        logger->LogError(message);
    else
        BgLoggerController::PrintError(message);
}

void HandleError(std::string_view description, std::exception_ptr error) {
    std::string text(description);
    if (error)
        text += " error: " + ErrorText(error);
    BgLoggerController::PrintError(text);
    // The controller's log hook ignores lines while BgLoggerController is printing, so this call
    // is what reports the error.
    if (auto controller = BgErrorController::Instance())
        controller->HandleError(text, error);
}

} // namespace zuviva::AppLog
