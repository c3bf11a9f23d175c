/*
 * Plays the board game through its messages, with cheats that choose the die, fill bars and finish
 * tiers so that the course of each test is fixed. The fixture logs the account in, which starts a
 * plan, and Ask or RollA then returns the last reply. Most checks read the Q4 progress or the Q5
 * roll reply and compare it with the fake host's account, album packs and ledger. Time moves only
 * where a test advances host.now.
 */
#include "sandbox/boardgame/BoardGameService.h"

#include <gtest/gtest.h>

#include "tests/sandbox/FakeMatchHost.h"

#include <set>

namespace sandbox {
namespace {

class BoardGameServiceTest : public testing::Test {
protected:
    BoardGameServiceTest() {
        // The switch is what lets the X8 cheats through, and the gems are in the account before
        // the login below starts the plan.
        settings.switches.insert(BoardGameService::CheatsSwitch);
        host.account.goods["G"] = 20;
        // The login starts the plan.
        game.OnLoggedIn(host.account);
    }
    /// The last reply, after sending one message.
    const Message& Ask(std::string code, std::vector<Item> items = {}) {
        // Only replies to this message remain in host.sent. The reference returned is stale after
        // the next Ask or RollA, so a test must finish reading one reply before it asks for
        // another, or copy the value.
        host.sent.clear();
        game.OnMessage(host.account, Message{std::move(code), std::move(items)});
        static const Message none{"none", {}};
        return host.sent.empty() ? none : host.sent.back();
    }
    /// A roll of this die, cheated.
    const Message& RollA(int die) { return Ask("X8", {3, die}); }
    /// From the go tile, three sixes and a three reach the prison.
    void IntoPrison() {
        Ask("X8", {0, 20});
        for (int roll = 0; roll < 3; ++roll)
            RollA(6);
        ASSERT_EQ(RollA(3)[7].Number(), BoardGameService::PrisonTile);
    }
    // host.now counts milliseconds, while the board's end times are in seconds.
    std::int64_t Seconds() const { return host.now / 1000; }

    FakeMatchHost host;
    Settings settings;
    BoardGameService game{host, settings};
};

TEST_F(BoardGameServiceTest, TheNextDieCheatIsAnsweredByItsRollAndNothingElse) {
    const Message& roll = RollA(3);
    EXPECT_EQ(roll.code, "Q5");
    EXPECT_EQ(roll[1].Number(), 3);
    EXPECT_EQ(roll[7].Number(), 3);
    EXPECT_EQ(host.sent.size(), 1u) << "no reply of the cheat's own";

    settings.switches.clear();
    const Message& refused = RollA(2);
    EXPECT_EQ(refused.code, "X8");
    EXPECT_NE(refused[0].Number(), 0) << "a refused cheat says so, rather than leave the tester waiting for a roll";
    EXPECT_EQ(Ask("Q4")[5].Number(), 3) << "a refused cheat leaves the player where they were";
}

TEST_F(BoardGameServiceTest, PacksOnTheBoardGoIntoTheAlbum) {
    Ask("X8", {0, 20});
    // The random pack on tile 3, rolls on 6, a tile of coins on 10 and the rarity-3 pack on 16.
    for (const int die : {3, 3, 4, 6})
        RollA(die);
    ASSERT_EQ(Ask("Q4")[5].Number(), 16);
    ASSERT_EQ(host.albumPacks.size(), 2U) << "only the pack tiles pay packs";
    EXPECT_GE(host.albumPacks[0], 1) << "the random pack has a real rarity";
    EXPECT_LE(host.albumPacks[0], 3);
    EXPECT_EQ(host.albumPacks[1], 3);
}

TEST_F(BoardGameServiceTest, ALoginInTheMiddleOfAMatchGetsItsMarksBack) {
    game.OnMatchStarting(host.account.id, 77);
    game.OnDealt(host.account.id, {"3", "8", "12", "20", "25"});
    // Playing 8 wins its item and removes its mark. Of the tiles dealt, 25 carries no mark, so 3,
    // 12 and 20 are what a login in mid-match must restore.
    game.OnTilePlayed(host.account.id, "8");
    host.sent.clear();
    game.OnLoggedIn(host.account);
    ASSERT_EQ(host.sent.size(), 1U);
    const Message& award = host.sent.front();
    EXPECT_EQ(award.code, "Q2");
    EXPECT_EQ(award[2].Number(), -1) << "the award that a match's bar starts from";
    EXPECT_EQ(award[5].Number(), BoardGameService::ItemValue) << "the items won so far";
    std::vector<std::string> marks;
    for (const auto& mark : award[9].Items())
        marks.push_back(mark.Text());
    EXPECT_EQ(marks, (std::vector<std::string>{"3", "12", "20"}));

    game.OnMatchEnded(host.account.id);
    host.sent.clear();
    game.OnLoggedIn(host.account);
    EXPECT_TRUE(host.sent.front()[9].Items().empty()) << "a login between matches marks nothing";
}

TEST_F(BoardGameServiceTest, TheLedgerNamesEveryGoodThatARollPaysOrTakes) {
    Ask("X8", {0, 20});
    // Both starting amounts are read before the first roll, so the ledger can be held against the
    // difference afterwards.
    const auto coins = host.account.balance;
    const auto gems = Ask("Q4")[18].Number();
    // Coins on tile 2, a pack on 3, rolls on 6 and 15 and gems on 9; then the prison, whose price three twos bring
    // down to what the gems pay.
    for (const int die : {2, 1, 3, 3, 6, 6, 2, 2, 2})
        RollA(die);
    ASSERT_EQ(Ask("Q4")[5].Number(), BoardGameService::PrisonTile);
    ASSERT_EQ(Ask("Q8")[0].Number(), 0);
    const Message& progress = Ask("Q4");
    EXPECT_EQ(host.ledger["coins"], host.account.balance - coins);
    EXPECT_GT(host.ledger["coins"], 0);
    EXPECT_EQ(host.ledger["gems"], progress[18].Number() - gems);
    EXPECT_EQ(host.account.goods["G"], progress[18].Number()) << "the board's gems are the account's";
    // Counted from the 20 rolls given above, the ledger must hold the net change: rolls won on
    // tiles less the rolls spent.
    EXPECT_EQ(host.ledger["rolls"], progress[4].Number() - 20);
}

TEST_F(BoardGameServiceTest, EveryWayOutOfPrison) {
    // A six frees and moves.
    IntoPrison();
    EXPECT_EQ(Ask("Q4")[12].Number(), BoardGameService::PrisonPrice);
    const Message& six = RollA(6);
    EXPECT_EQ(six[8].Number(), 0);
    EXPECT_EQ(six[7].Number(), BoardGameService::PrisonTile + 6);

    // Each other roll takes ten off, and the price at nothing frees in place.
    game.OnMessage(host.account, Message{"X8", {4}});
    IntoPrison();
    // The price starts at 50, so four twos leave 40, 30, 20 and 10 with the player still held. The
    // fifth brings it to 0 and frees without moving.
    for (int price = 40; price > 0; price -= 10) {
        const Message& kept = RollA(2);
        EXPECT_EQ(kept[9].Number(), price);
        EXPECT_GT(kept[8].Number(), 0);
    }
    const Message& zero = RollA(2);
    EXPECT_EQ(zero[8].Number(), 0);
    EXPECT_EQ(zero[7].Number(), BoardGameService::PrisonTile);

    // Gems pay the price when there are enough of them. They are the account's, which the board's reset keeps,
    // and the wheel on the way may have paid some.
    game.OnMessage(host.account, Message{"X8", {4}});
    IntoPrison();
    // The count is set again because gems belong to the account and earlier rounds may have
    // changed it. Three ones then take the price from 50 to 20, which these gems pay exactly,
    // leaving 0.
    host.account.goods["G"] = 20;
    EXPECT_EQ(Ask("Q8")[0].Number(), 2) << "twenty gems do not pay fifty";
    RollA(1);
    RollA(1);
    RollA(1);
    EXPECT_EQ(Ask("Q8"), (Message{"Q8", {0, 0}}));
    EXPECT_EQ(Ask("Q4")[11].Number(), 0);

    // And the hour runs out.
    game.OnMessage(host.account, Message{"X8", {4}});
    IntoPrison();
    // One second past the hour, in milliseconds. The next 3 then moves the player three tiles
    // instead of taking ten off the price.
    host.now += 3601 * 1000;
    EXPECT_EQ(RollA(3)[7].Number(), BoardGameService::PrisonTile + 3);
}

TEST_F(BoardGameServiceTest, TiersThenThePlanArePaidOnceEachAndThePlanStartsOver) {
    // Q6 with 0 asks for the tier's prize and with 1 for the whole plan's prize; 2 is the refusal
    // when nothing is due.
    EXPECT_EQ(Ask("Q6", {0})[0].Number(), 2) << "no prize before the boss is beaten";
    for (int tier = 1; tier <= BoardGameService::Tiers; ++tier) {
        Ask("X8", {1, 3});
        EXPECT_EQ(Ask("Q4")[2].Text(), "C");
        EXPECT_EQ(Ask("Q6", {0})[0].Number(), 0);
        EXPECT_EQ(Ask("Q6", {0})[0].Number(), 2) << "tier " << tier << " is paid once";
    }
    const Message& progress = Ask("Q4");
    // After the last tier is paid, the plan reads "C" and the tier number stays at Tiers. Only
    // taking the plan's prize below pays 5000 and returns the board to tier 1.
    EXPECT_EQ(progress[1].Text(), "C");
    EXPECT_EQ(progress[2].Text(), "I");
    EXPECT_EQ(progress[6].Number(), BoardGameService::Tiers);
    const std::int64_t before = host.account.balance;
    EXPECT_EQ(Ask("Q6", {1})[0].Number(), 0);
    EXPECT_EQ(host.account.balance, before + 5000);
    EXPECT_EQ(Ask("Q4")[6].Number(), 1);
    EXPECT_EQ(Ask("Q6", {1})[0].Number(), 2);
}

TEST_F(BoardGameServiceTest, TheGoChestOpensOnlyAtAFullBarInEveryRarity) {
    EXPECT_EQ(Ask("Q7"), (Message{"Q7", {2}}));
    std::set<std::int64_t> rarities;
    // Opening a chest empties the bar, so the cheat fills it again before each one. The many
    // rounds give all four rarities the chance to turn up.
    for (int chest = 0; chest < 64; ++chest) {
        Ask("X8", {5, 100});
        const Message& opened = Ask("Q7");
        ASSERT_EQ(opened[0].Number(), 0);
        rarities.insert(opened[1].Number());
        EXPECT_EQ(opened[3].Number(), 0);
    }
    EXPECT_EQ(rarities, (std::set<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(BoardGameServiceTest, AFullGoBarTakesNoMorePointsUntilItsChestIsOpened) {
    Ask("X8", {0, 60});
    const auto threshold = Ask("Q4")[15].Number();
    // Counts the rolls that end with the bar exactly at its threshold. Nothing opens a chest
    // during the loop, so a bar that is full stays full; more than nine such rolls therefore
    // include passes of the go tile that must add nothing.
    int fullRolls = 0;
    // Sixes from the go tile pass it twice every nine rolls.
    for (int roll = 0; roll < 45; ++roll) {
        const auto balance = RollA(6)[11].Number();
        ASSERT_LE(balance, threshold) << "roll " << roll;
        fullRolls += balance == threshold ? 1 : 0;
    }
    EXPECT_GT(fullRolls, 9) << "the bar stays full over laps that pass the go tile";
    EXPECT_EQ(Ask("Q4")[16].Number(), threshold);
    EXPECT_EQ(Ask("Q7")[3].Number(), 0) << "one chest empties the bar";
}

TEST_F(BoardGameServiceTest, TheDoublePrizeDoublesEveryTilesPrize) {
    Ask("X8", {0, 20});
    // The double tile on 14, then the rolls on 15, the rarity-3 pack on 16 and coins on 17.
    for (const int die : {6, 6, 2})
        RollA(die);
    ASSERT_GT(Ask("Q4")[13].Number(), Seconds()) << "the double prize runs";
    const std::int64_t coins = host.account.balance;
    struct Case {
        std::string code;
        std::int64_t quantity;
    };
    // These quantities already include the doubling. For "MR", the roll costs one and the tile
    // pays two, so the count ends one higher than before.
    for (const auto& [code, quantity] : std::vector<Case>{{"MR", 2}, {"K", 2}, {"C", 800}}) {
        SCOPED_TRACE(code);
        const int rollsBefore = game.Rolls(host.account.id);
        const Message& roll = RollA(1);
        const auto& good = roll[4].Items().front().Items();
        EXPECT_EQ(good[0].Text(), code);
        EXPECT_EQ(good[1].Number(), quantity);
        if (code == "MR")
            EXPECT_EQ(game.Rolls(host.account.id), rollsBefore - 1 + 2) << "the doubled rolls are paid";
    }
    EXPECT_EQ(host.albumPacks.size(), 2U) << "two packs go into the album";
    EXPECT_EQ(host.account.balance, coins + 800);
}

TEST_F(BoardGameServiceTest, TheInMatchBarCheatFillsTheRunningMatchsBarOnly) {
    EXPECT_EQ(Ask("X8", {6, 25}).code, "none") << "outside a match there is no bar to fill";
    game.OnMatchStarting(host.account.id, 77);
    game.OnDealt(host.account.id, {"3", "8", "12", "20", "25"});
    // The 25 points fill a bar of 20 once, giving one roll and 5 points left over. The four marks
    // stay due because no tile was played.
    const Message& award = Ask("X8", {6, 25});
    ASSERT_EQ(award.code, "Q2");
    EXPECT_EQ(award[3].Number(), 1) << "a full bar's roll";
    EXPECT_EQ(award[5].Number(), 5) << "what is left towards the next";
    EXPECT_EQ(award[9].Items().size(), 4U) << "the marks still due";
    // Read after the award but before the match ends, to show that the roll was announced and not
    // yet added.
    const int rolls = game.Rolls(host.account.id);
    game.OnMatchEnded(host.account.id);
    EXPECT_EQ(game.Rolls(host.account.id), rolls + 1) << "the match pays the roll at its end";
}

TEST_F(BoardGameServiceTest, APlanThatIsOverTakesNoMorePlayUntilALoginStartsTheNext) {
    Ask("X8", {0, 20});
    // This moves the clock by exactly one plan length from the login, so the plan counts as over
    // at its end time and not just after it.
    host.now += BoardGameService::PlanSeconds * 1000;
    for (const std::string code : {"Q5", "Q6", "Q7", "Q8"}) {
        const Message& refused = Ask(code, {0});
        EXPECT_EQ(refused.code, code);
        ASSERT_EQ(refused.items.size(), 1U) << code;
        EXPECT_EQ(refused[0].Number(), 1) << code << " is answered \"no active plan\"";
    }
    EXPECT_EQ(game.Rolls(host.account.id), 20) << "no roll was taken";
    game.OnLoggedIn(host.account);
    EXPECT_EQ(Ask("Q5")[0].Number(), 0) << "the next plan takes rolls again";
}

} // namespace
} // namespace sandbox
