/*
 * Checks the limits of the two loggers: which lines the base class stores, how long and how many
 * they may be, and how BgLoggerController cuts a long text for printing.
 */
#include "core/log/LoggerController.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The common layer's base as it stands, without the app's rolling log.
class PlainLogger final : public LoggerController {
public:
    void SendLogDataToServer(std::string_view, std::string_view) override {}
};

TEST(LoggerController, KeepsCutLinesOfSwitchedModulesUpToNineHundredNinetyNine) {
    PlainLogger logger;
    logger.SetModuleStored(LoggerController::Module::Game, true);
    logger.SetModuleStored(LoggerController::Module::IMS, true);
    // Three lines that must not be stored: a warning even though its module is on, a module that
    // was not switched on, and an empty text.
    logger.LogWarning(LoggerController::Module::IMS, "never kept");
    logger.Log(LoggerController::Module::Comm, "switched off");
    logger.Log(LoggerController::Module::Game, "");
    EXPECT_EQ(logger.StoredLineCount(), 0u);

    logger.Log(LoggerController::Module::Game, std::string(1500, 'x'));
    EXPECT_THAT(logger.GetListLog(), testing::EndsWith(" - Log - Game - " + std::string(1000, 'x') + "\n"));
    // With the line above this makes 1001, of which the newest 999 stay.
    for (int i = 0; i < 1000; ++i)
        logger.LogErrorFormat(LoggerController::Module::Game, "error {}", i);
    EXPECT_EQ(logger.StoredLineCount(), 999u);
    EXPECT_THAT(logger.GetListLog(), testing::EndsWith(" - Error - Game - error 999\n"));
}

TEST(LoggerController, PrintsLongTextsInPiecesBetweenAStartAndAnEndLine) {
    std::vector<std::string> printed;
    auto printer = [&](std::string_view text) { printed.emplace_back(text); };
    // 1023 characters still fit into one piece. One more gives pieces of 1023 and 1, and the start
    // and end lines bring the output to 4.
    BgLoggerController::PrintChunks(std::string(1023, 'a'), printer);
    EXPECT_EQ(printed.size(), 1u);
    printed.clear();
    BgLoggerController::PrintChunks(std::string(1024, 'a'), printer);
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0], "Long 2 part Message Log start:");
    EXPECT_EQ(printed[1].size(), 1023u);
    EXPECT_EQ(printed[2].size(), 1u);
    EXPECT_EQ(printed[3], "Long 2 part Message Log end");
}

} // namespace
} // namespace zuviva
