/*
 * Feeds text messages through the codec into ResultMessages and checks the end-of-game,
 * end-of-round and stars standing results that come out. The id of the main player decides which
 * entry is "me" and which is the opponent. A StarsSettings pointer marks a stars table: the reader
 * then also writes the standing into that object, while null means no stars are read. Broken input
 * shows up at two moments, either while reading or later, when an accessor cannot settle on one
 * entry.
 */
#include "progression/results/ResultMessages.h"

#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

constexpr std::int64_t ME = 7;
constexpr std::int64_t OPPONENT = 9;

// Throws on text the codec rejects, so a typing mistake in a test message is not taken for a
// failure of the reader under test.
MMessage Parse(std::string_view text) {
    auto message = BgMessages::FromString(text);
    if (!message)
        throw std::invalid_argument("not a message");
    return *message;
}

TEST(ResultMessagesTest, EndGameReadsBothPlayersWithLargeBalancesAndTheStarsSnapshot) {
    StarsSettings stars;
    stars.MultiplierThresholdData = std::make_shared<std::vector<MultiplierThresholdCouple>>(
        std::vector<MultiplierThresholdCouple>{{1, 0}, {2, 20}});
    // After the id 55 come the winner 7, the target score 150, the player entries, the end type 0
    // and the stars block. In the first entry 5000 is the balance change, 3000000000 the total, 10
    // the level, 45 the progress and 1 the level-up flag. The second entry leaves level and
    // progress empty. The stars block holds gap 30, leader -1 for a tie, and multiplier 2.
    const auto result = ResultMessages::ReadEndGame(
        Parse("G5{55,7,150,{{7,3,150,40,1040,5000,3000000000,10,45,1,{},{{1,2}}},{9,1,80,10,300,-5000,12,,,0}},0,{"
              "30,-1,2}}"),
        ME, &stars);

    EXPECT_TRUE(result.HasMainPlayerWon());
    EXPECT_EQ(result.TargetScore, 150);
    EXPECT_EQ(result.Type, GameEndType::Normal);
    const auto& me = result.MainPlayerData();
    EXPECT_EQ(me.BalanceTotal, 3'000'000'000);
    EXPECT_EQ(me.BalanceDelta, 5000);
    EXPECT_EQ(me.Level, 10);
    EXPECT_EQ(me.XpProgressRatio, 45);
    EXPECT_TRUE(me.HasLeveledUp);
    EXPECT_TRUE(result.HasMainPlayerLeveledUp());

    const auto& opponent = result.OpponentData();
    EXPECT_EQ(opponent.BalanceDelta, -5000);
    EXPECT_EQ(opponent.Level, 0) << "an empty level reads as none";
    EXPECT_EQ(opponent.XpProgressRatio, 0);

    ASSERT_TRUE(result.StarsBarData);
    EXPECT_EQ(result.StarsBarData->PointGap, 30);
    EXPECT_EQ(result.StarsBarData->CurrentMultiplier, 2);
    EXPECT_TRUE(result.StarsBarData->IsLeadingInPoints) << "a tie counts as leading";
    // Equal pointers: the bar shares the threshold list of the settings instead of holding a copy.
    EXPECT_EQ(result.StarsBarData->MultiplierThresholdCouples, stars.MultiplierThresholdData);
    // The settings passed in are updated as a side effect of reading.
    EXPECT_EQ(stars.StarsData.PointGap, 30);
}

TEST(ResultMessagesTest, EndGameReadsWhateverThePlayersGoodsHold) {
    // The last item of the first entry takes four shapes: an empty block, a nested one, a bare
    // number and a number in a block. None of them may disturb the fields around it.
    for (const char* packs : {"{}", "{{1,2}}", "5", "{5}"}) {
        // Doubled braces are literal ones for fmt, and the single pair receives the pack. With "5"
        // the first entry ends in ",{},5}".
        const auto text =
            fmt::format("G5{{1,9,100,{{{{7,0,0,0,0,0,0,1,0,0,{{}},{}}},{{9,0,0,0,0,0,0,1,0,0}}}},3}}", packs);
        const auto result = ResultMessages::ReadEndGame(Parse(text), ME, nullptr);
        EXPECT_FALSE(result.HasMainPlayerWon());
        EXPECT_EQ(result.Type, GameEndType::Forfeit);
        EXPECT_FALSE(result.StarsBarData) << "a table without stars has no bar" << packs;
    }
}

TEST(ResultMessagesTest, MalformedEndGamesFailInsteadOfPickingAnEntry) {
    // Each entry is well formed, so reading succeeds. Both carry the id 7, so the failure comes
    // when the main player's data is asked for.
    const auto twoMine =
        ResultMessages::ReadEndGame(Parse("G5{1,7,100,{{7,0,0,0,0,0,0,1,0,0},{7,0,0,0,0,0,0,1,0,0}},0}"), ME, nullptr);
    EXPECT_THROW(twoMine.MainPlayerData(), std::runtime_error);
    EXPECT_FALSE(
        ResultMessages::ReadEndGame(Parse("G5{1,3,100,{{7,0,0,0,0,0,0,1,0,0},{9,0,0,0,0,0,0,1,0,0}},0}"), ME, nullptr)
            .HasMainPlayerWon())
        << "a winner who is neither player";

    // This entry stops after six items, too few for the required fields, so reading itself throws.
    EXPECT_THROW(ResultMessages::ReadEndGame(Parse("G5{1,7,100,{{7,0,0,0,0,0}},0}"), ME, nullptr), MessageReadError);
    EXPECT_THROW(ResultMessages::ReadEndGame(Parse("G5{1,7,100,{},8}"), ME, nullptr), MessageReadError);
}

TEST(ResultMessagesTest, EndRoundReadsTilesRoundingAndBonus) {
    StarsSettings stars;
    // Here 9 is the winner, the 1 after it the round type, and the 1 after the entries the scoring
    // type. Each entry gives an id, a block of tiles and a score, followed by blocks that may be
    // empty.
    const auto result = ResultMessages::ReadEndRound(
        Parse("R2{55,3,9,1,{{7,{12,,34},0,40,{},{},{}},{9,{},25,80,{0,25},{},{{5,30}}}},1,{10,9,3}}"), ME, &stars);

    EXPECT_EQ(result.EndRoundType, EndRoundType::BlockedGame);
    EXPECT_EQ(result.EndRoundScoringType, EndRoundScoringType::LOSER_PIP_SUM);
    EXPECT_FALSE(result.HasMainPlayerWon());
    EXPECT_EQ(result.WinnerScore(), 25);
    EXPECT_EQ(result.LoserScore(), 0);
    EXPECT_THAT(*result.PlayerTiles(), ElementsAre("12", "34")) << "an empty tile item is dropped";

    const auto& me = result.MainPlayerData();
    // An empty rounding block means no rounding, while a block starting with 0, as in the winner's
    // {0,25}, means ROUND. The two must not be confused.
    EXPECT_EQ(me.ScoreRoundData.ScoreType, ScoreRoundingType::DO_NOTHING);
    EXPECT_EQ(me.ScoreRoundData.RoundedScore, 0);
    EXPECT_FALSE(me.BonusData);

    const auto& winner = result.WinnerData();
    EXPECT_EQ(winner.ScoreRoundData.ScoreType, ScoreRoundingType::ROUND);
    EXPECT_EQ(winner.ScoreRoundData.RoundedScore, 25);
    ASSERT_TRUE(winner.BonusData);
    EXPECT_EQ(winner.BonusData->BonusDelta, 5);
    EXPECT_EQ(winner.BonusData->ScoreAfterBonus, 30);

    EXPECT_EQ(stars.StarsData.LeadingPlayerId, OPPONENT);
    EXPECT_FALSE(stars.StarsData.IsPlayerLeading(ME));
}

TEST(ResultMessagesTest, EndRoundStarsAreRequiredAtAStarsTableAndEmptyItemsReadZero) {
    StarsSettings stars;
    // Starts from values other than zero, so the zeros below prove that the empty items overwrote
    // the old standing.
    stars.StarsData = StarsData{15, OPPONENT, 3};
    ResultMessages::ReadEndRound(Parse("R2{55,3,7,0,{{7,{}},{9,{}}},0,{,,}}"), ME, &stars);
    EXPECT_EQ(stars.StarsData.PointGap, 0);
    EXPECT_EQ(stars.StarsData.LeadingPlayerId, 0);
    EXPECT_EQ(stars.StarsData.CurrentMultiplier, 0);

    // The same text without a stars block fails or passes depending on the settings pointer alone.
    EXPECT_THROW(ResultMessages::ReadEndRound(Parse("R2{55,3,7,0,{{7,{}},{9,{}}}}"), ME, &stars), MessageReadError);
    EXPECT_NO_THROW(ResultMessages::ReadEndRound(Parse("R2{55,3,7,0,{{7,{}},{9,{}}}}"), ME, nullptr))
        << "a table without stars reads no stars";
}

TEST(ResultMessagesTest, AStandingReadsAFullUserIdAsItsLeaderAndMissingItemsAsZero) {
    const struct {
        std::string_view block;
        StarsData expected;
    } cases[] = {{"S1{{12,5000000001,2}}", {12, 5000000001, 2}}, {"S1{{12}}", {12, 0, 0}}, {"S1{{,,}}", {0, 0, 0}}};
    for (const auto& c : cases) {
        const auto read = ResultMessages::ReadStarsStanding(MessageReadExtensions::GetComp(Parse(c.block), 0));
        EXPECT_EQ(read.PointGap, c.expected.PointGap) << c.block;
        EXPECT_EQ(read.LeadingPlayerId, c.expected.LeadingPlayerId) << c.block;
        EXPECT_EQ(read.CurrentMultiplier, c.expected.CurrentMultiplier) << c.block;
    }
}

TEST(ResultMessagesTest, EndRoundWithOnlyTheMainPlayerHasNoOpponentTiles) {
    const auto result = ResultMessages::ReadEndRound(Parse("R2{55,3,7,0,{{7,{1}}}}"), ME, nullptr);
    EXPECT_EQ(result.EndRoundType, EndRoundType::Zuviva);
    EXPECT_FALSE(result.OpponentTiles());
    EXPECT_THAT(*result.PlayerTiles(), ElementsAre("1"));
    // The sole entry is the winner's, so there is no loser to take a score from, and the accessor
    // throws instead of returning zero.
    EXPECT_THROW(result.LoserScore(), std::runtime_error);
}

} // namespace
} // namespace zuviva
