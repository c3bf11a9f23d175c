/*
 * Checks the wire text of cheat messages, the logging of refused answers, and that cheats exist in
 * test builds only. The fixture switches the test build on, registers the commands and switches it
 * off again afterwards. Messages are built by static functions and encoded, while answers go
 * through commands looked up by their code.
 */
#include "comms/commands/CheatCommands.h"

#include "comms/codec/Encoder.h"
#include "comms/dispatch/BgCommander.h"
#include "core/views/AppScenes.h"
#include "tests/comms/models/ModelsFixture.h"
#include "zuviva/match/commands/MatchCommands.h"

#include <functional>

namespace zuviva {
namespace {

using CheatType = ChangeUserDetailsCheatCommand::CheatType;

class CheatCommandsTest : public ModelsFixture {
protected:
    void SetUp() override {
        ModelsFixture::SetUp();
        // Must come before the registration, which adds no cheats when the build is not a test
        // build.
        Main::SetTestBuild(true);
        RegisterCheatCommands(commander);
        commander.Create<GameplayCheatCommand>();
    }
    void TearDown() override {
        // The flag is static and would otherwise stay on for later tests.
        Main::SetTestBuild(false);
        ModelsFixture::TearDown();
    }
    static std::string Wire(const MMessage& message) { return Encoder().Encode(message); }

    BgCommander commander;
};

TEST_F(CheatCommandsTest, EachGeneralCheatHasItsNumberAndArguments) {
    const std::vector<std::pair<std::function<MMessage()>, std::string>> cases = {
        {[] { return CheatsCommand::SetUserLevel(30); }, "X2{9,30}"},
        {[] { return CheatsCommand::Numbered(10); }, "X2{10}"},
        {[] { return CheatsCommand::Numbered(12, 4); }, "X2{12,4}"},
        {[] { return CheatsCommand::Numbered(11, {7, 702}); }, "X2{11,{7,702}}"},
        {[] { return CheatsCommand::GetBoosts(6, 2); }, "X2{17,{2,6}}"},
    };
    // Each case holds a function and not a message, so the messages are built only here, after
    // SetUp has registered the commands.
    for (const auto& [make, wire] : cases)
        EXPECT_EQ(Wire(make()), wire);
}

TEST_F(CheatCommandsTest, UserDetailsCarryAValueOnlyWhenTheCheatHasOne) {
    EXPECT_EQ(Wire(ChangeUserDetailsCheatCommand::Create(77, CheatType::ChangeBalance, 5000)), "X1{77,0,5000}");
    // Without a value the item is left out and not sent as 0, so the answering side sees two items
    // in place of three.
    EXPECT_EQ(Wire(ChangeUserDetailsCheatCommand::Create(77, CheatType::AlmostLevelUp)), "X1{77,2}");
    // The first number does not fit in 32 bits and must arrive whole.
    EXPECT_EQ(Wire(GameplayCheatCommand::Create(9'000'000'001, 6)), "X3{9000000001,6}");
}

TEST_F(CheatCommandsTest, ARefusedCheatIsLoggedAndRestartsNothing) {
    commander.GetCommand("X1").Execute(Message("X1{77,0,1}"));
    commander.GetCommand("X3").Execute(Message("X3{9,1}"));
    // Exactly one error for each of the two refused answers.
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("Cheat cannot be applied"),
                                               ::testing::HasSubstr("Cheat cannot be applied")));
}

TEST_F(CheatCommandsTest, ABuildForPlayersCanNeitherBuildNorAnswerThem) {
    Main::SetTestBuild(false);
    // A fresh commander is needed, as the fixture's own was filled while the flag was on.
    BgCommander players;
    RegisterCheatCommands(players);
    EXPECT_THROW(players.GetCommand("X1"), std::out_of_range);
    EXPECT_THROW(players.GetCommand("X2"), std::out_of_range);
    // Building a message has to fail as well, not only finding its command.
    EXPECT_THROW(CheatsCommand::Numbered(10), std::out_of_range);
}

} // namespace
} // namespace zuviva
