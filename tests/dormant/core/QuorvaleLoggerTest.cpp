/*
 * Checks that the logger reads its level from a JSON file and that a listener hears what is
 * logged. The file's path is passed in, so the test works in a temporary folder.
 */
#include "dormant/core/QuorvaleLogger.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(QuorvaleLogger, ReadsItsLevelFromTheDataFolderFile) {
    engine::TemporaryFolder folder;
    const auto file = folder.Path() / "QuorvaleLoggerConfig.json";
    // Nothing is written yet, so an absent file gives Info.
    EXPECT_EQ(QuorvaleLogger::GetPersistentLoggingLevel(file), QuorvaleLogger::LoggingLevel::Info);
    engine::WriteFileAtomically(file, R"({"LoggingLevel":6})");
    EXPECT_EQ(QuorvaleLogger::GetPersistentLoggingLevel(file), QuorvaleLogger::LoggingLevel::Off);
    // Text where a number belongs also falls back to Info.
    engine::WriteFileAtomically(file, R"({"LoggingLevel":"loud"})");
    EXPECT_EQ(QuorvaleLogger::GetPersistentLoggingLevel(file), QuorvaleLogger::LoggingLevel::Info);
}

struct Roller {
    static std::string Where() { return QuorvaleLogger::CallerName(std::source_location::current().function_name()); }
};

TEST(QuorvaleLogger, NamesTheCallerAndHandsTheUnformattedMessageOn) {
    EXPECT_EQ(Roller::Where(), "Roller:Where");
    std::vector<std::pair<std::string, QuorvaleLogger::LoggingLevel>> heard;
    QuorvaleLogger::SetOnLog(
        [&](std::string_view message, QuorvaleLogger::LoggingLevel level) { heard.emplace_back(message, level); });
    // Debug lies below the level in force, so the listener hears one call, not two.
    QuorvaleLogger::Debug("below the default level");
    QuorvaleLogger::ErrorFormat("rolled {0}", 5);
    // The listener refers to the local `heard`, so it is removed before that vector goes out of
    // scope.
    QuorvaleLogger::SetOnLog({});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "rolled {0}");
    EXPECT_EQ(heard[0].second, QuorvaleLogger::LoggingLevel::Error);
}

} // namespace
} // namespace zuviva
