/*
 * Checks how the stored setting and the kind of build together choose the environment the app
 * starts in. The settings service is installed for the test and emptied before each case, so no
 * case sees the value of the one before.
 */
#include "core/app/Bg.h"
#include "core/config/BgConsts.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace zuviva {
namespace {

TEST(StartEnvironmentTest, ATestBuildStartsOnTheStoredChoiceAndAReleaseAlwaysOnProduction) {
    engine::Services::Install(std::make_shared<engine::DataFolder>());
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    auto& settings = engine::Service<engine::StoredSettings>();
    struct Case {
        std::optional<int> stored;
        EnvironmentType testBuild;
    };
    // In a test build 0, 1 and 2 each select an environment, while a missing value or one out of
    // range, such as 7 or -3, gives QA.
    const Case cases[] = {{std::nullopt, EnvironmentType::QA},
                          {0, EnvironmentType::Production},
                          {1, EnvironmentType::Staging},
                          {2, EnvironmentType::QA},
                          {7, EnvironmentType::QA},
                          {-3, EnvironmentType::QA}};
    for (const auto& [stored, testBuild] : cases) {
        settings.DeleteAll();
        if (stored)
            settings.SetInt(Bg::ENVIRONMENT_KEY, *stored);
        EXPECT_EQ(Bg::StartEnvironment(true), testBuild) << stored.value_or(-1);
        EXPECT_EQ(Bg::StartEnvironment(false), EnvironmentType::Production) << stored.value_or(-1);
    }
    settings.DeleteAll();
}

} // namespace
} // namespace zuviva
