#include "core/log/CrashReporter.h"

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

namespace zuviva {

void FileCrashReporter::Log(std::string_view line) {
    _lines.emplace_back(line);
}

void FileCrashReporter::RecordException(std::string_view message) {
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
