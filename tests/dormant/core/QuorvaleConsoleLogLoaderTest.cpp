/*
 * Loads console logging settings from XML and checks which lines reach the engine's log. Settings
 * come from an in-memory content source, pass through the loader into the shared log repository,
 * and show up as lines caught by a log hook. The repository and the hook are global, so they are
 * reset around each test. Bad input takes two paths: settings that parse but are refused get
 * logged, while a missing or malformed file throws.
 */
#include "dormant/core/QuorvaleConsoleLogLoader.h"

#include "engine/content/ContentSource.h"
#include "engine/log/Log.h"

#include <map>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class TextSource final : public engine::ContentSource {
public:
    // The transparent comparator std::less<> lets Read search with a string_view without building
    // a string first.
    explicit TextSource(std::map<std::string, std::string, std::less<>> files) : _files(std::move(files)) {}
    std::optional<std::string> Read(std::string_view path) const override {
        const auto found = _files.find(path);
        return found == _files.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> List() const override { return {}; }
    std::string Label() const override { return "texts"; }

private:
    std::map<std::string, std::string, std::less<>> _files;
};

// Puts the text under the path the loader reads, so a test needs to supply nothing but the XML.
TextSource Config(std::string_view xml) {
    return TextSource({{std::string(QuorvaleConsoleLogLoader::CONFIG_RESOURCE), std::string(xml)}});
}

class QuorvaleConsoleLogLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        logging::LogRepository::Reset();
        engine::SetLogHook([this](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be removed before the fixture is destroyed.
        engine::SetLogHook({});
        logging::LogRepository::Reset();
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

// In the pattern %% stands for a single percent sign, so a line ends in 100%. The root level INFO
// is what holds back the debug message below.
constexpr std::string_view CONSOLE = R"(<logging>
  <appender name="console" type="ConsoleAppender"><layout pattern="[%level] %logger: %message 100%%"/></appender>
  <root level="INFO"><appender-ref ref="console"/></root>
</logging>)";

TEST_F(QuorvaleConsoleLogLoaderTest, SendsEachLevelToTheConsoleAsItsKindFromTheRootLevelUp) {
    QuorvaleConsoleLogLoader::LoadBase(Config(CONSOLE));
    ASSERT_EQ(logging::LogRepository::AppenderCount(), 1u);
    using logging::Level;
    // Five messages give four lines: Debug lies below the root level, and Error and Fatal both
    // arrive as the engine's Error, told apart only by the level name in the text.
    for (const Level level : {Level::Debug, Level::Info, Level::Warn, Level::Error, Level::Fatal})
        logging::LogRepository::Log("Albums", level, "opened");
    using engine::LogLevel;
    EXPECT_THAT(lines, ::testing::ElementsAre(std::pair(LogLevel::Info, "[INFO] Albums: opened 100%"),
                                              std::pair(LogLevel::Warning, "[WARN] Albums: opened 100%"),
                                              std::pair(LogLevel::Error, "[ERROR] Albums: opened 100%"),
                                              std::pair(LogLevel::Error, "[FATAL] Albums: opened 100%")));
}

TEST_F(QuorvaleConsoleLogLoaderTest, AConfigurationTheLibraryRefusesIsReportedAndChangesNothing) {
    // A working configuration is loaded first; without it, one appender and the INFO level could
    // not show that a refused one changed nothing.
    QuorvaleConsoleLogLoader::LoadBase(Config(CONSOLE));
    // Each entry pairs a well-formed document with a piece of the reason expected in the log:
    // wrong root element, unknown appender type, unknown level, a reference to an undefined
    // appender, and no root logger.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {R"(<settings/>)", "not <logging>"},
        {R"(<logging><appender name="c" type="FileAppender"/><root/></logging>)", "no appender type"},
        {R"(<logging><appender name="c" type="ConsoleAppender"/><root level="LOUD"/></logging>)", "no level"},
        {R"(<logging><root><appender-ref ref="missing"/></root></logging>)", "no appender \"missing\""},
        {R"(<logging><appender name="c" type="ConsoleAppender"/></logging>)", "no <root>"},
    };
    for (const auto& [xml, reason] : refused) {
        // Cleared for each case, so the single line expected below belongs to this document alone.
        lines.clear();
        QuorvaleConsoleLogLoader::LoadBase(Config(xml));
        ASSERT_EQ(lines.size(), 1u) << xml;
        EXPECT_EQ(lines[0].first, engine::LogLevel::Error);
        EXPECT_THAT(lines[0].second,
                    ::testing::AllOf(::testing::HasSubstr("console appender"), ::testing::HasSubstr(reason)));
        EXPECT_EQ(logging::LogRepository::AppenderCount(), 1u) << "the working configuration stays: " << xml;
        EXPECT_EQ(logging::LogRepository::RootLevel(), logging::Level::Info);
    }

    // An absent file and XML that does not parse are thrown to the caller, not logged like the
    // cases above.
    EXPECT_THROW(QuorvaleConsoleLogLoader::LoadBase(TextSource({})), engine::ContentError);
    EXPECT_THROW(QuorvaleConsoleLogLoader::LoadBase(Config("<logging>")), engine::ContentError);
}

TEST_F(QuorvaleConsoleLogLoaderTest, TheShippedConfigurationLoads) {
    // Without an argument the loader uses its own content source. A refused configuration would
    // log an error, so the absence of lines shows that it was accepted.
    QuorvaleConsoleLogLoader::LoadBase();
    EXPECT_THAT(lines, ::testing::IsEmpty());
    EXPECT_EQ(logging::LogRepository::AppenderCount(), 1u);
    logging::LogRepository::Log("Lounge", logging::Level::Warn, "late");
    EXPECT_THAT(lines, ::testing::ElementsAre(std::pair(engine::LogLevel::Warning, "[WARN] Lounge: late")));
}

} // namespace
} // namespace zuviva
