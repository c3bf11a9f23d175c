/*
 * Tests experience, bonuses, claims and purchases, mostly against a running Sandbox that clients
 * reach over its socket or through REST requests. Each fixture test gets its own data folder, and
 * SetUp starts a server on it. Clients log in, send frames and read the replies in order, so an
 * unread frame would shift the checks that follow. Balances are traced from message to message and
 * compared with the server's account.
 */
#include "sandbox/economy/EconomyService.h"

#include <gmock/gmock.h>

#include "engine/storage/DataFolder.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/economy/Progression.h"
#include "tests/sandbox/SandboxClient.h"

namespace sandbox {
namespace {

using namespace testing_support;
using testing::StartsWith;

class EconomyServiceTest : public testing::Test {
protected:
    // A test can also call this itself to start a new server on the same folder, which acts as a
    // restart with the stored data kept.
    void SetUp() override {
        Settings settings;
        settings.dataFolder = _folder.Path() / "data";
        server = std::make_unique<Sandbox>(settings);
        server->Start();
    }

    /// Logs a new device in and returns its account id; the bonus data is left for the test to read.
    std::int64_t LogIn(Client& client, std::string_view device, std::string_view bonusCode = "") {
        client.ignored = {"A1", "A6", "D1", "D6", "Q2"};
        client.Write(Frame(LoginText(device, "", bonusCode)));
        return Decode(client.ReadFrame(*server))[0].Number();
    }

    // Declared before the server so that it is destroyed after it, and the folder outlives the
    // process that uses it.
    engine::TemporaryFolder _folder;
    std::unique_ptr<Sandbox> server;
};

TEST(SandboxProgressionTest, BringsALevelWithEachOfTheFirstWinsAndPaysEveryLevelPassed) {
    struct Case {
        double xp;
        int level;
    };
    // Wins bring 20 points, losses 5.
    for (const Case& c : {Case{0, 1}, Case{4.9, 1}, Case{5, 2}, Case{20, 3}, Case{40, 4}, Case{60, 5}, Case{1e12, 200}})
        EXPECT_EQ(progression::LevelForXp(c.xp), c.level) << c.xp;
    // Starts must rise strictly, or two levels would share a starting point and one of them could
    // not be told from the other.
    for (int level = 1; level < progression::MaxLevel; ++level)
        ASSERT_LT(progression::LevelStartXp(level), progression::LevelStartXp(level + 1)) << level;

    Account account{.id = 7, .balance = 1000};
    EXPECT_EQ(progression::GainExperience(account, 4), std::nullopt);
    EXPECT_EQ(account.level, 1);
    // Level 2 starts at 5 points, so 4 points are 80 percent of the way there.
    EXPECT_EQ(account.xpProgress, 80);

    // The total becomes 4 + 36 = 40, which is level 4. One call thus passes levels 2, 3 and 4 and
    // pays the three bonuses in a single message.
    const auto levelUp = progression::GainExperience(account, 36);
    ASSERT_TRUE(levelUp);
    const std::int64_t bonus =
        progression::LevelUpBonus(2) + progression::LevelUpBonus(3) + progression::LevelUpBonus(4);
    EXPECT_EQ(account.level, 4);
    EXPECT_EQ(account.balance, 1000 + bonus);
    EXPECT_EQ(levelUp->code, "LB");
    // The five items compared are the account id, the new level, 0, the bonus and the balance with
    // the bonus in it.
    EXPECT_EQ((std::vector<Item>(levelUp->items.begin(), levelUp->items.begin() + 5)),
              (std::vector<Item>{7, 4, 0, bonus, 1000 + bonus}));
}

TEST_F(EconomyServiceTest, SendsTheLevelUpBeforeTheResultsWithTheirTotalPlusTheBonus) {
    Client winner(server->SocketPort());
    Client loser(server->SocketPort());
    const std::int64_t winnerId = LogIn(winner, "device-1");
    const std::int64_t loserId = LogIn(loser, "device-2");
    // Both bonus messages must be read off here, or they would be taken for the answer to L2
    // below.
    EXPECT_THAT(winner.ReadFrame(*server), StartsWith("B1{"));
    EXPECT_THAT(loser.ReadFrame(*server), StartsWith("B1{"));

    winner.Write(Frame("L2{1}"));
    loser.Write(Frame("L2{1}"));
    std::int64_t gameId = 0;
    for (Client* client : {&winner, &loser}) {
        EXPECT_THAT(client->ReadFrame(*server), StartsWith("L2{0,"));
        const Message start = Decode(client->ReadFrame(*server));
        ASSERT_EQ(start.code, "G2");
        gameId = start[0].Number();
    }
    // This message from the loser ends the match, and the win goes to the other client.
    loser.Write(Message{"G6", {gameId}});

    // Table 1 stakes 100; a win brings 20 points of experience and a loss 5.
    struct Expected {
        Client* client;
        std::int64_t id;
        // The total after the stake but before any bonus: 5000 + 100 for the winner and 5000 - 100
        // for the loser.
        std::int64_t matchTotal;
        int level;
        std::int64_t bonus;
    };
    // A win's 20 points lift a new account from level 1 to 3, passing two levels, while a loss's 5
    // points reach level 2 and pay one bonus.
    const std::int64_t winnerBonus = progression::LevelUpBonus(2) + progression::LevelUpBonus(3);
    for (const Expected& e : {Expected{&winner, winnerId, 5100, 3, winnerBonus},
                              Expected{&loser, loserId, 4900, 2, progression::LevelUpBonus(2)}}) {
        Message levelUp;
        // Other frames may come first, so up to 20 are skipped until the level-up. Meeting G5 on
        // the way fails the test, since the results must follow it.
        for (int frames = 0; frames < 20 && levelUp.code != "LB"; ++frames) {
            levelUp = Decode(e.client->ReadFrame(*server));
            ASSERT_NE(levelUp.code, "G5") << "the results came before the level-up";
        }
        ASSERT_EQ(levelUp.code, "LB");
        EXPECT_EQ(levelUp[0].Number(), e.id);
        EXPECT_EQ(levelUp[1].Number(), e.level);
        EXPECT_EQ(levelUp[3].Number(), e.bonus);
        EXPECT_EQ(levelUp[4].Number(), e.matchTotal + e.bonus);

        const Message results = Decode(e.client->ReadFrame(*server));
        ASSERT_EQ(results.code, "G5");
        // Each client finds its own row first. The row's total leaves the bonus out, although its
        // level is already the new one; the level-up message and the stored balance include the
        // bonus.
        const Item& own = results[3][0];
        EXPECT_EQ(own[0].Number(), e.id);
        EXPECT_EQ(own[6].Number(), e.matchTotal);
        EXPECT_EQ(own[7].Number(), e.level);
        EXPECT_EQ(own[9].Text(), "1");

        const Account* account = server->FindAccount(e.id);
        EXPECT_EQ(account->level, e.level);
        EXPECT_EQ(account->balance, e.matchTotal + e.bonus);
    }

    // A test can raise a player outside a match, with the same message and bonus.
    std::int64_t bonus = 0;
    for (int level = 4; level <= 10; ++level)
        bonus += progression::LevelUpBonus(level);
    ASSERT_TRUE(server->PushLevelUp(winnerId, 10));
    const Message raised = Decode(winner.ReadFrame(*server));
    EXPECT_EQ((std::vector<Item>(raised.items.begin(), raised.items.begin() + 5)),
              (std::vector<Item>{winnerId, 10, 0, bonus, 5100 + winnerBonus + bonus}));
}

TEST_F(EconomyServiceTest, PaysTheHourlyStagesAfterTheirCountdownAndSpinsTheMegaWheelAtTheLast) {
    Client client(server->SocketPort());
    const std::int64_t id = LogIn(client, "device-1");
    const Message data = Decode(client.ReadFrame(*server));
    ASSERT_EQ(data.code, "B1");
    EXPECT_EQ(data[0], Item::Block({Item::Block({300}), Item::Block({500}), Item::Block({800}), Item::Block({25000})}));
    EXPECT_EQ(data[1].Number(), 2) << "the first stage goes out one ahead";
    EXPECT_EQ(data[2].Number(), EconomyService::HourlyIntervalSeconds);
    EXPECT_EQ(data[3].Items().size(), 12u);
    EXPECT_EQ(data[8].Number(), 1);

    // A claim before the countdown is over gets status 1 and the seconds left, and pays nothing.
    client.Write(Frame("B3{2}"));
    EXPECT_EQ(client.ReadFrame(*server), "B3{2,1,180}");
    Client::clock += 180s;
    client.Write(Frame("B3{2}"));
    EXPECT_EQ(client.ReadFrame(*server), "B3{2,0}");
    // The payment names 300 coins, the stage paid, the stage that follows and the new balance,
    // 5000 + 300. The later stages continue the sum: 5300 + 500 = 5800 and 5800 + 800 = 6600.
    EXPECT_EQ(client.ReadFrame(*server), "B2{2,300,1,2,5300}");
    client.Write(Frame("B3{2}"));
    EXPECT_EQ(client.ReadFrame(*server), "B3{2,1,180}") << "the countdown starts again";

    server->MakeHourlyBonusReady(id);
    client.Write(Frame("B3{2}"));
    EXPECT_EQ(client.ReadFrame(*server), "B3{2,0}");
    EXPECT_EQ(client.ReadFrame(*server), "B2{2,500,2,3,5800}");
    server->MakeHourlyBonusReady(id);
    client.Write(Frame("B3{2}"));
    // Reads off the acceptance, so that the next frame is the payment.
    client.ReadFrame(*server);
    EXPECT_EQ(client.ReadFrame(*server), "B2{2,800,3,4,6600}");

    server->PushBonusData(id);
    // The account is now on stage 4, the last. Sent one ahead, it wraps to 1.
    EXPECT_EQ(Decode(client.ReadFrame(*server))[1].Number(), 1) << "the final stage goes out as 1";
    server->MakeHourlyBonusReady(id);
    client.Write(Frame("B3{2}"));
    EXPECT_EQ(client.ReadFrame(*server), "B3{2,0}");
    const Message mega = Decode(client.ReadFrame(*server));
    ASSERT_EQ(mega.code, "B2");
    EXPECT_EQ(mega[0].Number(), 3);
    const std::vector<std::int64_t> segments = progression::MegaSegments(1);
    // The test does not fix which segment wins, so it checks that the prize is one of them and
    // builds the expected balance from the amount received.
    EXPECT_THAT(segments, testing::Contains(mega[1].Number()));
    EXPECT_EQ(mega[3].Number(), 1);
    EXPECT_EQ(mega[4].Number(), 6600 + mega[1].Number());
    EXPECT_EQ(server->FindAccount(id)->balance, 6600 + mega[1].Number());
    EXPECT_EQ(server->FindAccount(id)->hourlyStage, 1);
}

TEST_F(EconomyServiceTest, AnswersCodeRateUsAndGoodsClaims) {
    // The code is expired before any login, so the second client already sees it marked "3" in its
    // bonus data.
    server->ExpireBonusCode("SUMMER");
    Client client(server->SocketPort());
    const std::int64_t id = LogIn(client, "device-1", "WELCOME");
    EXPECT_EQ(Decode(client.ReadFrame(*server))[5], Item::Block({"WELCOME", "0", 1000, 0, 5000}));
    EXPECT_EQ(server->FindAccount(id)->balance, 5000) << "a code pays when it is claimed";

    // The same device leads to the same account, so the claims made through this client show up
    // under the first client's id.
    Client again(server->SocketPort());
    LogIn(again, "device-1", "SUMMER");
    EXPECT_EQ(Decode(again.ReadFrame(*server))[5], Item::Block({"SUMMER", "3", 0, 0, 5000}));

    struct Exchange {
        std::string request;
        std::vector<std::string> replies;
    };
    // The order of these requests counts, because the balance carries over: 5000 + 1000 for the
    // code is 6000, and 2000 more for the rating is 8000. The refused claims leave it there. For
    // the code, status 2 means already claimed, 3 expired and 1 no code given.
    const Exchange exchanges[] = {
        {"B3{4,{},WELCOME}", {"B3{4,0}", "B2{4,1000,,,6000}"}},
        {"B3{4,{},WELCOME}", {"B3{4,2}"}},
        {"B3{4,{},SUMMER}", {"B3{4,3}"}},
        {"B3{4,{},}", {"B3{4,1}"}},
        {"B3{18,{},,0,0,0}", {"B3{18,0}", "B2{18,2000,,,8000}"}},
        {"B3{19,{},,0,0,0}", {"B3{19,1}"}},
        // An album, set or quest stage prize is paid only when it is due: an unknown album, an open set and a
        // stage of a quest the player does not run are refused.
        {"B4{2,{7}}", {"B4{1,2,{7},{},8000}"}},
        {"B4{3,{1,2}}", {"B4{1,3,{1,2},{},8000}"}},
        {"B4{1,{3,2}}", {"B4{1,1,{3,2},{},8000}"}},
        {"B4{9,{1}}", {"B4{1,9,{1},{},8000}"}},
        {"B3{7}", {"B3{7,1}"}},
    };
    for (const Exchange& exchange : exchanges) {
        again.Write(Frame(exchange.request));
        for (const std::string& reply : exchange.replies)
            EXPECT_EQ(again.ReadFrame(*server), reply) << exchange.request;
    }
    // No frame may be left over, which shows that the refused claims sent no payment after their
    // answer.
    EXPECT_TRUE(again.Quiet(*server));
    EXPECT_FALSE(server->FindAccount(id)->goods.contains("G")) << "the refused album prize paid no gems";
    EXPECT_TRUE(server->FindAccount(id)->ratedUs);
}

TEST_F(EconomyServiceTest, BooksAPurchaseOncePerTransactionAndChecksItsReceipt) {
    const Account& account = server->SetUpAccount(Account{.deviceId = "device-1", .token = "token-1", .balance = 5000});
    // The id is copied because the server that holds the account is replaced later in this test.
    const std::int64_t id = account.id;
    const auto purchase = [&](std::string_view package, std::string_view transaction, engine::Json receipt) {
        const engine::Json reply =
            Rest(*server, "purchase", "token-1",
                 engine::Json::Object({{"pId", package}, {"tId", transaction}, {"rct", receipt}}));
        return reply["purchase"];
    };
    // Builds the receipt as JSON text that repeats the transaction id. The server compares the two
    // ids, so a matching pair is needed for a purchase to be booked.
    const auto receipt = [](std::string_view transaction) {
        return engine::Json::Object({{"tId", transaction}}).Dump();
    };

    const engine::Json first = purchase("pack3", "T-1", receipt("T-1"));
    EXPECT_EQ(first["sts"].AsString(), "s");
    // The 800,000 coins of the package are added to the 5000 the account started with.
    EXPECT_EQ(first["cBe"].AsLong(), 805'000);
    EXPECT_EQ(first["rGs"], engine::Json::Parse(R"([{"gTe":"C","quy":800000},{"gTe":"G","quy":10}])"));
    const engine::Json& cashier = first["ims"]["bPe"];
    EXPECT_EQ(cashier["tId"].AsString(), "Z1");
    ASSERT_GE(cashier["pks"].Count(), 3u);
    // Packages must be listed from the most coins to the fewest, with no two equal.
    for (std::size_t i = 1; i < cashier["pks"].Count(); ++i)
        EXPECT_GT(cashier["pks"][i - 1]["gLt"][0]["quy"].AsLong(), cashier["pks"][i]["gLt"][0]["quy"].AsLong());
    EXPECT_EQ(cashier["pks"][2]["aSd"].AsString(), "19.99_coins_pack3");
    EXPECT_TRUE(first["ims"]["evs"].Has("5"));

    // The app resends a purchase whose answer it lost: the same answer, and the goods once.
    EXPECT_EQ(purchase("pack3", "T-1", receipt("T-1"))["cBe"].AsLong(), 805'000);
    EXPECT_EQ(server->FindAccount(id)->balance, 805'000);
    EXPECT_EQ(server->FindAccount(id)->goods.at("G"), 10);
    EXPECT_EQ(server->FindAccount(id)->deposits, 1);

    struct Refusal {
        std::string package;
        std::string transaction;
        engine::Json receipt;
    };
    // In turn: a receipt for another transaction, a receipt that is not JSON, an empty transaction
    // id and an unknown package. Each gets the same error 2 and leaves the balance alone. T-2 can
    // be reused because none of these attempts books it.
    for (const Refusal& refusal : {Refusal{"pack3", "T-2", receipt("T-9")}, Refusal{"pack3", "T-2", "not json"},
                                   Refusal{"pack3", "", receipt("")}, Refusal{"pack99", "T-2", receipt("T-2")}}) {
        const engine::Json reply = purchase(refusal.package, refusal.transaction, refusal.receipt);
        EXPECT_EQ(reply["sts"].AsString(), "f") << refusal.package << " " << refusal.transaction;
        EXPECT_EQ(reply["eNr"].AsInt(), 2);
    }
    EXPECT_EQ(server->FindAccount(id)->balance, 805'000);

    // The wheel package opens the wheel; its spin pays one of the wheel's wedges.
    EXPECT_THAT(purchase("wheel1", "T-3", receipt("T-3"))["rGs"].Dump(), testing::HasSubstr(R"("gTe":"BM")"));
    // Here the receipt is sent as a JSON object instead of text, and both forms are accepted.
    const engine::Json spin = purchase("spin1", "T-4", engine::Json::Object({{"tId", "T-4"}}));
    std::vector<std::int64_t> wedges;
    for (int factor : cashier::WheelFactors())
        wedges.push_back(cashier::WedgeCoins(factor));
    EXPECT_THAT(wedges, testing::Contains(spin["rGs"][0]["quy"].AsLong()));
    // Repeating the transaction must return the prize already drawn, not spin again.
    EXPECT_EQ(purchase("spin1", "T-4", receipt("T-4"))["rGs"], spin["rGs"]);

    // The paid spin offer pays one of its twelve prizes.
    const engine::Json offerSpin = purchase("spinpo1", "T-6", receipt("T-6"));
    std::vector<engine::Json> prizes;
    for (int segment = 0; segment < 12; ++segment)
        prizes.push_back(cashier::SpinOfferPrize(segment));
    EXPECT_THAT(prizes, testing::Contains(offerSpin["rGs"]));

    // Booked transactions outlast a restart, so a purchase recovered at the next start pays nothing again.
    const std::int64_t balance = server->FindAccount(id)->balance;
    // The old server is destroyed first. SetUp alone would build the new one while the old one
    // still existed, and both would use the same data folder.
    server.reset();
    SetUp();
    EXPECT_EQ(purchase("pack3", "T-1", receipt("T-1"))["sts"].AsString(), "s");
    EXPECT_EQ(server->FindAccount(id)->balance, balance);

    // The ban is tested with a new transaction and a matching receipt, so error 3 can come only
    // from the account's status and not from the receipt checks, which answer 2.
    server->FindAccount(id)->status = Account::Status::PurchasesBanned;
    EXPECT_EQ(purchase("pack1", "T-5", receipt("T-5"))["eNr"].AsInt(), 3);
}

} // namespace
} // namespace sandbox
