#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Found by fuzzing: an app root left up at exit logs from its destructor after the statics made later are gone.
// The child is a fresh run of this test alone, so the line below is registered before the hook first exists.
TEST(LogTest, WhatLogsWhileTheProgramEndsStillReachesTheLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit([] { LogInfo("said while the program ends"); });
            auto heard = std::make_shared<int>(0);
            SetLogHook([heard](LogLevel, std::string_view) { ++*heard; });
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "said while the program ends");
}

// Lines are formatted into room the thread keeps: a hook that logs in its turn must leave the outer line whole.
TEST(LogTest, AHookThatLogsInItsTurnLeavesTheOuterLineWhole) {
    const auto outer = GetLogHook();
    std::vector<std::string> heard;
    SetLogHook([&heard](LogLevel, std::string_view line) {
        if (line.starts_with("outer"))
            LogInfo("inner {}", std::string(40, 'i'));
        heard.emplace_back(line);
    });
    LogInfo("outer {} {}", 1, std::string(40, 'o'));
    LogInfo("outer {}", "again");
    SetLogHook(outer);
    EXPECT_EQ(heard, (std::vector<std::string>{"inner " + std::string(40, 'i'), "outer 1 " + std::string(40, 'o'),
                                               "inner " + std::string(40, 'i'), "outer again"}));
}

} // namespace
} // namespace engine
