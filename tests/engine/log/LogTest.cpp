#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

} // namespace
} // namespace engine
