#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace zuviva {

/// The app-wide logging and error entry points: informational and error lines go through the app logger into the
/// rolling log, and caught errors also go to the error controller. Safe to call before either exists.
namespace AppLog {

void Report(std::string_view message);
void ReportError(std::string_view message);
/// Appends " error: " and the error's full text when there is one, prints the result as an error and hands it to the
/// error controller.
void HandleError(std::string_view description, std::exception_ptr error = nullptr);

} // namespace AppLog
} // namespace zuviva
