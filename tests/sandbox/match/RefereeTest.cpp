/*
 * Tests the referee that pairs players, deals, checks moves, keeps the clocks and settles matches.
 * FakeHost stands on its other side: it supplies tables and profiles, books the results and
 * records each message as text, which Take hands out and clears. Tests feed messages in through
 * Receive with a made-up time and move the clock with Advance, so that nothing waits and every
 * time in a message can be worked out from T0. Deals are fixed through the dealer or follow from
 * the seed. PlayAsClient takes a player's part where whole matches are played against the built-in
 * opponent.
 */
#include "sandbox/match/Referee.h"
#include "sandbox/match/Opponent.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

namespace sandbox {
namespace {

using testing::ElementsAre;

// Milliseconds, like all times given to the referee. The expected texts have it worked in, so
// 1700000008500 is T0 + 8,500.
constexpr std::int64_t T0 = 1'700'000'000'000;

/// Stands in for the server around the referee: two accounts, a few tables, and every message sent, as text.
class FakeHost : public RefereeHost {
public:
    // The three tables cover the three variants. Table 1 has a target of 1, so a single scoring
    // round ends its match. The bet of 100 on each table explains the balances of 4,900 and 5,100
    // after one.
    FakeHost() {
        accounts[11] = PlayerProfile{11, "Ana", "PT", "", 5000, 2, 150, 100, 300, "04"};
        accounts[22] = PlayerProfile{22, "Ben", "BR", "", 5000, 2, 150, 100, 300, "05"};
        tables[1] = TableRules{.id = 1, .variant = Variant::Block, .bet = 100, .target = 1};
        tables[2] = TableRules{
            .id = 2, .variant = Variant::AllFives, .variantCode = 1, .bet = 100, .target = 60, .stars = true};
        tables[3] = TableRules{.id = 3, .variant = Variant::Draw, .bet = 100, .target = 30};
    }

    // Encoded at once, so a test sees the message as it was when it was sent. An unknown user id
    // gets a list of its own, so outsiders can be written to as well.
    void Send(std::int64_t userId, const Message& message) override { sent[userId].push_back(Encode(message)); }
    // No value stands for a table that doesn't exist, which the referee answers with "L2{4}".
    std::optional<TableRules> Table(int tableId) override {
        if (auto found = tables.find(tableId); found != tables.end())
            return found->second;
        return std::nullopt;
    }
    // Throws for an id without an account, so a test fails loudly if the referee asks for a player
    // the host doesn't know.
    PlayerProfile Profile(std::int64_t userId) override { return accounts.at(userId); }
    // Books the result in the stored account and returns a copy. It also ends the newcomer's
    // status, which is why a rematch runs on the table's normal clock.
    PlayerProfile Settle(std::int64_t userId, std::int64_t coins, int xp) override {
        auto& account = accounts.at(userId);
        account.balance += coins;
        account.xp += xp;
        account.newcomer = false;
        return account;
    }

    /// What a player received since the last call.
    std::vector<std::string> Take(std::int64_t userId) { return std::exchange(sent[userId], {}); }

    // Open to the tests, which set a balance or the newcomer flag before a match and read the
    // result after it.
    std::map<std::int64_t, PlayerProfile> accounts;
    std::map<int, TableRules> tables;
    std::map<std::int64_t, std::vector<std::string>> sent;
};

Message M(std::string_view text) {
    return Decode(text);
}

TEST(SandboxRefereeTest, PlaysABlockedBlockMatchBetweenTwoClients) {
    FakeHost host;
    Referee referee(host, 1);
    // The first seven tiles go to the player who searched first, the next seven to the other. Ana
    // thus holds the double six (27) and leads.
    referee.TheDealer().Fix({{"27", "0", "2", "5", "9", "14", "1", "26", "20", "3", "4", "6", "7", "8"}});

    ASSERT_TRUE(referee.Receive(11, M("L2{1}"), T0));
    // The first search has no answer until a partner is found.
    EXPECT_THAT(host.Take(11), testing::IsEmpty());
    ASSERT_TRUE(referee.Receive(22, M("L2{1}"), T0 + 500));
    // The match begins at T0 + 500, the first turn 8,000 ms later, and its deadline follows after
    // another 20,000 ms. The sixth field is 0 when the player has something to lay.
    const std::string g3Ana = "G3{700001,1,11,0,60,0,1700000008500,1700000028500}";
    // Each player gets himself first in G2, and R1 shows his own tiles with the other hand as a
    // bare count of 7.
    EXPECT_THAT(
        host.Take(11),
        ElementsAre("L2{0,700001}",
                    "G2{700001,{{11,0,Ana,PT,,5000,2,150,100,300,04,0,0},{22,1,Ben,BR,,5000,2,150,100,300,05,0}},"
                    "200,1,20,60,0,{0,0},{0,0},100,{},1700000000500,0}",
                    "R1{700001,1,11,{{27,0,2,5,9,14,1}},7,{}}", g3Ana));
    EXPECT_THAT(
        host.Take(22),
        ElementsAre("L2{0,700001}",
                    "G2{700001,{{22,1,Ben,BR,,5000,2,150,100,300,05,0,0},{11,0,Ana,PT,,5000,2,150,100,300,04,0}},"
                    "200,1,20,60,0,{0,0},{0,0},100,{},1700000000500,0}",
                    "R1{700001,1,11,{{26,20,3,4,6,7,8}},7,{}}", g3Ana));

    // Ben's move is refused with an answer to him alone; Ana's list, checked below, has no trace
    // of it.
    referee.Receive(22, M("F1{22,26,26,0,-1,0}"), T0 + 9'000);
    EXPECT_THAT(host.Take(22), ElementsAre("E3{F1}")) << "out of turn";
    referee.Receive(11, M("F1{11,27,27,0,-1,0}"), T0 + 9'000);
    // The next turn begins 2,000 ms after the move at T0 + 9,000, which gives 11,000 and a
    // deadline of 31,000.
    const std::string g3Ben = "G3{700001,1,22,0,60,0,1700000011000,1700000031000}";
    EXPECT_THAT(host.Take(11), ElementsAre("F1{11,27,27,0,-1,0}", g3Ben));
    EXPECT_THAT(host.Take(22), ElementsAre("F1{11,27,27,0,-1,0}", g3Ben));

    // A move carries the whole board as it looks afterwards, and it must agree with the other
    // fields. Wrong here are a 26 that isn't reversed, a tile that doesn't fit, a side that
    // contradicts the text, a user id that isn't the sender's, and an open bracket.
    for (const char* wrong : {"F1{22,27R(26),26,2,27,0}", "F1{22,27R(0),0,2,27,0}", "F1{22,27R(26F),26,1,27,0}",
                              "F1{11,27R(26F),26,2,27,0}", "F1{22,27R(26F,26,2,27,0}"})
        referee.Receive(22, M(wrong), T0 + 12'000);
    // A board nested as deep as one frame can carry is refused like any wrong board, not read to its end.
    std::string deep;
    for (int tile = 0; tile < 20'000; ++tile)
        deep += "27R(";
    deep += "26F" + std::string(20'000, ')');
    // Built as a Message, without passing the long text through Decode.
    referee.Receive(22, Message{"F1", {22, deep, 26, 2, 27, 0}}, T0 + 12'000);
    EXPECT_THAT(host.Take(22), testing::Each(std::string("E3{F1}")));
    // The last field goes out to Ana as it came in: a 3, although 26 was dealt to Ben first.
    referee.Receive(22, M("F1{22,27R(26F),26,2,27,3}"), T0 + 12'000);
    // Ana holds nothing for a 6 or a 5: her turn is a pass, and the referee moves on by itself.
    EXPECT_THAT(host.Take(11),
                ElementsAre("F1{22,27R(26F),26,2,27,3}", "G3{700001,1,11,0,60,1,1700000014000,1700000034000}"));
    // Her turn began at T0 + 14,000 and a forced pass takes 1,500 ms, so 15,000 is too early and
    // 15,500 is just enough. The next turn then starts 2,000 ms later, at 17,500.
    referee.Advance(T0 + 15'000);
    EXPECT_THAT(host.Take(11), testing::IsEmpty());
    referee.Advance(T0 + 15'500);
    EXPECT_THAT(host.Take(11), ElementsAre("G3{700001,1,22,0,60,0,1700000017500,1700000037500}"));
    referee.Receive(22, M("F1{22,27R(26FR(20)),20,2,26,0}"), T0 + 18'000);
    // Ana passes 1,500 ms into her turn of 20,000, then Ben 1,500 ms into his of 23,500. Two
    // passes in a row block the round.
    referee.Advance(T0 + 21'500);
    referee.Advance(T0 + 25'000);
    host.Take(22);

    // Both pass: the lighter hand (Ben's 17 against 21) takes the difference.
    const auto ana = host.Take(11);
    // Stops the test on another count, as the lines below pick the messages by index.
    ASSERT_EQ(ana.size(), 5u);
    EXPECT_EQ(ana[0], "F1{22,27R(26FR(20)),20,2,26,0}");
    EXPECT_EQ(ana[1], "G3{700001,1,11,0,60,1,1700000020000,1700000040000}");
    EXPECT_EQ(ana[2], "G3{700001,1,22,0,60,1,1700000023500,1700000043500}");
    // Each player's block ends with its missions, empty where the host counts none.
    EXPECT_EQ(ana[3],
              "R2{700001,1,22,1,{{11,{0,2,5,9,14,1},0,0,{-1,0},{},{},{}},{22,{3,4,6,7,8},4,4,{-1,4},{},{},{}}},0}");
    // Four points reach the target of 1, so the match ends with the round. Ben gets Ana's 100
    // coins, 5,000 + 100 = 5,100, and the experience rises from 150 to 170 for him and 155 for
    // her.
    EXPECT_EQ(ana[4],
              "G5{700001,22,1,{{11,0,0,5,155,-100,4900,2,27,0,{},{},{},{}},{22,1,4,20,170,100,5100,2,35,0,{},{},{},"
              "{}}},0}");
    EXPECT_EQ(host.accounts[22].balance, 5100);

    // An offer of a rematch goes to the other player; his acceptance is told to both, and Advance
    // then starts the new match under the next number.
    referee.Receive(11, M("L6{700001,0}"), T0 + 30'000);
    EXPECT_THAT(host.Take(22), ElementsAre("L6{700001,0,0,11,90}"));
    referee.Receive(22, M("L6{700001,1}"), T0 + 31'000);
    referee.Advance(T0 + 31'000);
    const auto rematch = host.Take(22);
    ASSERT_GE(rematch.size(), 3u);
    EXPECT_EQ(rematch[0], "L6{700001,0,1,22,90}");
    // Ben's balance is read anew from the host, so it shows the coins he has just won.
    EXPECT_THAT(rematch[1], testing::StartsWith("G2{700002,{{22,1,Ben,BR,,5100,"));
    EXPECT_THAT(rematch[2], testing::StartsWith("R1{700002,1,"));
    referee.Receive(11, M("L6{700001,0}"), T0 + 32'000);
    EXPECT_THAT(host.Take(11), testing::Contains("L6{700001,4}")) << "no offers while the rematch is played";
}

TEST(SandboxRefereeTest, LetsTheHighestDoubleElseTheHeaviestTileLead) {
    struct Case {
        std::vector<std::string> deal;
        std::string leader;
    };
    // In turn: Ben's double six beats the double three; with no double dealt, his 4-6 is the
    // heaviest tile; Ana's double five goes before Ben's heavier 5-6; and Ana, holding a joker,
    // leads by her 5-6 of 11 pips against 4-6 with 10.
    const Case cases[] = {
        {{"9", "0", "1", "3", "4", "6", "7", "27", "8", "10", "11", "12", "13", "15"}, "22"},
        {{"1", "3", "4", "6", "7", "8", "10", "11", "12", "13", "15", "16", "17", "25"}, "22"},
        {{"20", "1", "3", "4", "6", "7", "8", "26", "10", "11", "12", "13", "15", "16"}, "11"},
        {{"J1", "26", "3", "4", "6", "7", "8", "25", "10", "11", "12", "13", "15", "16"}, "11"},
    };
    for (const auto& [deal, leader] : cases) {
        FakeHost host;
        host.tables[1].variantCode = 1;
        Referee referee(host, 5);
        referee.TheDealer().Fix({deal});
        referee.Receive(11, M("L2{1}"), T0);
        referee.Receive(22, M("L2{1}"), T0);
        const auto opening = host.Take(11);
        ASSERT_GE(opening.size(), 3u);
        // The opening is L2, G2, R1, so index 2 is the deal, whose third field names the leader.
        EXPECT_EQ(Decode(opening[2])[2].Text(), leader) << opening[2];
    }
}

TEST(SandboxRefereeTest, ANewcomerOpensTheFirstMatchWithTimeForTheTipsAndTheRematchKeepsTheTablesClock) {
    // The deal isn't fixed here. Several seeds show that the newcomer leads by rule and not by a
    // lucky hand.
    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        FakeHost host;
        host.accounts[22].newcomer = true;
        Referee referee(host, seed);
        referee.Receive(11, M("L2{1}"), T0);
        referee.Receive(22, M("L2{1}"), T0);
        const auto opening = host.Take(22);
        // L2, G2, R1 and G3, which the lines below read by index.
        ASSERT_EQ(opening.size(), 4u);
        const Message start = Decode(opening[1]);
        EXPECT_EQ(start[4].Number(), Match::NewcomerTurnSeconds);
        EXPECT_EQ(start[5].Number(), Match::NewcomerReserveSeconds);
        EXPECT_EQ(Decode(opening[2])[2].Text(), "22") << "the newcomer leads";
        const Message turn = Decode(opening[3]);
        EXPECT_EQ(turn[2].Text(), "22");
        EXPECT_EQ(turn[4].Number(), Match::NewcomerReserveSeconds);
        // Fields 6 and 7 are the start and the deadline of the turn in milliseconds, while the
        // constant is in seconds.
        EXPECT_EQ(turn[7].Number() - turn[6].Number(), Match::NewcomerTurnSeconds * 1000);

        // Ben gives up, which ends the first match quickly and has the host settle it; without
        // that he would still count as a newcomer in the rematch.
        referee.Receive(22, M("G6{700001}"), T0 + 10'000);
        referee.Receive(22, M("L6{700001,0}"), T0 + 11'000);
        referee.Receive(11, M("L6{700001,1}"), T0 + 12'000);
        referee.Advance(T0 + 12'000);
        const auto rematch = host.Take(22);
        // The end of the match and the rematch messages come first, so the new G2 is searched for
        // rather than taken by index.
        const auto next = std::ranges::find_if(rematch, [](const auto& text) { return text.starts_with("G2"); });
        ASSERT_NE(next, rematch.end());
        EXPECT_EQ(Decode(*next)[4].Number(), 20) << "the rematch is a later match";
        EXPECT_EQ(Decode(*next)[5].Number(), 60);
    }
    // A deal that a test fixed keeps its lead: the opponent's double six.
    FakeHost host;
    host.accounts[22].newcomer = true;
    Referee referee(host, 1);
    // Ana holds the double six, so by the usual rule she leads, and the newcomer's privilege must
    // not rearrange a hand that a test relies on.
    referee.TheDealer().Fix({{"27", "0", "2", "5", "9", "14", "1", "26", "20", "3", "4", "6", "7", "8"}});
    referee.Receive(11, M("L2{1}"), T0);
    referee.Receive(22, M("L2{1}"), T0);
    const auto opening = host.Take(22);
    ASSERT_EQ(opening.size(), 4u);
    EXPECT_EQ(Decode(opening[2])[2].Text(), "11");
}

// On a Draw table a player who can't move picks boneyard slots until something fits. P3 lists the
// slots, 1 for full, and tells the drawer the tile the next pick brings. The slot chosen doesn't
// matter for that: after slots 3, 0, 1 and 2 have given 10 to 13, slot 13 gives the 15 announced
// before it.
TEST(SandboxRefereeTest, DealsFromTheBoneyardUntilATileFits) {
    FakeHost host;
    Referee referee(host, 1);
    referee.TheDealer().Fix({{"27", "0", "2", "5", "9", "14", "1", "26", "20", "3", "4", "6", "7", "8"}});
    referee.Receive(11, M("L2{3}"), T0);
    referee.Receive(22, M("L2{3}"), T0);
    referee.Receive(11, M("F1{11,27,27,0,-1,0}"), T0 + 9'000);
    host.Take(11);
    host.Take(22);
    referee.Receive(22, M("F1{22,27R(26F),26,2,27,0}"), T0 + 12'000);
    // The sixth field of G3 is 2 for a turn that starts at the boneyard. With 14 of 28 tiles
    // dealt, 14 slots are full.
    EXPECT_THAT(host.Take(11),
                ElementsAre("F1{22,27R(26F),26,2,27,0}", "G3{700001,1,11,0,60,2,1700000014000,1700000034000}",
                            "P3{700001,11,{1,1,1,1,1,1,1,1,1,1,1,1,1,1},{10},{}}"));
    EXPECT_THAT(host.Take(22), testing::Contains("P3{700001,11,{1,1,1,1,1,1,1,1,1,1,1,1,1,1},{},{}}"))
        << "the tile is the drawer's secret";

    // It is Ana's turn, so Ben can't draw.
    referee.Receive(22, M("F2{700001,22,0}"), T0 + 15'000);
    EXPECT_THAT(host.Take(22), ElementsAre("E3{F2}"));
    referee.Receive(11, M("F2{700001,11,3}"), T0 + 15'000);
    EXPECT_THAT(host.Take(11), ElementsAre("F2{700001,11,3,0}", "P3{700001,11,{1,1,1,0,1,1,1,1,1,1,1,1,1,1},{11},{}}"));
    // Slot 3 has been emptied, so picking it again is refused and costs no tile.
    referee.Receive(11, M("F2{700001,11,3}"), T0 + 16'000);
    EXPECT_THAT(host.Take(11), ElementsAre("E3{F2}")) << "a slot gives one tile";
    // The open ends are 6 and 5. The tiles 11, 12 and 13 have neither, so drawing goes on, and 15
    // is 0-5 and fits.
    for (const char* pick : {"F2{700001,11,0}", "F2{700001,11,1}", "F2{700001,11,2}", "F2{700001,11,13}"})
        referee.Receive(11, M(pick), T0 + 17'000);
    EXPECT_THAT(host.Take(11), testing::Contains("P3{700001,11,{0,0,0,0,1,1,1,1,1,1,1,1,1,1},{15},{}}"));
    referee.Receive(11, M("F1{11,27R(26FR(15F)),15,2,26,7}"), T0 + 18'000);
    auto seen = host.Take(22);
    // Dropped to keep the comparison to the picks and moves; P3 has been checked above.
    std::erase_if(seen, [](const std::string& text) { return text.starts_with("P3"); });
    // The last field of F2 turns to 1 with the first tile that can be laid. Ana then moves without
    // a new G3, and Ben's turn starts 2,000 ms after her move.
    EXPECT_THAT(seen, ElementsAre("F2{700001,11,3,0}", "F2{700001,11,0,0}", "F2{700001,11,1,0}", "F2{700001,11,2,0}",
                                  "F2{700001,11,13,1}", "F1{11,27R(26FR(15F)),15,2,26,7}",
                                  "G3{700001,1,22,0,60,0,1700000020000,1700000040000}"));
}

TEST(SandboxRefereeTest, AnswersFindGameFailuresQuitAndReconnection) {
    FakeHost host;
    Referee referee(host, 2);
    // One coin less than the bet of table 1, which is enough to be turned away with "L2{1}".
    host.accounts[22].balance = 99;
    referee.Receive(11, M("L2{9}"), T0);
    referee.Receive(22, M("L2{1}"), T0);
    EXPECT_THAT(host.Take(11), ElementsAre("L2{4}"));
    EXPECT_THAT(host.Take(22), ElementsAre("L2{1}"));
    // False tells the caller that this message isn't one for the referee.
    EXPECT_FALSE(referee.Receive(11, M("L3"), T0));

    referee.Receive(11, M("L2{1}"), T0);
    referee.Receive(11, M("L5"), T0 + 1'000);
    referee.Advance(T0 + 5'000);
    EXPECT_THAT(host.Take(11), ElementsAre("L5{0}")) << "a cancelled search finds nobody";

    referee.Receive(11, M("L2{1}"), T0 + 10'000);
    // The built-in opponent joins 3,000 ms after the search began at T0 + 10,000: nothing at
    // 12,000, a match at 13,000.
    referee.Advance(T0 + 12'000);
    EXPECT_THAT(host.Take(11), testing::IsEmpty());
    referee.Advance(T0 + 13'000);
    const auto opening = host.Take(11);
    ASSERT_FALSE(opening.empty());
    // Still the first match number, so the refused and cancelled searches used none up.
    EXPECT_EQ(opening[0], "L2{0,700001}");
    ASSERT_TRUE(referee.RunningGame(11));

    // A search during a match starts no second one; the answer names the match that is running.
    referee.Receive(11, M("L2{1}"), T0 + 14'000);
    EXPECT_THAT(host.Take(11), ElementsAre("L2{3,0,0,700001}"));
    referee.Receive(11, M("G1{700001}"), T0 + 14'000);
    const auto reconnect = host.Take(11);
    ASSERT_EQ(reconnect.size(), 1u);
    const Message g1 = Decode(reconnect[0]);
    EXPECT_EQ(g1[1].Text(), "0");
    EXPECT_EQ(g1[2].Text(), "700001");
    // The player who asks comes first in the list. His tiles are in field 14, and for the opponent
    // that field is blank, with the count of 7 next to it.
    EXPECT_EQ(g1[6][0][0].Text(), "11");
    EXPECT_EQ(g1[6][0][14].Items().size(), 7u) << "the own hand";
    EXPECT_EQ(g1[6][1][14][0].Text(), "") << "never the opponent's";
    EXPECT_EQ(g1[6][1][15].Text(), "7");
    referee.Receive(11, M("G1{123}"), T0 + 14'000);
    EXPECT_THAT(host.Take(11), ElementsAre("G1{123,1}"));

    referee.Receive(11, M("GA{700001}"), T0 + 15'000);
    EXPECT_THAT(host.Take(11), ElementsAre("GA{700001,100,0}"));
    referee.Receive(11, M("G6{700001}"), T0 + 15'000);
    const auto quit = host.Take(11);
    ASSERT_EQ(quit.size(), 2u);
    EXPECT_EQ(quit[0], "G6{700001}");
    // The built-in opponent's id starts with 19, which makes it the winner here. The final 3 marks
    // a match that a player left, where the blocked one above ended with 0.
    EXPECT_THAT(quit[1], testing::MatchesRegex(R"(G5\{700001,19[0-9]+,1,\{\{11,.*\}\},3\})"));
    EXPECT_FALSE(referee.RunningGame(11));
    referee.Receive(11, M("F1{11,27,27,0,-1,0}"), T0 + 16'000);
    // E6 says that there is no match for the move, as opposed to E3 for a wrong move within one.
    EXPECT_THAT(host.Take(11), ElementsAre("E6{F1}"));
}

TEST(SandboxRefereeTest, EndsTheMatchWhenAPlayerRunsOutOfTime) {
    FakeHost host;
    Referee referee(host, 3);
    referee.Receive(11, M("L2{3}"), T0);
    // Small steps let the opponent's moves, the passes and the clocks fall due one after another.
    // Ana does nothing, so 200 seconds are enough to use up her turns and her reserve.
    for (std::int64_t t = T0; t <= T0 + 200'000; t += 500)
        referee.Advance(t);
    const auto messages = host.Take(11);
    ASSERT_FALSE(messages.empty());
    // The winner is shown with the table's target of 30, and the final 2 marks a match ended by
    // the clock.
    EXPECT_THAT(messages.back(), testing::MatchesRegex(R"(G5\{700001,19[0-9]+,30,.*,2\})"));
    EXPECT_FALSE(referee.RunningGame(11));
}

/// Plays for a client the way a person would: the best-scoring legal move, the first free boneyard slot.
void PlayAsClient(FakeHost& host, Referee& referee, std::int64_t userId, std::int64_t now,
                  std::vector<std::string>& log) {
    // Take empties the host's list first. Replies to the moves made in this loop land in a new
    // list and are handled at the next call, so the loop doesn't run over a growing one.
    for (const std::string& text : host.Take(userId)) {
        log.push_back(text);
        const Message message = Decode(text);
        // Messages whose first field is no match number, such as "L2{0,700001}", find no match;
        // they are logged and passed over.
        const Match* match = referee.FindMatch(message[0].Number());
        if (match == nullptr || match->Over())
            continue;
        const auto& seats = match->Seats();
        const auto& seat = seats[0].profile.id == userId ? seats[0] : seats[1];
        // A G3 with 1 or 2 in the sixth field asks for a pass or a draw, so a move is made just
        // for 0.
        const bool myTurn = message.code == "G3" && message[2].Number() == userId && message[5].Text() == "0";
        // After a draw that brought a playable tile no G3 follows, so the F2 itself has to trigger
        // the move.
        const bool drewPlayable = message.code == "F2" && message[1].Number() == userId && message[3].Text() == "1";
        if (myTurn || drewPlayable) {
            // Must match what the referee uses for the variant, or the board text sent below would
            // differ from its own and be refused.
            const BoardRules rules{.spinners = match->Table().variant == Variant::AllFives,
                                   .maxSpinners = 1,
                                   .firstDoubleSpins = match->Table().variant == Variant::AllFives};
            const auto move = ChooseMove(match->CurrentBoard(), seat.hand, rules, match->Table().variant);
            ASSERT_TRUE(move);
            // A copy that takes the move, since the message has to carry the board as it is after
            // it.
            Board after = match->CurrentBoard();
            ASSERT_EQ(after.Lay(move->tile, move->placement.target, move->placement.side, rules), "");
            // The first tile goes out with side 0, whatever side the chosen placement has.
            const int side = move->placement.target == "-1" ? 0 : move->placement.side;
            referee.Receive(userId,
                            Message{"F1",
                                    {userId, after.Text(), move->tile.Id(), side, move->placement.target,
                                     static_cast<std::int64_t>(move->handIndex)}},
                            now);
        }
        // P3 goes to both players, so the second field is checked for who draws.
        if (message.code == "P3" && message[1].Number() == userId) {
            const auto& flags = message[2].Items();
            for (std::size_t slot = 0; slot < flags.size(); ++slot)
                if (flags[slot].Text() == "1") {
                    referee.Receive(userId, Message{"F2", {message[0].Text(), userId, static_cast<std::int64_t>(slot)}},
                                    now);
                    // One pick for each P3: the referee answers with the next one if the tile
                    // doesn't fit.
                    break;
                }
        }
    }
}

TEST(SandboxRefereeTest, TheBuiltInOpponentFinishesMatches) {
    // The All Fives and the Draw table; between them they bring in points, stars, jokers and the
    // boneyard.
    for (const int table : {2, 3}) {
        FakeHost host;
        Referee referee(host, 40 + table);
        referee.Receive(11, M(fmt::format("L2{{{}}}", table)), T0);
        std::vector<std::string> log;
        // Steps of 250 ms through at most an hour of match time, which passes at once in the test.
        // The loop ends as soon as G5 is the last message logged.
        for (std::int64_t t = T0; t <= T0 + 3'600'000 && (log.empty() || !log.back().starts_with("G5")); t += 250) {
            referee.Advance(t);
            PlayAsClient(host, referee, 11, t, log);
        }
        ASSERT_FALSE(log.empty());
        EXPECT_THAT(log.back(), testing::StartsWith("G5{700001,")) << "table " << table;
        int rounds = 0;
        for (const std::string& text : log) {
            // No code starting with "E" may appear, so each move PlayAsClient makes has to be
            // accepted.
            EXPECT_FALSE(text.starts_with("E")) << text;
            const Message message = Decode(text);
            if (message.code == "R2")
                ++rounds;
            // Covers the moves of both players. All Fives points come in fives, and 0 is fine for
            // a move that scores nothing.
            if (message.code == "F1" && table == 2) {
                EXPECT_EQ(message[6].Number() % 5, 0) << text;
                EXPECT_TRUE(message[7].IsBlock()) << "stars data: " << text;
            }
            // A 0 in the fourth field is a round won by laying the last tile, against the 1 of a
            // blocked one. One of the two players' bonus lists has to hold something then.
            if (message.code == "R2" && message[3].Text() == "0")
                EXPECT_FALSE(message[4][0][6].Items().empty() && message[4][1][6].Items().empty())
                    << "a domino carries its bonus: " << text;
        }
        EXPECT_GE(rounds, 1);
        EXPECT_THAT(log, testing::Contains(testing::StartsWith("P3{700001,")));
        if (table == 2)
            EXPECT_THAT(log, testing::Contains(testing::MatchesRegex(R"(F1\{[0-9]+,[^,]*,[0-9]+J[0-9],.*)")))
                << "jokers are dealt, and laid with their pips chosen";
    }
}

TEST(SandboxRefereeTest, ARematchCanBeOfferedUntilTheWindowCloses) {
    // One second to either side of the window's edge, so the test follows the constant if it
    // changes.
    for (const auto& [after, answer] : {std::pair{Match::RematchWindowMs - 1'000, "L6{700001,0,0,11,90}"},
                                        std::pair{Match::RematchWindowMs + 1'000, "L6{700001,4}"}}) {
        FakeHost host;
        Referee referee(host, 1);
        referee.Receive(11, M("L2{1}"), T0);
        referee.Advance(T0 + 3'000);
        referee.Receive(11, M("G6{700001}"), T0 + 4'000);
        // The window counts from the end of the match at T0 + 4,000, when Ana gave up.
        referee.Advance(T0 + 4'000 + after);
        // Discards the messages up to here, so the answer found below belongs to the offer made
        // next.
        host.Take(11);
        referee.Receive(11, M("L6{700001,0}"), T0 + 4'000 + after);
        EXPECT_THAT(host.Take(11), testing::Contains(answer)) << after;
    }
}

// The seeds are fixed, so the ten answers are the same at each run, and a lower count means that
// the opponent's behaviour changed.
TEST(SandboxRefereeTest, TheBuiltInOpponentMostlyTakesARematch) {
    int accepted = 0;
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        FakeHost host;
        Referee referee(host, seed);
        referee.Receive(11, M("L2{1}"), T0);
        referee.Advance(T0 + 3'000);
        referee.Receive(11, M("G6{700001}"), T0 + 4'000);
        host.Take(11);
        referee.Receive(11, M("L6{700001,0}"), T0 + 5'000);
        // Two seconds after the offer, by which time the opponent has to have answered.
        referee.Advance(T0 + 7'000);
        const auto answer = host.Take(11);
        ASSERT_GE(answer.size(), 2u);
        EXPECT_EQ(answer[0], "L6{700001,0,0,11,90}");
        // The third field is 1 for a yes, which must bring the next match with it, and 2 for a no.
        if (answer[1].starts_with("L6{700001,0,1,")) {
            ++accepted;
            EXPECT_THAT(answer, testing::Contains(testing::StartsWith("G2{700002,")));
        } else {
            EXPECT_THAT(answer[1], testing::StartsWith("L6{700001,0,2,"));
        }
    }
    EXPECT_GE(accepted, 7);
}

TEST(SandboxRefereeTest, BendsOnlyTheSendersRunningMatchByCheat) {
    struct Case {
        const char* cheat;
        int table;
        const char* reply;
        /// The start of a message that the cheat sends Ana besides its reply, or empty for none.
        const char* effect;
    };
    // The second field of the answer is 0 for done, 1 for refused and 2 for a match the sender
    // isn't in. Cheat 10 is refused on the Block table but works on table 3 at the end of this
    // test, and cheat 6 refuses negative points.
    const Case cases[] = {
        {"X3{700001,0}", 3, "X3{700001,0}", "R2{700001,1,11,0,"},
        {"X3{700001,3}", 3, "X3{700001,0}", "R2{700001,1,22,0,"},
        {"X3{700001,1}", 3, "X3{700001,0}", "G5{700001,11,30,"},
        {"X3{700001,5}", 3, "X3{700001,0}", "G5{700001,22,30,"},
        {"X3{700001,12}", 3, "X3{700001,0}", "G5{700001,11,30,"},
        {"X3{700001,10}", 1, "X3{700001,1}", ""},
        {"X3{700001,6,-1,4}", 3, "X3{700001,1}", ""},
        {"X3{700001,99}", 3, "X3{700001,1}", ""},
        {"X3{123,0}", 3, "X3{123,2}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cheat);
        FakeHost host;
        Referee referee(host, 1);
        referee.Receive(11, M(fmt::format("L2{{{}}}", c.table)), T0);
        referee.Receive(22, M(fmt::format("L2{{{}}}", c.table)), T0);
        host.Take(11);
        host.Take(22);
        referee.Receive(11, M(c.cheat), T0 + 1'000);
        const auto ana = host.Take(11);
        ASSERT_FALSE(ana.empty());
        // The answer comes after whatever the cheat sets off, so it is the last message.
        EXPECT_EQ(ana.back(), c.reply);
        // A refused cheat sends its answer and nothing else.
        if (*c.effect == '\0')
            EXPECT_EQ(ana.size(), 1u);
        else
            EXPECT_TRUE(std::ranges::any_of(ana, [&](const std::string& m) { return m.starts_with(c.effect); }));
    }

    FakeHost host;
    Referee referee(host, 1);
    referee.Receive(11, M("L2{3}"), T0);
    referee.Receive(22, M("L2{3}"), T0);
    // Somebody outside the match cannot bend it.
    referee.Receive(33, M("X3{700001,0}"), T0 + 500);
    EXPECT_THAT(host.Take(33), ElementsAre("X3{700001,2}"));

    // Points, gaps and jokers show at the next rejoin, which the app makes after every cheat.
    host.Take(11);
    // Sends a G1 and returns the decoded answer, or an empty message if there was none. It also
    // clears Ana's list, so the answer to the cheat before it is dropped.
    auto rejoin = [&] {
        referee.Receive(11, M("G1{700001}"), T0 + 2'000);
        const auto g1 = host.Take(11);
        return g1.empty() ? Message{} : M(g1.back());
    };
    referee.Receive(11, M("X3{700001,6,17,4}"), T0 + 1'000);
    Message state = rejoin();
    // Field 16 holds a player's points, with Ana, who asked, first.
    EXPECT_EQ(state[6][0][16].Number(), 17);
    EXPECT_EQ(state[6][1][16].Number(), 4);
    referee.Receive(11, M("X3{700001,8,25}"), T0 + 1'000);
    state = rejoin();
    // The gap is added to Ana's points: 17 + 25 = 42, whatever the opponent had.
    EXPECT_EQ(state[6][1][16].Number(), 42) << "the opponent leads by the gap";
    // Twice, to see that the second joker neither replaces the first nor repeats its name.
    referee.Receive(11, M("X3{700001,9}"), T0 + 1'000);
    referee.Receive(11, M("X3{700001,9}"), T0 + 1'000);
    EXPECT_THAT(host.Take(11), ElementsAre("X3{700001,0}", "X3{700001,0}"));
    state = rejoin();
    EXPECT_TRUE(state[6][0][14][0].Text().starts_with("J")) << Encode(state);
    EXPECT_TRUE(state[6][0][14][1].Text().starts_with("J")) << Encode(state);
    EXPECT_NE(state[6][0][14][0].Text(), state[6][0][14][1].Text());
    referee.Receive(11, M("X3{700001,10}"), T0 + 1'000);
    EXPECT_THAT(host.Take(11), ElementsAre("X3{700001,0}"));
}

} // namespace
} // namespace sandbox
