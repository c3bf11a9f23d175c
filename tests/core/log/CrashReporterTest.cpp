/*
 * Gives a FileCrashReporter more lines and more exceptions than it keeps, then reads its folder to
 * see that both limits hold.
 */
#include "core/log/CrashReporter.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zuviva {
namespace {

TEST(FileCrashReporterTest, AReportKeepsTheLastLinesAndARunWritesNoMoreThanItsShareOfReports) {
    engine::TemporaryFolder folder;
    FileCrashReporter reporter(folder.Path());
    for (std::size_t line = 0; line < FileCrashReporter::MaxLines + 10; ++line)
        reporter.Log("line " + std::to_string(line));
    reporter.RecordException("first");
    // Starts at 1 because the first report is already written; 20 more are asked for than a run
    // may write.
    for (int error = 1; error < FileCrashReporter::MaxReports + 20; ++error)
        reporter.RecordException("again");

    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        reports.push_back(entry.path());
    EXPECT_EQ(reports.size(), static_cast<std::size_t>(FileCrashReporter::MaxReports));

    std::optional<std::string> first;
    // A directory is listed in no fixed order, so the first report is found by its text.
    for (const auto& path : reports)
        if (auto text = engine::ReadFile(path); text && text->find("error: first") != std::string::npos)
            first = text;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->find("line 9\n"), std::string::npos) << "the oldest lines are dropped";
    EXPECT_NE(first->find("line 10\n"), std::string::npos);
    EXPECT_NE(first->find("line " + std::to_string(FileCrashReporter::MaxLines + 9) + "\n"), std::string::npos);
}

} // namespace
} // namespace zuviva
