#pragma once

#include <deque>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Where errors of the running app are sent with the lines that led to them.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetUserIdentifier(std::string_view userId) = 0;
    virtual void Log(std::string_view line) = 0;
    /// Ends one report: the lines logged since the last one, then the error.
    virtual void RecordException(std::string_view message) = 0;
};

/// The desktop's crash reporter: each report becomes one text file in a folder that only its owner reads. A report
/// carries the last `MaxLines` lines before its error, and one run writes at most `MaxReports` of them, so that a
/// server that keeps sending what fails neither fills the disk nor costs a file write per message.
class FileCrashReporter final : public CrashReporter {
public:
    static constexpr std::size_t MaxLines = 200;
    static constexpr int MaxReports = 50;

    explicit FileCrashReporter(std::filesystem::path folder) : _folder(std::move(folder)) {}

    void SetUserIdentifier(std::string_view userId) override { _userId = userId; }
    void Log(std::string_view line) override;
    void RecordException(std::string_view message) override;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::string _userId;
    std::deque<std::string> _lines;
    int _reports = 0;
};

} // namespace zuviva
