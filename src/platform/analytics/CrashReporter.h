#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// An error worth a report, with the log lines that led to it.
struct CrashReport {
    std::string message;
    std::vector<std::string> log;
};

/// Sends reports of errors to the maker.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void Report(CrashReport report) = 0;
};

/// A crash reporter that keeps the last report and sends nothing.
class RecordingCrashReporter final : public CrashReporter {
public:
    void Report(CrashReport report) override {
        ++_count;
        _last = std::move(report);
    }
    const std::optional<CrashReport>& LastReport() const { return _last; }
    int Count() const { return _count; }

private:
    std::optional<CrashReport> _last;
    int _count = 0;
};

} // namespace zuviva
