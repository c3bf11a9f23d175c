/*
 * Runs console lines against a real sandbox with one logged-in loopback client, and checks the
 * answer, the account's state and the frames the client receives. The fixture starts the server,
 * logs in a device and keeps a pointer to its account, which shows changes as they happen. The
 * sandbox moves only while the client polls it, so waiting for a frame is also what lets the
 * server work. Commands that need a new login drop the connection, and the test then connects
 * again.
 */
#include "sandbox/Console.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "sandbox/missions/MissionService.h"

#include <gmock/gmock.h>

#include "engine/storage/DataFolder.h"
#include "sandbox/Sandbox.h"
#include "sandbox/quest/QuestService.h"
#include "tests/sandbox/SandboxClient.h"

namespace sandbox {
namespace {

using namespace testing_support;
using testing::HasSubstr;
using testing::StartsWith;

class ConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        Settings settings;
        // The data lies in a temporary folder that each test has for itself, so no account carries
        // over from one test to the next.
        settings.dataFolder = _folder.Path() / "data";
        server = std::make_unique<Sandbox>(std::move(settings));
        server->Start();
        client = std::make_unique<Client>(server->SocketPort());
        client->Write(Frame(LoginText("device-1")));
        ASSERT_THAT(client->ReadFrame(*server), StartsWith("L1{"));
        account = server->FindAccountByDevice("device-1");
        ASSERT_NE(account, nullptr);
    }

    /// The next frame of that code, passing over the others that a login sends.
    std::string NextFrame(std::string_view code) {
        // Frames passed over are gone for good, so frames must be asked for in the order they
        // arrive. An empty frame means that none came in time, and it ends the loop.
        for (std::string frame = client->ReadFrame(*server); !frame.empty(); frame = client->ReadFrame(*server))
            if (frame.starts_with(code))
                return frame;
        return {};
    }

    // Members are destroyed in reverse order: the client disconnects first, then the server goes,
    // and the folder it writes to goes last.
    engine::TemporaryFolder _folder;
    std::unique_ptr<Sandbox> server;
    std::unique_ptr<Client> client;
    const Account* account = nullptr;
};

TEST_F(ConsoleTest, GivesTheLoggedInAccountsALevelGoodsAndRollsThatTheAppHearsOf) {
    Console console(*server);
    // The balance is copied, because `account` points to the server's live object and would show
    // the new value on both sides.
    const std::int64_t coins = account->balance;

    EXPECT_EQ(console.Run("level 9"), "level to 1 account(s)");
    EXPECT_EQ(account->level, 9);
    EXPECT_GT(account->balance, coins) << "the levels' bonuses are paid";
    EXPECT_THAT(NextFrame("LB"), StartsWith("LB{"));

    const int rolls = server->Get<BoardGameService>().Rolls(account->id);
    EXPECT_EQ(console.Run("dice 3"), "dice to 1 account(s)");
    EXPECT_EQ(server->Get<BoardGameService>().Rolls(account->id), rolls + 3);
    EXPECT_EQ(NextFrame("QB"), "QB{3}");

    // Goods reach the app with its next login, so the connection is dropped for it to log in again.
    EXPECT_EQ(console.Run("goods G 500"), "goods to 1 account(s)");
    // at() throws when the purse has no entry, so goods that were never given fail here too.
    EXPECT_EQ(account->goods.at("G"), 500);
    EXPECT_TRUE(client->Closed(*server));
}

TEST_F(ConsoleTest, CompletesAMissionChallengeAndAQuestStageAsMatchesWouldAndSendsTheQuest) {
    Console console(*server);
    ASSERT_EQ(console.Run("level 6"), "level to 1 account(s)");
    // The console counts challenges from 1 and the JSON from 0, so "mission 1 2" is read back at
    // index 0. The state and the count are taken together, so one comparison covers both.
    const auto challenge = [&](std::size_t index) {
        const auto mission = server->Get<MissionService>().MissionJson(account->id);
        return std::pair(mission["chs"][index]["cSs"].AsString(), mission["chs"][index]["uCPs"].AsInt());
    };

    // Short of its threshold the challenge counts on; at it, it waits for its claim.
    EXPECT_EQ(console.Run("mission 1 2"), "mission to 1 account(s)");
    EXPECT_EQ(challenge(0), std::pair(std::string("I"), 2));
    EXPECT_EQ(console.Run("mission 1 3"), "mission to 1 account(s)");
    EXPECT_EQ(challenge(0), std::pair(std::string("C"), 3));

    // The points reach the first stage, not the second, and the app is sent the quest as it now stands.
    client->ignored.erase("D1");
    EXPECT_EQ(console.Run("quest 120"), "quest to 1 account(s)");
    const auto standing = server->Get<QuestService>().StandingOf(account->id);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->points, 120);
    EXPECT_THAT(standing->states, testing::ElementsAre("C", "", "", ""));
    // The login's own list, from before the quest's level, comes first.
    std::string sent = NextFrame("D1");
    while (sent == "D1{{}}")
        sent = NextFrame("D1");
    // The stage's entry carries the same "C" as the first of the standing's states, next to the
    // 120 points.
    EXPECT_THAT(sent, testing::AllOf(StartsWith("D1{{{7,"), HasSubstr(",120,250,"), HasSubstr("{{701,1,C}}")));
}

TEST_F(ConsoleTest, RefusesALevelGoodsOrRollsItCannotReadAndChangesNothing) {
    Console console(*server);
    // This is a full copy, not a reference, so the comparison after the refused lines covers every
    // field that the account's equality looks at.
    const Account before = *account;
    const int rolls = server->Get<BoardGameService>().Rolls(account->id);
    // The lines stand on both sides of each limit: levels 0 and 201 around 1 to 200, dice 0 and 7
    // around 1 to 6. Missing, surplus, negative and wordy arguments are refused with the same
    // hint. In "roll 6 7" one bad die spoils the whole line.
    const std::pair<std::string, std::string> cases[] = {
        {"level", "level takes a level from 1 to 200"},
        {"level 0", "level takes a level from 1 to 200"},
        {"level 201", "level takes a level from 1 to 200"},
        {"level nine", "level takes a level from 1 to 200"},
        {"goods G", "goods takes a type and a quantity"},
        {"goods G -5", "goods takes a type and a quantity"},
        {"goods G 5 6", "goods takes a type and a quantity"},
        {"dice 0", "dice takes a number of rolls"},
        {"dice many", "dice takes a number of rolls"},
        {"mission 1", "mission takes a challenge"},
        {"mission 4 1", "mission takes a challenge"},
        {"mission 1 -1", "mission takes a challenge"},
        {"mission 1 2 3", "mission takes a challenge"},
        {"quest", "quest takes points"},
        {"quest -5", "quest takes points"},
        {"quest lots", "quest takes points"},
        {"roll", "roll takes dice from 1 to 6"},
        {"roll 6 7", "roll takes dice from 1 to 6"},
        {"roll 0", "roll takes dice from 1 to 6"},
        {"minigame", "minigame takes lobby or ticket"},
        {"minigame free", "minigame takes lobby or ticket"},
    };
    for (const auto& [line, why] : cases)
        EXPECT_THAT(console.Run(line), HasSubstr(why)) << line;
    EXPECT_EQ(*account, before);
    // Rolls and mission progress are asked of their services, so they are checked besides the
    // account.
    EXPECT_EQ(server->Get<BoardGameService>().Rolls(account->id), rolls);
    EXPECT_EQ(server->Get<MissionService>().MissionJson(account->id)["chs"][0]["uCPs"].AsInt(), 0);
}

TEST_F(ConsoleTest, SwitchesTheMiniGameToALobbyPlanWhoseCoolDownThePlanAndTheProgressBothName) {
    Console console(*server);
    client->Write(Frame("NB{2}"));
    EXPECT_THAT(NextFrame("NB"), StartsWith("NB{0,7,2,P,"));

    EXPECT_EQ(console.Run("minigame lobby"), "minigame to 1 account(s)");
    EXPECT_TRUE(client->Closed(*server)) << "the app logs in again to see it";
    // Replacing the client closes the old socket and drops its leftover bytes, so only frames of
    // the new login are read from here on.
    client = std::make_unique<Client>(server->SocketPort());
    client->Write(Frame(LoginText("device-1")));
    ASSERT_THAT(NextFrame("L1"), StartsWith("L1{"));
    // The clock is in milliseconds and the wire in seconds: 1'800'000'000'000 gives 1'800'000'000,
    // and the end is 90 later. It is worked out from Now() because the clock is static and keeps
    // what an earlier test added.
    const std::int64_t coolDownEnd = Client::Now().count() / 1000 + 90;
    client->Write(Frame("NA"));
    const Message plan = Decode(NextFrame("NA"));
    EXPECT_EQ(plan[1][0].Number(), 1) << "a lobby plan";
    EXPECT_EQ(plan[1][6].Number(), coolDownEnd);
    client->Write(Frame("NB{1}"));
    const Message progress = Decode(NextFrame("NB"));
    EXPECT_EQ(progress[3].Text(), "L");
    EXPECT_EQ(progress[8].Number(), coolDownEnd);

    // Past its end the cool-down is over in both.
    Client::clock += std::chrono::seconds{91};
    client->Write(Frame("NA"));
    EXPECT_EQ(Decode(NextFrame("NA"))[1][6].Number(), 0);
    client->Write(Frame("NB{1}"));
    EXPECT_THAT(NextFrame("NB"), StartsWith("NB{0,7,1,P,"));

    EXPECT_EQ(console.Run("minigame ticket"), "minigame to 1 account(s)");
    client = std::make_unique<Client>(server->SocketPort());
    client->Write(Frame(LoginText("device-1")));
    ASSERT_THAT(NextFrame("L1"), StartsWith("L1{"));
    client->Write(Frame("NA"));
    // The plan's first item is 2 here, where the lobby plan had 1.
    EXPECT_THAT(NextFrame("NA"), StartsWith("NA{0,{2,7,"));
}

TEST_F(ConsoleTest, SetsTheBoardGamesNextDiceInOrderAndThenRollsAtRandomAgain) {
    Console console(*server);
    EXPECT_EQ(console.Run("roll 6 3"), "the next 2 roll(s) are set");
    // A set of dice that the console refuses leaves the ones already set.
    EXPECT_THAT(console.Run("roll 2 9"), HasSubstr("roll takes dice"));
    // Each call asks for one roll and takes the die from the reply's second item; frames that
    // arrive before it are passed over.
    const auto die = [this] {
        client->Write(Message{"Q5", {}});
        return Decode(NextFrame("Q5"))[1].Number();
    };
    // The dice come out in the order typed. A 2 here would mean that the refused line had been
    // taken in part.
    EXPECT_EQ(die(), 6);
    EXPECT_EQ(die(), 3);
}

} // namespace
} // namespace sandbox
