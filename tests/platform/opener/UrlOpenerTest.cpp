/*
 * Checks which addresses SystemUrlOpener passes on and how programs are started. In the opener
 * tests a RecordingLauncher takes the place of the system, so a test reads the argument list
 * instead of opening anything. Only the last test starts a real process, through SpawnLauncher.
 */
#include "platform/opener/UrlOpener.h"

#include <gmock/gmock.h>

#include "engine/log/Log.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(UrlOpenerTest, HandsWebAndMailAddressesOverAsOneArgumentAndRefusesEveryOtherScheme) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Shell characters do not rule an address out, because it travels as one argument that no
    // shell reads. The scheme matches in either case, something must follow it, and a line break
    // inside the address is refused.
    const std::vector<Case> cases{
        {"https://support.example.com/?did=a b&uid=7", true},
        {"https://example.com/$(touch /tmp/x);`id`|cat", true},
        {"HTTP://Example.com:8080/page", true},
        {"mailto:help@example.com", true},
        {"mailto:", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"FILE:/home/player/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"ssh://host/", false},
        {"market://details?id=com.example", false},
        {"x-scheme-handler://run", false},
        {"/etc/passwd", false},
        {"--help", false},
        {"", false},
        {"https://example.com/\nfile:///etc/passwd", false},
    };
    std::vector<std::string> errors;
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    for (const auto& test : cases) {
        // The error list and the launcher start empty for each address, so one case's entries
        // cannot pass for another's.
        errors.clear();
        auto launcher = std::make_shared<RecordingLauncher>();
        SystemUrlOpener opener(launcher);
        EXPECT_EQ(opener.Open(test.url), test.opened) << test.url;
        if (test.opened) {
            EXPECT_THAT(launcher->launches, ElementsAre(ElementsAre("xdg-open", test.url))) << test.url;
        } else {
            EXPECT_THAT(launcher->launches, IsEmpty()) << test.url;
            EXPECT_THAT(errors, ElementsAre(HasSubstr("only http, https and mailto addresses open"))) << test.url;
        }
    }
    // The hook refers to the local error list, so it is taken out before that list goes.
    engine::SetLogHook({});
}

TEST(UrlOpenerTest, AStorePageOpensByPackageIdAndOnlyForOne) {
    auto launcher = std::make_shared<RecordingLauncher>();
    SystemUrlOpener opener(launcher);
    // The opener builds the market address itself from the package id; the same scheme given to
    // Open is refused, as the cases above show.
    EXPECT_TRUE(opener.OpenStorePage("com.example.game"));
    EXPECT_FALSE(opener.OpenStorePage("com.example; rm -rf ~"));
    EXPECT_FALSE(opener.OpenStorePage(""));
    EXPECT_THAT(launcher->launches, ElementsAre(ElementsAre("xdg-open", "market://details?id=com.example.game")));

    // The reverse way: an id is returned only if the address is a market details page with a
    // non-empty id and no further parameter.
    EXPECT_EQ(StorePagePackage("market://details?id=com.example.game"), "com.example.game");
    for (const auto* other :
         {"market://details?id=", "market://details?id=a&b=c", "https://store/details?id=a", "market://search?q=a"})
        EXPECT_EQ(StorePagePackage(other), std::nullopt) << other;
}

TEST(UrlOpenerTest, StartsARealProgramWithoutAShell) {
    SpawnLauncher launcher;
    // The program named true ignores its arguments and succeeds; the semicolon is just part of the
    // text it gets.
    EXPECT_TRUE(launcher.Launch({"true", "a; false"}));
    // A program that cannot be found is reported to the caller as false, and so is an empty
    // argument list.
    EXPECT_FALSE(launcher.Launch({"no-such-program-anywhere"}));
    EXPECT_FALSE(launcher.Launch({}));
}

} // namespace
} // namespace zuviva
