/*
 * Feeds message texts through a BgCommander into the handlers set up by
 * RegisterProgressionCommands and checks what becomes of the player, the profile and the level-up.
 * Receive parses and executes a text in one call, and the tests look at the outcome right after it
 * without running a frame. The profile's hook and the command hooks write into the same `steps`,
 * so that list also shows the order in which they were called.
 */
#include "progression/ProgressionCommands.h"

#include "../engine/async/AsyncFixture.h"
#include "comms/codec/BgMessages.h"
#include "comms/codec/Encoder.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "progression/levels/LevelUpController.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

class ProgressionCommandsTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        player->SetAvatarId("fox");
        player->SetNickname("Old");
        profile = std::make_shared<ZuvivaPlayerProfileController>(
            player, ZuvivaPlayerProfileController::Hooks{
                        {}, {}, [this](UpdateDetailsMessage message) { steps.push_back(message.description); }});
        levelUp = engine::Object::Create<LevelUpController>(player, profile, LevelUpController::Hooks{});
        levelUp->OnLevelUp.Subscribe(*levelUp, [this](const LevelUpData& data) { announced.push_back(data); });
        commander = std::make_unique<BgCommander>();
        RegisterProgressionCommands(*commander, player, *levelUp, profile,
                                    {[this](const MMessage&) { steps.push_back("rate-us"); },
                                     [this] { steps.push_back("refresh"); }, [this] { steps.push_back("clear"); }});
    }
    // The commander goes first, since its handlers were registered with a reference to `levelUp`;
    // both are gone before the base fixture tears down.
    void TearDown() override {
        commander.reset();
        levelUp->DestroyImmediately();
        levelUp.reset();
        AsyncFixture::TearDown();
    }

    void Receive(std::string_view text) { commander->ExecuteCommand(*BgMessages::FromString(text)); }

    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<ZuvivaPlayerProfileController> profile;
    std::shared_ptr<LevelUpController> levelUp;
    std::unique_ptr<BgCommander> commander;
    std::vector<LevelUpData> announced;
    std::vector<std::string> steps;
};

TEST_F(ProgressionCommandsTest, ALevelUpIsAnnouncedAtOnceAndKeptForTheMatchsEnd) {
    player->SetLevel(9);
    // The balance of 3,000,000,000 lies above the signed 32-bit limit of 2,147,483,647, so a
    // narrower field on its way would fail the check below.
    Receive("LB{7,10,35,500,3000000000,1200,90000,1,2,3}");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].PreviousLevel, 9);
    EXPECT_EQ(announced[0].UpdatedBalance, 3'000'000'000);
    EXPECT_EQ(player->level(), 9) << "the level changes only when the result is shown";
    EXPECT_TRUE(levelUp->HasPendingLevelUp());
    EXPECT_THAT(steps, ElementsAre("rate-us"));
    EXPECT_FALSE(commander->IsLocked());
}

TEST_F(ProgressionCommandsTest, AProfileAnswerIsToldAndOnlyAnAcceptedChangeIsKept) {
    // Only proposes the details: the player keeps "Old" and "fox" through the refusal and takes
    // the new ones with the accepting answer.
    profile->UpdateModelWithNewDetails(UpdatePlayerDetails("New", "owl"));
    Receive("L4{2}");
    EXPECT_EQ(player->nickname(), "Old");
    EXPECT_EQ(player->avatarId(), "fox");
    Receive("L4{0}");
    EXPECT_EQ(player->nickname(), "New");
    EXPECT_EQ(player->avatarId(), "owl");
    Receive("L4{3}");
    // Three answers give seven steps: each text follows directly on a clear, the last text is
    // empty, and there is a single refresh.
    EXPECT_THAT(steps, ElementsAre("clear", "Please try another name", "refresh", "clear",
                                   "Your profile has been updated", "clear", ""));
    EXPECT_FALSE(commander->IsLocked());
}

} // namespace
} // namespace zuviva
