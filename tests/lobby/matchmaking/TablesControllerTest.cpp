/*
 * Runs the tables controller against real lobby and game collection models, while the messages
 * sent, the bets of games looked for and the bets that could not be covered are gathered in lists.
 * A server reply is played in two steps: the tables are put into the lobby model, then
 * OnTablesReply is called. The order matters, because requests settle on what the model holds at
 * that moment. A lost connection settles them too.
 */
#include "lobby/matchmaking/TablesController.h"

#include "comms/codec/Encoder.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"

#include "engine/log/Log.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

using testing::ElementsAre;

// The callbacks capture this, so an instance has to stay where it was built. The models, lists and
// balance are declared before the controller because its initializer uses them, and members are
// built in that order. The balance is read at call time, so a test can change it between clicks.
struct Tables {
    std::shared_ptr<LobbyModel> lobby = std::make_shared<LobbyModel>();
    std::shared_ptr<GameCollectionModel> collection = std::make_shared<GameCollectionModel>();
    std::vector<std::string> sent;
    std::vector<std::int64_t> findGames;
    std::vector<std::int64_t> shortOf;
    std::int64_t balance = 0;
    std::shared_ptr<TablesController> controller = engine::Object::Create<TablesController>(
        TablesController::Setup{.lobby = lobby,
                                .collection = collection,
                                .send =
                                    [this](MMessage message) {
                                        sent.push_back(Encoder().Encode(message));
                                        return true;
                                    },
                                .balance = [this] { return balance; },
                                .voucherCount = {},
                                .findGame = [this](GameTableData table, bool) { findGames.push_back(table.Bet); },
                                .insufficientBalance = [this](std::int64_t bet) { shortOf.push_back(bet); },
                                .clearOpponentPicture = {}});

    /// Requests still waiting are settled, so that no suspended request outlives the test.
    ~Tables() { controller->OnConnectionLost(); }

    // Adds the table to the model only. A test with a request waiting calls OnTablesReply
    // afterwards to settle it.
    void Receive(int id, std::int64_t bet) {
        auto table = std::make_shared<TableModel>();
        table->id = id;
        table->bet = bet;
        lobby->AddSpecialTable(table);
    }
};

TEST(TablesControllerTest, RequestsAreKeyedByTheirSortedDistinctIdsAndRejectedWhileWaiting) {
    Tables tables;
    auto first = tables.controller->SendGetTablesDataCommand({41, 12, 41});
    // The message drops the repeated id but keeps the order asked for, while the key is sorted:
    // {41, 12, 41} is sent as 41,12 and waits under "12,41".
    EXPECT_THAT(tables.sent, ElementsAre("LZ{{41,12}}"));
    EXPECT_TRUE(tables.controller->IsWaiting("12,41"));
    // The same ids in another order give the same key, so this request fails at once, and Get
    // throws its error. The first request goes on waiting.
    auto again = tables.controller->SendGetTablesDataCommand({12, 41});
    ASSERT_TRUE(again.IsFailed());
    EXPECT_THROW(again.Get(), std::runtime_error);
    EXPECT_FALSE(first.IsDone());
}

TEST(TablesControllerTest, TheVoucherDataIsAskedForWithABareMessage) {
    Tables tables;
    tables.controller->UpdateVouchers();
    EXPECT_THAT(tables.sent, ElementsAre("V1"));
}

TEST(TablesControllerTest, EveryRequestSettlesOnItsReplyOrTheCutAndFreesItsKey) {
    Tables tables;
    auto partial = tables.controller->SendGetTablesDataCommand({12, 41});
    auto lost = tables.controller->SendGetTablesDataCommand({7});
    // Only one of the two tables arrives. Settling is not the same as finding: the task succeeds
    // and carries false.
    tables.Receive(12, 100);
    tables.controller->OnTablesReply();
    ASSERT_TRUE(partial.IsSucceeded());
    EXPECT_FALSE(partial.Get()) << "table 41 was not in the reply";
    EXPECT_FALSE(tables.controller->IsWaiting("12,41"));
    // After the cut the request for table 7 has also succeeded with false, so a caller needs no
    // catch for either outcome.
    tables.controller->OnConnectionLost();
    ASSERT_TRUE(lost.IsSucceeded());
    EXPECT_FALSE(lost.Get());
    // The same tables can be asked for again.
    auto retry = tables.controller->SendGetTablesDataCommand({41, 12});
    EXPECT_FALSE(retry.IsFailed());
}

TEST(TablesControllerTest, AMissingTableFailsItsFetchWithItsId) {
    Tables tables;
    // Unlike the list request, which answers false, a fetch of a single table fails when the table
    // does not come, and the error names the id.
    auto fetch = tables.controller->GetTableDataFromModelOrRequestFromServer(9);
    tables.controller->OnTablesReply();
    ASSERT_TRUE(fetch.IsFailed());
    try {
        (void)fetch.Get();
        // Reached only if Get returned without throwing.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no table model was received from server with id:9");
    }
}

TEST(TablesControllerTest, ATableOpensWhenTheBalanceCoversTheBetAndOtherwiseRaisesTheShortfall) {
    Tables tables;
    tables.Receive(5, 1000);
    // A balance equal to the bet is enough: 1000 against 1000 opens the table, 999 does not. The
    // shortfall callback is given the whole bet, 1000, and not the missing 1.
    tables.balance = 1000;
    tables.controller->OnPlayClick(5, 5, TableGameType::Cash, true, OpenTableRequestOrigin::Lobby);
    tables.balance = 999;
    tables.controller->OnPlayClick(5, 5, TableGameType::Cash, true, OpenTableRequestOrigin::Lobby);
    EXPECT_THAT(tables.findGames, ElementsAre(1000));
    EXPECT_THAT(tables.shortOf, ElementsAre(1000));
}

TEST(TablesControllerTest, AnOpenedTableIsRecordedInTheGameCollectionAndLoggedWhetherOrNotItCanBePlayed) {
    std::vector<std::string> lines;
    engine::SetLogHook([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Tables tables;
    tables.Receive(5, 1000);
    const int room = tables.lobby->GetRoomIdByTableId(5);
    ASSERT_GT(room, 0);
    struct Case {
        std::int64_t balance;
        OpenTableRequestOrigin origin;
    };
    for (const auto& [balance, origin] :
         {Case{1000, OpenTableRequestOrigin::FeaturePopup}, Case{10, OpenTableRequestOrigin::Lobby}}) {
        *tables.collection = {};
        // The collection has just been emptied, so the values checked below must come from this
        // pass and not from the one before.
        tables.balance = balance;
        tables.controller->OnPlayClick(tables.lobby->GetTableById(5), true, origin);
        EXPECT_EQ(tables.collection->roomId, room) << balance;
        EXPECT_EQ(tables.collection->tableId, 5);
        EXPECT_EQ(tables.collection->tableType, TableGameType::Cash);
        EXPECT_EQ(tables.collection->gameOrigin, origin);
    }
    // Both passes recorded the table, but only the balance of 1000 led to a game; the balance of
    // 10 led to the shortfall.
    EXPECT_THAT(tables.findGames, ElementsAre(1000));
    EXPECT_THAT(tables.shortOf, ElementsAre(1000));
    // The line writes the cash type as C and ends with the table's own text. It is expected twice,
    // once for each pass.
    const auto line = fmt::format("OpenTable. gameCollection params = roomId:{} tableId:5 tableType:C model:{}", room,
                                  tables.lobby->GetTableById(5)->ToString());
    EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& logged) { return logged.contains(line); }), 2);
    // The hook refers to the local list of lines, so it is taken off before that list goes out of
    // scope.
    engine::SetLogHook({});
}

TEST(TablesControllerTest, ATableInNoRoomIsFetchedAndThenOpened) {
    Tables tables;
    tables.balance = 500;
    // The model does not hold table 33 yet, so the click sends a request and the opening has to
    // wait. Once the table is received and the reply is signalled, the click carries on by itself:
    // the bet of 200 is within the balance of 500.
    tables.controller->OnPlayClick(0, 33, TableGameType::Cash, true, OpenTableRequestOrigin::Unknown);
    EXPECT_THAT(tables.sent, ElementsAre("LZ{{33}}"));
    tables.Receive(33, 200);
    tables.controller->OnTablesReply();
    EXPECT_THAT(tables.findGames, ElementsAre(200));
}

} // namespace
} // namespace zuviva
