/*
 * Follows DesktopSocialNetwork through sign-in, a restart, a logout and requests for the user's
 * details. A restart is played by creating another network object over the same data folder, where
 * the signed-in user is kept in a file. Calls return tasks that the fixture finishes by running
 * frames. Access tokens belong to a single run, and the first test makes sure that they reach
 * neither the file nor the log.
 */
#include "platform/social/DesktopSocialNetwork.h"

#include <gmock/gmock.h>

#include "../PlatformFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace zuviva {
namespace {

const std::vector<std::string> ReadPermissions{"public_profile", "email"};

/// A sign-in dialog that the player leaves.
class CancelledDialog : public SocialSignInDialog {
public:
    // The answer is set before the task is handed out, so the sign-in gets its empty user without
    // waiting for anything.
    engine::Task<std::optional<SocialNetworkUser>> Ask(std::vector<std::string>) override {
        engine::TaskCompletionSource<std::optional<SocialNetworkUser>> answer;
        answer.SetResult(std::nullopt);
        return answer.GetTask();
    }
};

class DesktopSocialNetworkTest : public PlatformFixture {
protected:
    std::shared_ptr<DesktopSocialNetwork> StartNetwork() {
        auto network = engine::Object::Create<DesktopSocialNetwork>();
        auto started = network->Initialize();
        EXPECT_TRUE(Finish(started));
        return network;
    }
    // Tells whether the player is signed in afterwards, which is also true if a kept login made
    // the dialog unnecessary.
    bool LogIn(DesktopSocialNetwork& network) {
        auto login = network.LogInWithReadPermissions(ReadPermissions);
        EXPECT_TRUE(Finish(login));
        return login.Get();
    }
};

TEST_F(DesktopSocialNetworkTest, RemembersItsUserAcrossRunsButNotTheToken) {
    std::vector<std::string> lines;
    // Installed before the first network starts, so the lines logged during sign-in and restart
    // are all looked through.
    engine::SetLogHook([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    std::string firstToken;
    {
        auto network = StartNetwork();
        EXPECT_FALSE(network->IsLoggedIn());
        ASSERT_TRUE(LogIn(*network));
        EXPECT_EQ(network->GetRecord().dialogsShown, 1);
        auto token = network->AccessToken();
        ASSERT_TRUE(token);
        EXPECT_TRUE(token->HasPermission("email"));
        // Copied out because the network goes at the end of this block; the next run's token is
        // compared with it.
        firstToken = token->token;
        EXPECT_FALSE(firstToken.empty());
    }
    auto network = StartNetwork();
    ASSERT_TRUE(network->IsLoggedIn()) << "a new run is still signed in";
    EXPECT_EQ(network->User()->id, DesktopSignInDialog::DesktopUser().id);
    EXPECT_TRUE(LogIn(*network));
    EXPECT_EQ(network->GetRecord().dialogsShown, 0) << "a kept login opens no dialog";
    // The user is the same but the token is a new one, so code must not rely on a token from an
    // earlier run.
    EXPECT_NE(network->AccessToken()->token, firstToken);

    const auto saved = engine::ReadFile(engine::Service<engine::DataFolder>().Path() / "platform" / "social.json");
    ASSERT_TRUE(saved);
    EXPECT_THAT(*saved, testing::Not(testing::HasSubstr(firstToken)));
    EXPECT_THAT(*saved, testing::Not(testing::HasSubstr(network->AccessToken()->token)));
    for (const auto& line : lines)
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("desktop-"))) << "no token reaches the log";
    // The hook writes into a local list and so must not outlive the test.
    engine::SetLogHook({});

    network->LogOut();
    // A fresh network reads what the logout left behind, which shows that the saved user is gone
    // and not just the one in memory.
    EXPECT_FALSE(StartNetwork()->IsLoggedIn()) << "a logout lasts too";
}

TEST_F(DesktopSocialNetworkTest, AnswersTheUsersDetailsWithTheFieldsAskedFor) {
    auto network = StartNetwork();
    // Without a user the request still ends, as a failed answer, so callers have to look at
    // Succeeded before reading the text.
    auto early = network->Graph(GraphMethod::Get, "/me?fields=first_name", {});
    ASSERT_TRUE(Finish(early));
    EXPECT_FALSE(early.Get().Succeeded()) << "nobody is signed in yet";

    ASSERT_TRUE(LogIn(*network));
    auto details = network->Graph(GraphMethod::Get, "/me?fields=first_name,middle_name,gender", {});
    ASSERT_TRUE(Finish(details));
    ASSERT_TRUE(details.Get().Succeeded());
    const auto answer = engine::Json::Parse(details.Get().rawText);
    // The id comes back although it was not among the fields asked for.
    EXPECT_EQ(answer["id"].AsString(), DesktopSignInDialog::DesktopUser().id);
    EXPECT_EQ(answer["first_name"].AsString(), "Desktop");
    EXPECT_EQ(answer["gender"].AsString(), "female");
    EXPECT_FALSE(answer.Has("email")) << "only the fields asked for";
    EXPECT_FALSE(answer.Has("middle_name")) << "an empty field is absent";
}

TEST_F(DesktopSocialNetworkTest, ACancelledSignInLeavesThePlayerSignedOut) {
    auto network = StartNetwork();
    // Swapped in before the login, since it is the login that asks the dialog.
    network->SetSignInDialog(std::make_shared<CancelledDialog>());
    EXPECT_FALSE(LogIn(*network));
    EXPECT_FALSE(network->AccessToken());
    // A cancelled sign-in must save nothing either, or the next run would start with a user.
    EXPECT_FALSE(StartNetwork()->IsLoggedIn());
}

} // namespace
} // namespace zuviva
