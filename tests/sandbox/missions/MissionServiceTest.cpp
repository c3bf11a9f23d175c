/*
 * Plays the mission service through its calls and the blocks it adds to match results, checking
 * how wins are counted, prizes paid and missions replaced. A clock moved by hand and one in-memory
 * account take the server's place. The fixture unpacks a result block back into JSON, so tests
 * compare what the app would read, with null meaning that the match carried no update. Wins
 * complete a challenge, claiming its prize opens the next, and the mission's own prize can be
 * claimed once the last challenge is done.
 */
#include "sandbox/missions/MissionService.h"

#include <gmock/gmock.h>

#include "common/data/GZipCompressor.h"
#include "engine/json/Json.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using engine::Json;

/// A clock, the lobby's tables and one account of level 3.
class FakeHost final : public MatchHost {
public:
    std::int64_t Now() const override { return now; }
    std::mt19937_64& Random() override { return random; }
    bool Send(std::int64_t, const Message&) override { return true; }
    bool IsConnected(std::int64_t) const override { return true; }
    // Hands out the host's own account, so what the service pays can be read straight from
    // host.account; another id finds nothing.
    Account* FindAccount(std::int64_t id) override { return id == account.id ? &account : nullptr; }
    void SaveAccounts() override { ++saves; }
    const Table* FindTable(int id) const override { return lobby.Find(id); }

    // In milliseconds, while missions last a number of seconds. It moves only when a test changes
    // it, so no mission runs out by itself.
    std::int64_t now = 1'000;
    // Default-constructed, so it starts from the same seed and gives the same sequence in every
    // run.
    std::mt19937_64 random;
    Account account{.id = 1001, .balance = 5'000, .level = 3};
    Lobby lobby;
    int saves = 0;
};

class MissionServiceTest : public testing::Test {
protected:
    RestCall Call(std::string command, Json body = Json::Object()) {
        return RestCall{.command = std::move(command), .accountId = host.account.id, .body = std::move(body)};
    }
    Json Features() { return service.GetFeatures(Call("getFeatures", Json::Object({{"lel", 3}}))); }
    /// The update that a match at the table sends, as the app unpacks it.
    Json Result(int tableId, bool won) {
        const Item block = service.ResultBlock(host.account.id, tableId, true, won);
        // No items means that the match has nothing to report. The null returned here is what the
        // tests check with IsNull, and it keeps the index below from reaching into an empty block.
        if (block.Items().empty())
            return Json();
        const auto text = zuviva::GZipCompressor::DecompressString(block.Items()[0].Text());
        return Json::Parse(text.value_or(""));
    }

    // Must stay above the service, which is built from the host and its lobby: members are
    // constructed in the order they are declared.
    FakeHost host;
    MissionService service{host, host.lobby};
};

// Table 1 bets 100 and table 2 bets 500; the first challenge counts at bets of 500 and more.
TEST_F(MissionServiceTest, CountsWinsAtTheMarkedTablesAndOpensTheNextChallengeOnceThePrizeIsClaimed) {
    const Json mission = Features()["msns"][0];
    EXPECT_EQ(mission["mTe"].AsInt(), MissionService::PlayType);
    EXPECT_EQ(mission["eDIl"].AsLong(), MissionService::DefaultSeconds);
    EXPECT_EQ(mission["cCId"].AsInt(), 1);
    EXPECT_EQ(mission["chs"][0]["bOr"].AsString(), "N");
    EXPECT_EQ(mission["chs"][0]["bet"].AsInt(), 500);
    EXPECT_EQ(mission["chs"][1]["cSs"].AsString(), "L");

    // Table 2 bets exactly the 500 asked for, so the limit itself counts. Its lost match still
    // reports, with progress 0; the wins then give 1, 2 and 3, and the third completes the
    // challenge.
    EXPECT_TRUE(Result(1, true).IsNull()) << "a table below the bet counts for nothing";
    EXPECT_EQ(Result(2, false)["chs"][0]["uCPs"].AsInt(), 0);
    EXPECT_EQ(Result(2, true)["chs"][0]["uCPs"].AsInt(), 1);
    EXPECT_EQ(Result(2, true)["chs"][0]["uCPs"].AsInt(), 2);
    const Json done = Result(2, true)["chs"];
    ASSERT_EQ(done.Count(), 1U) << "the last entry names the challenge on hand";
    EXPECT_EQ(done[0]["sts"].AsString(), "C");
    EXPECT_EQ(done[0]["uCPs"].AsInt(), 3);
    EXPECT_EQ(done[0]["mSs"].AsString(), "I");

    // The next challenge opens only once this one's prize is claimed, so the app can show it unlocking.
    const Json after = Features();
    EXPECT_EQ(after["msns"][0]["cCId"].AsInt(), 1);
    EXPECT_EQ(after["msns"][0]["chs"][1]["cSs"].AsString(), "L");
    ASSERT_EQ(after["cAGs"].Count(), 1U);
    EXPECT_EQ(after["cAGs"][0]["oId"].AsInt(), 1);
    EXPECT_TRUE(Result(2, true).IsNull()) << "while the prize waits no challenge counts";
    // Claims name the mission by id, so it is read from the reply instead of being assumed.
    const int id = after["msns"][0]["mId"].AsInt();
    service.ClaimChallengePrize(Call("claimChallengePrize", Json::Object({{"mId", id}, {"oId", 1}})));
    const Json opened = Features()["msns"][0];
    EXPECT_EQ(opened["cCId"].AsInt(), 2);
    EXPECT_EQ(opened["chs"][1]["cSs"].AsString(), "I");
    EXPECT_EQ(opened["chs"][2]["cSs"].AsString(), "L");

    host.account.level = 2;
    EXPECT_TRUE(Result(2, true).IsNull()) << "below the missions' level nothing counts";
}

TEST_F(MissionServiceTest, AClaimPaysTheAccountOnceAndTheMissionPrizeWaitsForTheLastChallenge) {
    // Three wins complete challenge 1, so this replaces playing them. The mission still lacks two
    // challenges, and its own prize is refused with "f".
    service.SetProgress(host.account.id, 1, 3);
    const int id = Features()["msns"][0]["mId"].AsInt();
    EXPECT_EQ(service.ClaimMissionPrize(Call("claimMissionPrize", Json::Object({{"mId", id}})))["sts"].AsString(), "f");

    const Json claim =
        service.ClaimChallengePrize(Call("claimChallengePrize", Json::Object({{"mId", id}, {"oId", 1}})));
    EXPECT_EQ(claim["rGs"][0]["quy"].AsLong(), 1'000);
    EXPECT_EQ(host.account.balance, 6'000);
    EXPECT_EQ(Features()["cAGs"].Count(), 0U) << "a claimed challenge leaves the list";
    const Json again =
        service.ClaimChallengePrize(Call("claimChallengePrize", Json::Object({{"mId", id}, {"oId", 1}})));
    EXPECT_EQ(again["sts"].AsString(), "f");
    EXPECT_EQ(host.account.balance, 6'000);

    // Challenge 3 is completed before the prize of challenge 2 is claimed, so two prizes wait
    // together for the single call that claims both.
    service.SetProgress(host.account.id, 2, 5);
    service.SetProgress(host.account.id, 3, 2);
    // A completed mission shows under the results of any table, to lead the player to its prize.
    EXPECT_EQ(Result(1, false)["chs"][0]["mSs"].AsString(), "C");
    const Json completed = Features();
    EXPECT_EQ(completed["msns"][0]["mSs"].AsString(), "C");
    ASSERT_EQ(completed["mAGs"].Count(), 1U);
    EXPECT_EQ(completed["mAGs"][0]["mId"].AsInt(), id);
    const Json both = service.ClaimChallengesPrizes(Call("claimChallengesPrizes", Json::Object({{"mId", id}})));
    EXPECT_EQ(both["cPs"].Count(), 2U);
    const Json prize = service.ClaimMissionPrize(Call("claimMissionPrize", Json::Object({{"mId", id}})));
    EXPECT_EQ(prize["rGs"][0]["quy"].AsLong(), 10'000);
    // The balance was 6'000 after the first claim; two challenges and the mission bring it to
    // 21'000. The refused second claim added nothing.
    EXPECT_EQ(host.account.balance, 6'000 + 2'000 + 3'000 + 10'000);
    EXPECT_EQ(host.account.goods["G"], 5 + 10 + 20);
    EXPECT_EQ(Features()["msns"][0]["mSs"].AsString(), "A");
    EXPECT_TRUE(Result(2, true).IsNull()) << "an awarded mission counts nothing";
    EXPECT_EQ(service.ClaimMissionPrize(Call("claimMissionPrize", Json::Object({{"mId", id + 1}})))["eNr"].AsInt(), 2);
}

TEST_F(MissionServiceTest, AMissionThatRunsOutIsFollowedByTheNextAndNeverShownWithNoTimeLeft) {
    service.StartMission(host.account.id, 20);
    const Json short_ = Features()["msns"][0];
    EXPECT_EQ(short_["eDIl"].AsInt(), 20);
    // Of the 20'000 ms, 500 are left, which is less than one whole second. The mission is replaced
    // already at this point, not only when its time reaches zero.
    host.now += 19'500;
    EXPECT_EQ(Features()["msns"][0]["mId"].AsInt(), short_["mId"].AsInt() + 1);
    EXPECT_EQ(Features()["msns"][0]["eDIl"].AsLong(), MissionService::DefaultSeconds);
}

} // namespace
} // namespace sandbox
