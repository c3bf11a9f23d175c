/*
 * Checks both directions of the login exchange: the request built from the models, and the reply
 * that a command writes back into them. The fixture installs the storage services, then takes the
 * models from Bg. One helper builds a complete reply, which the tests vary by match, newness and
 * level, cut short, or alter at one position. Replies run through a BgCommander, so its queue lock
 * is checked along with the models.
 */
#include <gmock/gmock.h>

#include "comms/codec/MessageReadExtensions.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/login/LoginCommand.h"
#include "core/login/LoginController.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {
namespace {

namespace MW = MessageWriteExtension;

class LoginControllerTest : public ::testing::Test {
protected:
    // The services go in before Bg::M() builds the models, so that a lookup made during that
    // building finds them. The device id set here comes back as the first value of the login
    // request.
    void SetUp() override {
        engine::Services::Install(std::make_shared<engine::DataFolder>());
        engine::Services::Install(std::make_shared<engine::StoredSettings>());
        models = &Bg::M();
        models->device->deviceId = "dev-1";
    }
    void TearDown() override { Bg::Destroy(); }

    /// A login reply with every position the command reads, for user 7 in match `gameId`.
    static MMessage Reply(std::int64_t gameId, int newUser, int level) {
        MMessage reply{"L1"};
        auto& items = reply.Params();
        const std::vector<std::string> texts{"7", "Ann", "tok-7", "1234", "12.5"};
        for (const auto& text : texts)
            MW::Add(items, text);
        // The level travels as the first number inside one composite value, not as a position of
        // its own.
        const std::vector<int> levelBlock{level, 40};
        MW::AddComp(items, levelBlock);
        MW::Add(items, "IL");
        MW::Add(items, gameId);
        for (const int value : {0, 1, newUser, 5, 0, 2})
            MW::Add(items, value);
        MW::Add(items, "1.0");
        // Filler brings the list to exactly 34 values, which puts the tile skin at index 34, the
        // last position. A value added above shortens the filler and leaves the skin where it is.
        while (items.size() < 34)
            MW::Add(items, "3");
        auto skin = std::make_shared<CompositeParam>();
        MW::Add(skin->Params(), 4);
        MW::AddComp(items, skin);
        return reply;
    }

    BgModel* models = nullptr;
};

TEST_F(LoginControllerTest, TheLoginRequestCarriesTheModelsInItsSeventeenPlacesAndEachBonusCodeOnce) {
    PlayerModel& player = *models->player;
    player.SetLoginToken("tok");
    player.ip = "10.1.2.3";
    player.cid = "77";
    player.bonusCode = "ABC";

    const auto first = LoginController::CreateLogin(false, player.TakeBonusCodeForLogin());
    EXPECT_EQ(first.Code(), "L1");
    EXPECT_EQ(first.Params().size(), 17u);
    // A composite shows in braces and an empty value shows as nothing between commas. The comma at
    // the end therefore stands for an empty seventeenth value.
    EXPECT_EQ(JoinDisplayForms(first.Params()), "dev-1,2,1000000,{},{},tok,10.1.2.3,{0,77,0,0,},ABC,0,3,0,,,en,{},");

    // The first take emptied the code, so the ninth value is now blank while the others repeat.
    const auto relogin = LoginController::CreateLogin(false, player.TakeBonusCodeForLogin());
    EXPECT_EQ(JoinDisplayForms(relogin.Params()), "dev-1,2,1000000,{},{},tok,10.1.2.3,{0,77,0,0,},,0,3,0,,,en,{},")
        << "a code goes out with one login only";

    player.fbUserData = FacebookData{
        .user_id = "9", .first_name = "Al", .last_name = "Bo", .middle_name = "Cy", .email = "al@x.io", .gender = "M"};
    const auto social = LoginController::CreateLogin(true, "");
    // The true flag turns the tenth value from 0 to 1, and the fourth now holds the Facebook data.
    // Inside it the gender comes before an empty place and the email comes last, unlike the order
    // of the initializer above.
    EXPECT_EQ(JoinDisplayForms(social.Params()),
              "dev-1,2,1000000,{9,Al,Bo,Cy,M,,al@x.io},{},tok,10.1.2.3,{0,77,0,0,},,1,3,0,,,en,{},");
}

TEST_F(LoginControllerTest, TheLoginReplyFillsThePlayerAndTellsOfAMatchStillRunning) {
    BgCommander commander;
    commander.Create<LoginCommand>();
    struct Case {
        std::int64_t gameId;
        int newUser;
        int level;
        bool reconnecting;
        bool specialNewUser;
    };
    // The cases part the two flags. New at level 1 is not special, new at level 2 is, and match 42
    // with an old user sets reconnecting alone.
    for (const Case& c : {Case{0, 1, 1, false, false}, Case{42, 0, 3, true, false}, Case{0, 1, 2, false, true}}) {
        // Fresh models for each case keep one reply's values from passing the checks of the next.
        // The pointer has to be fetched again after Destroy, and the same commander goes on to
        // fill the new models.
        Bg::Destroy();
        models = &Bg::M();
        commander.ExecuteCommand(Reply(c.gameId, c.newUser, c.level));
        const PlayerModel& player = *models->player;
        EXPECT_EQ(player.user_id(), 7);
        EXPECT_EQ(player.nickname(), "Ann");
        EXPECT_EQ(player.Token(), "tok-7");
        EXPECT_EQ(player.balance(), 1234);
        EXPECT_EQ(player.DisplayedCoinsBalance, 1234);
        EXPECT_EQ(player.level(), c.level);
        EXPECT_EQ(player.country(), "IL");
        EXPECT_TRUE(player.userLoggedIn);
        EXPECT_EQ(player.numGames, 5);
        EXPECT_EQ(player.isNewUser, c.newUser == 1);
        EXPECT_EQ(player.isSpecialNewUser, c.specialNewUser) << "level 2 makes a new user special";
        EXPECT_EQ(player.SelectedTileSkinId(), 4);
        EXPECT_EQ(models->lobby->IsReconnectingToGame, c.reconnecting);
        EXPECT_EQ(models->game->GameId, c.gameId);
        EXPECT_FALSE(commander.IsLocked()) << "the reply holds the queue only while it runs";
    }
}

TEST_F(LoginControllerTest, AReplyCutBeforeTheTileSkinKeepsWhatCameBeforeAndFreesTheQueue) {
    BgCommander commander;
    commander.Create<LoginCommand>();
    MMessage reply = Reply(0, 0, 6);
    // Set ahead of both replies, so that the last check can see it outlive an empty status.
    models->player->loginAccountStatus = PlayerModel::LoginAccountStatus::PURCHASES_BANNED;
    // Drops the skin at index 34, so the read fails at the end of the list with the balance and
    // level already stored.
    reply.Params().pop_back();
    EXPECT_THROW(commander.ExecuteCommand(reply), MessageReadError);
    const PlayerModel& player = *models->player;
    EXPECT_EQ(player.balance(), 1234);
    EXPECT_EQ(player.level(), 6);
    // The country sits at index 6 of the message, well before the skin, but the command stores it
    // only after reading the skin. What a cut reply leaves behind follows the command's order, not
    // the message's.
    EXPECT_EQ(player.country(), "") << "the country comes after the skin";
    // The lock is released even though the exception passes through ExecuteCommand to the caller.
    EXPECT_FALSE(commander.IsLocked());

    // An empty account status keeps the one held.
    MMessage whole = Reply(0, 0, 6);
    whole.Params()[LoginCommand::LOGIN_ACCOUNT_STATUS_IDX] = std::make_shared<SimpleParam>();
    commander.ExecuteCommand(whole);
    EXPECT_EQ(models->player->country(), "IL");
    EXPECT_EQ(models->player->loginAccountStatus, PlayerModel::LoginAccountStatus::PURCHASES_BANNED);
}

} // namespace
} // namespace zuviva
