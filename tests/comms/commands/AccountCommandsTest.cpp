/*
 * Feeds server answers to the registered account commands and checks what reaches the player model
 * and the error log. The fixture registers the commands with the player it keeps, so the effects
 * of Execute can be read from that object.
 */
#include "comms/commands/AccountCommands.h"

#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "tests/comms/models/ModelsFixture.h"

namespace zuviva {
namespace {

class AccountCommandsTest : public ModelsFixture {
protected:
    void SetUp() override {
        ModelsFixture::SetUp();
        RegisterAccountCommands(commander, player);
    }

    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    BgCommander commander;
};

TEST_F(AccountCommandsTest, StatisticsKeepGamesRingAndCupAndAFigureThatIsNoNumberChangesNothing) {
    auto& statistics = commander.GetCommand<UserStatisticCommand>();
    // Counting from zero, the games are item 0, the ring item 10 and the cup item 13; the empty
    // items between keep the cup in its place.
    statistics.Execute(Message("LA{42,0.5,3,7,0.25,4,5000,12345678901,2,1,6,,,9}"));
    EXPECT_EQ(player->gamePlayed, 42);
    EXPECT_EQ(player->bestRing(), 6);
    EXPECT_EQ(player->cupId(), 9);

    // Item 0 reads well as 50, yet it must not be stored when item 5 fails, so nothing may be
    // written before all items are read.
    EXPECT_THROW(statistics.Execute(Message("LA{50,0.5,3,7,0.25,x,5000,1,2,1,8,,,10}")), MessageReadError);
    // This answer ends at item 10, so the cup is missing.
    EXPECT_THROW(statistics.Execute(Message("LA{50,0.5,3,7,0.25,4,5000,1,2,1,8}")), MessageReadError);
    EXPECT_EQ(player->gamePlayed, 42);
    EXPECT_EQ(player->bestRing(), 6);
    EXPECT_FALSE(commander.IsLocked()) << "a failed read frees the queue";
}

TEST_F(AccountCommandsTest, AFailedInstallDataAnswerIsLoggedWithItsStatus) {
    auto& install = commander.GetCommand<SendInstallDataCommand>();
    // Status 0 is the success case and logs no error.
    install.Execute(Message("LH{0}"));
    EXPECT_TRUE(errors.empty());
    install.Execute(Message("LH{3}"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Install Data sent Failure. status:3"));
}

} // namespace
} // namespace zuviva
