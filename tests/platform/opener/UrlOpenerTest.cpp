#include "platform/opener/UrlOpener.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(UrlOpenerTest, HandsAWebAddressOverAsOneArgumentAndRefusesLocalFiles) {
    struct Case {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases{
        {"https://support.example.com/?did=a b&uid=7", true},
        {"https://example.com/$(touch /tmp/x);`id`|cat", true},
        {"mailto:help@example.com", true},
        {"file:///etc/passwd", false},
        {"FILE:/home/player/.ssh/id_rsa", false},
        {"/etc/passwd", false},
        {"--help", false},
        {"", false},
        {"https://example.com/\nfile:///etc/passwd", false},
    };
    for (const auto& test : cases) {
        auto launcher = std::make_shared<RecordingLauncher>();
        SystemUrlOpener opener(launcher);
        EXPECT_EQ(opener.Open(test.url), test.opened) << test.url;
        if (test.opened)
            EXPECT_THAT(launcher->launches, ElementsAre(ElementsAre("xdg-open", test.url))) << test.url;
        else
            EXPECT_THAT(launcher->launches, IsEmpty()) << test.url;
    }
}

TEST(UrlOpenerTest, StartsARealProgramWithoutAShell) {
    SpawnLauncher launcher;
    EXPECT_TRUE(launcher.Launch({"true", "a; false"}));
    EXPECT_FALSE(launcher.Launch({"no-such-program-anywhere"}));
    EXPECT_FALSE(launcher.Launch({}));
}

} // namespace
} // namespace zuviva
