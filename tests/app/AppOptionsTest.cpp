/*
 * Checks how a command line turns into either a set of options or an exit with a text and a
 * status. Both tests go through one helper, which builds the argument list and passes a fixed
 * version.
 */
#include "app/AppOptions.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

std::variant<AppOptions, AppExit> Parse(std::vector<const char*> arguments) {
    // As in main's argv, the program's name comes first, so the options under test start at index
    // 1.
    arguments.insert(arguments.begin(), "zuviva");
    return ParseAppOptions(static_cast<int>(arguments.size()), arguments.data(), "1.2.3");
}

TEST(AppOptionsTest, ReadsEveryOption) {
    const auto parsed = Parse({"--services", "http://127.0.0.1:8080/", "--data-dir", "/tmp/z", "--link",
                               "zuviva://open?cid=77", "--size", "1600x720", "--test-build"});
    // std::get throws when the variant holds an exit instead, so a refused command line fails the
    // test here.
    const auto& options = std::get<AppOptions>(parsed);
    EXPECT_EQ(options.services, "http://127.0.0.1:8080/");
    EXPECT_EQ(options.dataDir, "/tmp/z");
    EXPECT_EQ(options.link, "zuviva://open?cid=77");
    EXPECT_EQ(options.width, 1600);
    EXPECT_EQ(options.height, 720);
    EXPECT_TRUE(options.testBuild);
}

TEST(AppOptionsTest, HelpAndVersionExitCleanlyAndBadOptionsGiveOneLine) {
    EXPECT_EQ(std::get<AppExit>(Parse({"--version"})).text, "zuviva 1.2.3\n");
    EXPECT_THAT(std::get<AppExit>(Parse({"--help"})).text, testing::HasSubstr("--services"));
    for (auto bad : std::vector<std::vector<const char*>>{
             {"--size", "big"}, {"--colour"}, {"--services", "ftp://x"}, {"--services", "http://"}}) {
        const AppExit exit = std::get<AppExit>(Parse(bad));
        EXPECT_EQ(exit.status, 2);
        EXPECT_EQ(std::count(exit.text.begin(), exit.text.end(), '\n'), 1) << exit.text;
    }
}

} // namespace
} // namespace zuviva
