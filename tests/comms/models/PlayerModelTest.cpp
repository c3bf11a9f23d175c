/*
 * Checks which setters of a player tell their listeners, how users are judged by their ids, names
 * and level, and how a profile picture is fetched. Nickname, login token, user id and tile skin
 * tell of a change, whereas a balance is told even when the same value is set again. The picture
 * test runs one opponent through failure, an avatar without a download, and a real download, so
 * its steps depend on their order.
 */
#include "comms/models/player/PlayerModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/UserModelExtension.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/render/Sprite.h"

#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class PlayerModelTest : public ModelsFixture {};

TEST_F(PlayerModelTest, TellsOfNameTokenAndIdOnlyWhenTheyChange) {
    PlayerModel player;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> tokens;
    std::vector<std::pair<int, int>> ids;
    player.NameChanged.Subscribe(owner, [&](const std::string& name) { names.push_back(name); });
    player.onLoginTokenChange.Subscribe(owner, [&](const auto& change) { tokens.push_back(change); });
    player.onUserIdChange.Subscribe(owner, [&](const auto& change) { ids.push_back(change); });

    player.SetNickname("Ana");
    player.SetNickname("Ana");
    player.SetLoginToken("t1");
    player.SetLoginToken("t1");
    player.SetLoginToken("t2");
    player.SetUserId(0);
    player.SetUserId(42);

    EXPECT_THAT(names, ElementsAre("Ana"));
    // The pair holds the new value first and the old one second; before the first token the old
    // value is empty.
    EXPECT_THAT(tokens, ElementsAre(Pair("t1", ""), Pair("t2", "t1")));
    // A fresh player already has the id 0, so setting 0 tells nothing.
    EXPECT_THAT(ids, ElementsAre(Pair(42, 0)));
    EXPECT_EQ(player.Token(), "t2");
}

TEST_F(PlayerModelTest, TellsOfBalanceLevelAndXpOnEverySet) {
    PlayerModel player;
    std::vector<std::int64_t> balances;
    int levels = 0;
    int skins = 0;
    player.onBalanceUpdate.Subscribe(owner, [&](std::int64_t balance) { balances.push_back(balance); });
    player.LevelUpdated.Subscribe(owner, [&](int) { ++levels; });
    player.TileSkinChanged.Subscribe(owner, [&](int) { ++skins; });
    player.SetBalance(5'000'000'000);
    player.SetBalance(5'000'000'000);
    player.SetLevel(1);
    // 0 is the skin a fresh player has, so this call is silent and the count of 1 comes from the
    // 3.
    player.SetSelectedTileSkinId(0);
    player.SetSelectedTileSkinId(3);
    EXPECT_THAT(balances, ElementsAre(5'000'000'000, 5'000'000'000));
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(skins, 1);
}

TEST_F(PlayerModelTest, JudgesSocialNetworkIdsPerKindOfUser) {
    PlayerModel player;
    EXPECT_FALSE(player.GetFbId());
    EXPECT_FALSE(player.HasValidFbId());
    // Having Facebook data is enough to count as connected, even with the id "0". An opponent with
    // that same id is judged to have no valid one.
    player.fbUserData = FacebookData{"0", "A", "B"};
    EXPECT_TRUE(player.IsConnectedToFacebook());

    OpponentModel opponent;
    opponent.fbId = "0";
    EXPECT_FALSE(opponent.HasValidFbId());
    opponent.fbId = "1234";
    EXPECT_TRUE(opponent.HasValidFbId());
    EXPECT_FALSE(opponent.HasValidAvatarId());
    opponent.avatarId = "a7";
    EXPECT_TRUE(opponent.HasValidAvatarId());
    EXPECT_TRUE(opponent.IsOpponent());
    EXPECT_FALSE(player.IsOpponent());

    std::int64_t told = 0;
    // For an opponent this is a callback that can be assigned directly, with no owner to subscribe
    // under as for a player.
    opponent.onBalanceUpdate = [&](std::int64_t balance) { told = balance; };
    opponent.SetBalance(77);
    EXPECT_EQ(told, 77);
}

TEST_F(PlayerModelTest, TellsGeneratedNamesFromChosenOnes) {
    // A generated name starts with "pl", in either case, and three digits; what follows does not
    // matter, so PL123x is generated too. Two digits are too few, and xpl123 does not start with
    // it. Empty and blank names count as no nickname.
    const std::vector<std::pair<std::string, bool>> cases{{"pl123", false}, {"PL123x", false}, {"pl12a", true},
                                                          {"pl12", true},   {"   ", false},    {"", false},
                                                          {"Maria", true},  {"xpl123", true}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(HasNickname(name), expected) << '"' << name << '"';
}

TEST_F(PlayerModelTest, MarksSpecialNewUsersAndSendsABonusCodeOnce) {
    PlayerModel campaign;
    campaign.isNewUser = true;
    campaign.cid = "21212";
    campaign.UpdateSpecialNewUser();
    EXPECT_TRUE(campaign.isSpecialNewUser);

    PlayerModel other;
    other.isNewUser = true;
    other.cid = "7";
    other.UpdateSpecialNewUser();
    EXPECT_FALSE(other.isSpecialNewUser);
    // The cid 7 did not make this new user special, but reaching level 2 does. The flag changes
    // when UpdateSpecialNewUser runs again.
    other.SetLevel(2);
    other.UpdateSpecialNewUser();
    EXPECT_TRUE(other.isSpecialNewUser);

    EXPECT_FALSE(other.CheckUserIsLoggedIn("L3"));
    EXPECT_THAT(errors, ElementsAre(" USER NOT LOGGED IN ERROR while:L3"));
    other.userLoggedIn = true;
    EXPECT_TRUE(other.CheckUserIsLoggedIn("L3"));

    other.bonusCode = "WELCOME";
    EXPECT_EQ(other.TakeBonusCodeForLogin(), "WELCOME");
    // Taking the code empties it, so a second login sends none.
    EXPECT_EQ(other.TakeBonusCodeForLogin(), "");
}

// Answers picture requests from one shared source that stays open until the test sets its result,
// so a download can be held halfway. `asked` notes each request as id, "@" and size.
class Pictures final : public SocialPictureSource {
public:
    engine::Promise<SpritePtr> GetUserPicture(const std::string& fbId, int width, int height, bool) override {
        asked.push_back(fbId + "@" + std::to_string(width) + "x" + std::to_string(height));
        return source.GetTask();
    }
    engine::TaskCompletionSource<SpritePtr> source;
    std::vector<std::string> asked;
};

TEST_F(PlayerModelTest, DownloadsThePictureThatTheUserHas) {
    Pictures pictures;
    auto opponent = std::make_shared<OpponentModel>();
    opponent->fbId = "0";
    std::string failure;
    UserModelExtension::DownloadImage(opponent, &pictures).Catch([&](std::exception_ptr error) {
        try {
            // An exception_ptr has to be rethrown before its message can be read. Returning an
            // empty sprite afterwards lets the promise end normally.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        return SpritePtr{};
    });
    EXPECT_EQ(failure, "OpponentModel doesn't have a valid fb id:0 or a valid avatar id:");

    opponent->avatarId = "a3";
    // With an avatar id alone, the download succeeds with no sprite and does not ask the picture
    // source.
    EXPECT_EQ(UserModelExtension::DownloadImage(opponent, &pictures).AsTask().Get(), nullptr);
    EXPECT_TRUE(pictures.asked.empty());

    int told = 0;
    // Subscribed after the first two downloads, so the count covers the third alone.
    opponent->onProfilePictureUpdate += [&](const SpritePtr&) { ++told; };
    opponent->fbId = "1234";
    auto download = UserModelExtension::DownloadImage(opponent, &pictures);
    EXPECT_EQ(told, 2) << "the old picture goes first, once for each step";
    auto sprite = std::make_shared<engine::Sprite>();
    // The result is set after the first two notices are counted; set any earlier, the third could
    // not be told apart from them.
    pictures.source.SetResult(sprite);
    EXPECT_EQ(download.AsTask().Get(), sprite);
    EXPECT_EQ(opponent->profilePicture(), sprite);
    EXPECT_EQ(told, 3);
    EXPECT_THAT(pictures.asked, ElementsAre("1234@200x200"));
}

} // namespace
} // namespace zuviva
