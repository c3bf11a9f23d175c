#include "core/log/CrashReporter.h"

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

namespace zuviva {

void FileCrashReporter::Log(std::string_view line) {
    // Once the run's reports are written, no line goes into one: a server that keeps sending what fails would
    // otherwise have the whole rolling log copied for every error.
    if (_reports >= MaxReports)
        return;
    if (_lines.size() == MaxLines)
        _lines.pop_front();
    _lines.emplace_back(line);
}

void FileCrashReporter::RecordException(std::string_view message) {
    if (_reports >= MaxReports) {
        _lines.clear();
        return;
    }
    if (_reports == MaxReports - 1)
        engine::LogWarning("This run has written {} crash reports; later errors are only logged", MaxReports);
    std::string report = fmt::format("user: {}\nerror: {}\n\n", _userId, message);
    for (const auto& line : _lines)
        report += line + "\n";
    _lines.clear();
    const auto name = fmt::format("report-{}-{}.txt", engine::Time::UtcMilliseconds(), ++_reports);
    try {
        engine::WriteFileAtomically(_folder / name, report);
    } catch (const engine::FileError& failure) {
        // Logged below the error level, or the report would report itself.
        engine::LogWarning("The crash report could not be written: {}", failure.what());
    }
}

} // namespace zuviva
