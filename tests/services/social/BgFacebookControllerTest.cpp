/*
 * Tests the Facebook login, sharing and picture paths on the desktop network, with dialogs that
 * answer at once or when told to. The fixture builds a controller whose callbacks write into
 * fixture members, so a test can read preloader calls and analytics events after each login. A
 * login passes from the dialog through the network to the player's fbUserData, and the tests check
 * all three. The last tests work on FacebookController directly, for its picture cache and the
 * length limit of a payment request id.
 */
#include "services/social/BgFacebookController.h"

#include <gmock/gmock.h>

#include "../../platform/PlatformFixture.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/player/UserModelExtension.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "platform/social/DesktopSocialNetwork.h"
#include "services/social/FacebookController.h"

namespace zuviva {
namespace {

/// A dialog that signs in whoever the test names, or nobody.
class NamedDialog : public SocialSignInDialog {
public:
    std::optional<SocialNetworkUser> user;
    // Reads user at the moment of the call, so a test can change it between logins. The result is
    // set before the task is handed out, which means that a login never waits on this dialog.
    engine::Task<std::optional<SocialNetworkUser>> Ask(std::vector<std::string>) override {
        engine::TaskCompletionSource<std::optional<SocialNetworkUser>> answer;
        answer.SetResult(user);
        return answer.GetTask();
    }
};

/// A dialog that stays open until the test answers it, each ask in turn.
class HeldDialog : public SocialSignInDialog {
public:
    engine::Task<std::optional<SocialNetworkUser>> Ask(std::vector<std::string>) override {
        // Every ask gets its own source, so a test can answer open dialogs by index and in any
        // order, and the size of the list tells how many were opened.
        asks.emplace_back();
        return asks.back().GetTask();
    }
    std::vector<engine::TaskCompletionSource<std::optional<SocialNetworkUser>>> asks;
};

class BgFacebookControllerTest : public PlatformFixture {
protected:
    // Controllers go first, while the network they were built on and the fixture members their
    // callbacks capture still exist. The base fixture is torn down last.
    void TearDown() override {
        for (auto& made : controllers)
            made->Destroy();
        controllers.clear();
        network.reset();
        PlatformFixture::TearDown();
    }

    // Replaces network and player on each call, so a second call within a test acts as the next
    // run of the app: what carries over is what the earlier run stored. Init has finished by the
    // time the controller is returned. The check uses EXPECT because ASSERT can't be used in a
    // function that returns a value.
    std::shared_ptr<BgFacebookController> MakeController() {
        network = engine::Object::Create<DesktopSocialNetwork>();
        network->SetSignInDialog(dialog);
        player = std::make_shared<PlayerModel>();
        // The recording callbacks capture the fixture, and their lists and counter are not reset
        // here, so they add up over all controllers made in one test.
        auto controller = engine::Object::Create<BgFacebookController>(BgFacebookController::Setup{
            .sdk = network,
            .player = player,
            .appId = "app-1",
            .baseUrl = "https://share.test",
            .graphHost = "https://graph.test",
            .defaultImage = defaultImage,
            .isSplashShown = [] { return false; },
            .showPreloader = [this](float alpha) { shown.push_back(alpha); },
            .hidePreloader = [this] { ++hidden; },
            .reportAnalyticsEvent = [this](const std::string& name) { events.push_back(name); },
            .opponentNickname = [] { return std::string("J&J Rose"); }});
        controllers.push_back(controller);
        auto init = controller->Init();
        EXPECT_TRUE(Finish(init));
        return controller;
    }

    // Tests compare this by pointer, so a picture counts as the default when it is this very
    // object.
    SpritePtr defaultImage = std::make_shared<engine::Sprite>(engine::Sprite{.key = "avatars/default"});

    bool Login(BgFacebookController& controller, bool force) {
        auto login = controller.Login(force);
        EXPECT_TRUE(Finish(login));
        return login.Get();
    }

    std::vector<std::shared_ptr<BgFacebookController>> controllers;
    std::shared_ptr<NamedDialog> dialog = std::make_shared<NamedDialog>();
    std::shared_ptr<DesktopSocialNetwork> network;
    std::shared_ptr<PlayerModel> player;
    std::vector<float> shown;
    int hidden = 0;
    std::vector<std::string> events;
};

TEST_F(BgFacebookControllerTest, OnlyAForcedLoginOpensTheDialogAndTheLoginIsKeptForTheNextRun) {
    std::vector<std::string> lines;
    // The hook captures the local list by reference and therefore has to be removed before the
    // test returns.
    engine::SetLogHook([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    dialog->user = SocialNetworkUser{
        .id = "77", .firstName = "Ana", .lastName = "Ruiz", .email = "ana@x.test", .gender = "female"};
    {
        auto controller = MakeController();
        EXPECT_FALSE(Login(*controller, false)) << "a guest at start";
        EXPECT_EQ(network->GetRecord().dialogsShown, 0);
        EXPECT_FALSE(player->fbUserData);

        EXPECT_TRUE(Login(*controller, true));
        EXPECT_EQ(network->GetRecord().dialogsShown, 1);
        ASSERT_TRUE(player->fbUserData);
        EXPECT_EQ(player->fbUserData->user_id, "77");
        // The network's "female" is turned into the one-letter form.
        EXPECT_EQ(player->fbUserData->gender, "F");
        EXPECT_EQ(player->fbUserData->email, "ana@x.test");
        EXPECT_THAT(events, ::testing::ElementsAre("Facebook Login Attempt", "Facebook Login Success"));
        // One entry for the guest login and one for the forced login, whereas the two analytics
        // events come from the forced one alone.
        EXPECT_THAT(shown, ::testing::ElementsAre(0.8f, 0.8f));
        EXPECT_EQ(hidden, 2) << "the preloader goes after every login";
    }
    // The network is a new object whose dialog count starts at zero, so zero below means that this
    // run answered from the stored login.
    auto again = MakeController();
    EXPECT_TRUE(Login(*again, false)) << "the next run finds the kept login";
    EXPECT_EQ(network->GetRecord().dialogsShown, 0);
    EXPECT_EQ(player->fbUserData->first_name, "Ana");

    again->LogOut();
    EXPECT_FALSE(player->fbUserData);
    EXPECT_FALSE(network->IsLoggedIn());
    engine::SetLogHook({});
    for (const auto& line : lines)
        EXPECT_FALSE(line.contains("ana@x.test") || line.contains("desktop-")) << "no e-mail or token: " << line;
}

TEST_F(BgFacebookControllerTest, MissingGenderBecomesCAndFailedDetailsLeaveAGuest) {
    dialog->user = SocialNetworkUser{.id = "5", .firstName = "Kim"};
    auto controller = MakeController();
    EXPECT_TRUE(Login(*controller, true));
    // The user above was given no gender, and the player data still gets a letter.
    EXPECT_EQ(player->fbUserData->gender, "c");

    // The network is signed in as user 5 at this point. The failure has to undo that as well as
    // empty the player data, or the two would disagree about who is connected.
    network->FailNext("graph down");
    EXPECT_FALSE(Login(*controller, true));
    EXPECT_FALSE(player->fbUserData);
    EXPECT_FALSE(network->IsLoggedIn()) << "failed details log the network out";
    EXPECT_EQ(hidden, 2);

    // The failed login left the network signed out, so a dialog closed without a user gives false.
    // On a network that is still signed in the same close gives true, as the next test shows.
    dialog->user.reset();
    EXPECT_FALSE(Login(*controller, true)) << "a cancelled dialog";
    EXPECT_FALSE(player->fbUserData);
}

TEST_F(BgFacebookControllerTest, ALoginThatANewerOneReplacesAnswersFalseAndTheNewerOneItsOwnDialog) {
    auto controller = MakeController();
    auto held = std::make_shared<HeldDialog>();
    network->SetSignInDialog(held);
    auto first = controller->Login(true);
    // A few frames let the first login reach its dialog before the second one starts, so both
    // dialogs are open together.
    loop.RunFrames(3);
    auto second = controller->Login(true);
    loop.RunFrames(3);
    ASSERT_EQ(held->asks.size(), 2U);

    // This signs the network in as user 31 although the login that asked is already replaced and
    // answers false. The second login picks that user up once its own dialog closes.
    held->asks[0].SetResult(SocialNetworkUser{.id = "31", .firstName = "Lea"});
    ASSERT_TRUE(Finish(first));
    EXPECT_FALSE(first.Get()) << "the replaced login does not switch the user as well";
    EXPECT_FALSE(second.IsDone()) << "the newer login waits for its own dialog";

    held->asks[1].SetResult(std::nullopt);
    ASSERT_TRUE(Finish(second));
    EXPECT_TRUE(second.Get()) << "its dialog closed on a network that is signed in";
    ASSERT_TRUE(player->fbUserData);
    EXPECT_EQ(player->fbUserData->user_id, "31");
}

TEST_F(BgFacebookControllerTest, ShareLinksEncodeEveryValueTheyAdd) {
    dialog->user = SocialNetworkUser{.id = "5", .firstName = "Kim"};
    auto controller = MakeController();
    EXPECT_TRUE(Login(*controller, true));
    player->SetLevel(4);
    // The nickname "J&J Rose" holds an ampersand and a space. Left as they are, the ampersand
    // would end the frd value after "J"; encoded it becomes J%26J%20Rose.
    auto share = controller->Share(FacebookShareEventId::PLAY_WITH_FRIEND_WIN_EVENT);
    ASSERT_TRUE(Finish(share));
    const auto& [kind, fields] = network->GetRecord().dialogs.back();
    EXPECT_EQ(kind, SocialDialog::FeedShare);
    // Slashes are encoded inside the image value but kept in the path, since just the values are
    // encoded. Dots, hyphens and underscores stay as they are.
    EXPECT_EQ(fields.at(0).second,
              "https://share.test/og/og_share.php?evt=6&frd=J%26J%20Rose&title=Beat%20your%20friends%21"
              "&desc=I%20just%20knocked%20out%20%5BF%5D%20in%20Zorivivava...%20Wanna%20be%20next%3F%21"
              "&image=app_assets%2FshareGraphics%2Ffb_brag_play_with_friend-won.png");

    controller->LogOut();
    auto refused = controller->Share(FacebookShareEventId::LEVEL_UP_EVENT);
    // The refused share still finishes as a task; the exception comes out when its result is read.
    ASSERT_TRUE(Finish(refused));
    EXPECT_THROW(refused.Get(), std::runtime_error) << "no post without a connected player";
}

TEST_F(BgFacebookControllerTest, AUsersPictureIsAskedOfTheGraphHostAndIsTheDefaultWhenNoneLoads) {
    auto controller = MakeController();
    auto opponent = std::make_shared<OpponentModel>();
    opponent->fbId = "4242";
    SpritePtr updated;
    opponent->onProfilePictureUpdate += [&](const SpritePtr& picture) { updated = picture; };

    // The extension takes a plain pointer; the fixture's list keeps the controller alive until
    // teardown.
    auto download = UserModelExtension::DownloadImage(opponent, controller.get()).AsTask();
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(download.Get(), defaultImage) << "the desktop network serves no picture";
    // The task's answer, the model's picture and the update event all have to deliver the same
    // object, so a listener and a caller that awaits the task show the same picture.
    EXPECT_EQ(opponent->profilePicture(), defaultImage);
    EXPECT_EQ(updated, defaultImage);
    EXPECT_THAT(network->GetRecord().pictures,
                testing::ElementsAre("https://graph.test/4242/picture?width=200&height=200"));
}

TEST_F(BgFacebookControllerTest, PicturesOfOthersComeFromABoundedCacheAndANonImageGivesTheDefault) {
    // Called for the network it sets up; the controller under test is the one created next.
    MakeController();
    auto api = engine::Object::Create<FacebookController>(network);
    api->DefaultFacebookImage = std::make_shared<engine::Sprite>();
    int downloads = 0;
    // Replaces the real loader so that each download can be counted. An id of "bad" ends up as a
    // path segment of the address and gets null, which stands for a body that is no image.
    api->loadPicture = [&](std::string url, int, int) {
        ++downloads;
        engine::TaskCompletionSource<SpritePtr> body;
        body.SetResult(url.find("/bad/") == std::string::npos ? std::make_shared<engine::Sprite>() : nullptr);
        return body.GetTask();
    };
    auto picture = [&](const std::string& id, bool useCache) {
        auto request = api->GetUserPicture(id, 200, 200, useCache);
        EXPECT_TRUE(request.IsDone()) << id;
        return request.Get();
    };

    const SpritePtr first = picture("p0", true);
    EXPECT_EQ(picture("p0", false), first) << "a cached picture answers even when the caller asks for no cache";
    EXPECT_EQ(downloads, 1);
    // p0 and these fifty make 51 pictures and 51 downloads. The cache stays at its limit, so p0
    // has been dropped and asking for it again is download 52.
    for (int i = 1; i <= 50; ++i)
        picture("p" + std::to_string(i), true);
    EXPECT_EQ(api->CachedPictures(), FacebookController::OPPO_CACHE_SIZE);
    picture("p0", true);
    EXPECT_EQ(downloads, 52) << "the oldest picture made room for the fifty-first";

    EXPECT_EQ(picture("bad", true), api->DefaultFacebookImage);
    // Two requests for "bad" take the count from 52 to 54; had the default been cached under that
    // id, it would have stopped at 53.
    picture("bad", true);
    EXPECT_EQ(downloads, 54) << "the default picture is never cached";
    api->Destroy();
}

TEST(FacebookControllerTest, SafeAppendKeepsThePaymentRequestIdBelow256Characters) {
    auto json = engine::Json::Object({{"a", "b"}});
    // The starting text {"a":"b"} has 9 characters, so the value below gets 255 - 9 - 7 = 239 and
    // the whole text comes to exactly 255, the longest that is accepted.
    const std::size_t base = json.Dump().size();
    // ,"k":"VALUE" adds 7 characters around the value.
    EXPECT_TRUE(FacebookController::SafeAppend("k", std::string(255 - base - 7, 'x'), json));
    EXPECT_EQ(json.Dump().size(), 255u);
    const auto before = json.Dump();
    // This member would add 8 characters and bring the text to 263. A refusal has to leave the
    // object as it was, because the caller goes on using it.
    EXPECT_FALSE(FacebookController::SafeAppend("m", "y", json));
    EXPECT_EQ(json.Dump(), before) << "a member that would reach 256 is left out";
}

} // namespace
} // namespace zuviva
