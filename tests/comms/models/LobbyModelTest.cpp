/*
 * Follows lobby tables from the wire record up to the lobby: a record is parsed into a TableModel,
 * vouchers that fit its bet are counted, and tables are placed, found and gathered across rooms.
 * The Table and Room helpers build nearly bare models, so other fields keep their defaults. Event
 * subscriptions hang on the fixture's owner, and the fixture's error lines show whether a lookup
 * complained.
 */
#include "comms/models/lobby/LobbyModel.h"

#include "comms/models/store/VoucherModel.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class LobbyModelTest : public ModelsFixture {
protected:
    static TablePtr Table(int id, std::int64_t bet = 100) {
        auto table = std::make_shared<TableModel>();
        table->id = id;
        table->bet = bet;
        return table;
    }
    static RoomPtr Room(std::vector<TablePtr> tables) {
        auto room = std::make_shared<RoomModel>();
        room->tables = std::move(tables);
        return room;
    }
};

TEST_F(LobbyModelTest, ReadsTableRecords) {
    // The second record leaves out the board and the variant code; its bet needs 64 bits.
    const auto message = Message("L3{7,0,{{11,2,2,150,3,1000,2,x,y,z,4,2,3},{12,0,1,100,9,5000000000,1,,,,,5}}}");
    const auto& records = Block(message, 2);

    const auto first = TableModel::Parse(MessageReadExtensions::GetComp(records, 0), 5);
    EXPECT_EQ(first->id, 11);
    EXPECT_EQ(first->roomIndex, 2);
    EXPECT_EQ(first->variant, ZuvivaGameVariant::AllFives);
    EXPECT_EQ(first->targetPoints, 150);
    EXPECT_EQ(first->lockMode(), LockMode::LIQUIDITY);
    EXPECT_EQ(first->BoardId, 4);
    EXPECT_EQ(first->starsMultiplier, 2);
    EXPECT_EQ(first->VariantCode, GameVariantCode::J3);
    EXPECT_TRUE(first->unLocked);

    const auto second = TableModel::Parse(MessageReadExtensions::GetComp(records, 1), 5);
    EXPECT_EQ(second->bet, 5'000'000'000);
    EXPECT_EQ(second->BoardId, TableModel::DEFAULT_TABLE_BOARD_ID);
    EXPECT_EQ(second->VariantCode, GameVariantCode::C);
    // Both records are parsed with 5, which lies between their fifth items, 3 and 9.
    EXPECT_FALSE(second->unLocked);
    EXPECT_EQ(second->ToString(), "id:12 gameType bet:5000000000");
}

TEST_F(LobbyModelTest, RefusesTableRecordsWithoutRequiredItems) {
    // The first record ends before its twelfth item, the second leaves the sixth, the bet, empty,
    // and the third holds a block where the twelfth should be a plain item.
    const auto cases = {"XX{{11,0,0,100,1,100,0}}", "XX{{11,0,0,100,1,,0,,,,,1}}", "XX{{11,0,0,100,1,100,0,,,,,{2}}}"};
    for (const auto* text : cases) {
        const auto message = Message(text);
        EXPECT_THROW(TableModel::Parse(Block(message), 1), MessageReadError) << text;
    }
}

TEST_F(LobbyModelTest, CountsVouchersOfTheTablesBetUnlessLocked) {
    VoucherGroupModel vouchers;
    auto voucher = [](int value, int quantity) {
        auto model = std::make_shared<VoucherModel>();
        model->value = value;
        model->quantity = quantity;
        return model;
    };
    // Quantities of one value add up: 2 and 1 vouchers of 100 make 3 for a bet of 100, and the 7
    // of 500 stay out of the count.
    vouchers.UpdateVouchers({voucher(100, 2), voucher(500, 7), voucher(100, 1)});
    auto table = Table(1, 100);
    EXPECT_EQ(TableModelExtensions::GetVoucherCount(table, &vouchers), 3);
    table->SetLockMode(LockMode::LOCKED);
    EXPECT_EQ(TableModelExtensions::GetVoucherCount(table, &vouchers), 0);
    EXPECT_EQ(TableModelExtensions::GetVoucherCount(nullptr, &vouchers), 0);

    // An amount equal to the bet is enough, and one short of it is not. With 0 in hand, the
    // vouchers of 500 still open the table whose bet is 500.
    EXPECT_TRUE(TableModelExtensions::CanEnter(Table(2, 100), 100, nullptr));
    EXPECT_FALSE(TableModelExtensions::CanEnter(Table(2, 101), 100, nullptr));
    EXPECT_TRUE(TableModelExtensions::CanEnter(Table(2, 500), 0, &vouchers));
}

TEST_F(LobbyModelTest, AddsSpecialTablesToOneRoomInPlace) {
    LobbyModel lobby;
    lobby.SetRooms(std::vector{Room({Table(1), Table(2)}), Room({Table(3)})});
    auto special = Table(50);
    lobby.AddSpecialTable(special);
    // Has the id of the first special table but another bet, so adding it must replace that entry
    // where it stands: the order stays 50, 51.
    auto again = Table(50, 900);
    lobby.AddSpecialTable(Table(51));
    lobby.AddSpecialTable(again);

    const auto& rooms = *lobby.Rooms();
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[2]->id, LobbyModel::SPECIAL_ROOM_ID);
    EXPECT_EQ(rooms[2]->name, "Special Room");
    ASSERT_EQ(rooms[2]->tables.size(), 2u);
    EXPECT_EQ(rooms[2]->tables[0], again);
    EXPECT_EQ(again->roomIndex, 2);
    EXPECT_EQ(lobby.GetTableById(50), again);
    EXPECT_EQ(lobby.GetRoomIdByTableId(50), LobbyModel::SPECIAL_ROOM_ID);
    // The Room helper sets no id, so this 0 is not the place of the table's room, which is 1.
    EXPECT_EQ(lobby.GetRoomIdByTableId(3), 0);
    EXPECT_EQ(lobby.GetTableById(99), nullptr);
}

TEST_F(LobbyModelTest, GathersTablesInTheOrderAsked) {
    LobbyModel lobby;
    auto twin = Table(2);
    lobby.SetRooms(std::vector{Room({Table(1), Table(2)}), Room({Table(3), twin})});
    const auto tables = lobby.GetTablesDataByTableIDs({3, 2, 2, 2, 9});
    // A third 2 finds no table that is not taken yet, and 9 none at all.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->id, 3);
    // The two rooms both hold a table 2. A repeated id moves on to the next free match: the first
    // 2 takes the table of the first room, the second takes `twin`.
    EXPECT_NE(tables[1], tables[2]);
    EXPECT_EQ(tables[2], twin);
    // The unknown 9 passes without a word because other tables were found; the error line comes
    // when the result is empty.
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(lobby.GetTablesDataByTableIDs({9}).empty());
    EXPECT_THAT(errors, testing::ElementsAre("GetTables call returned 0 tables"));
}

TEST_F(LobbyModelTest, TellsOfChangesOnly) {
    LobbyModel lobby;
    int specials = 0;
    int video = 0;
    lobby.OnSpecialTablesUpdated.Subscribe(owner, [&] { ++specials; });
    lobby.OnShowVideoBtnUpdate.Subscribe(owner, [&] { ++video; });
    auto list = std::make_shared<const std::vector<TablePtr>>();
    lobby.SetSpecialTables(list);
    lobby.SetSpecialTables(list);
    // A fresh lobby hides the button, so false changes nothing and the event comes with true
    // alone.
    lobby.SetShowVideoButton(false);
    lobby.SetShowVideoButton(true);
    EXPECT_EQ(specials, 1);
    EXPECT_EQ(video, 1);
}

TEST_F(LobbyModelTest, PromotionNeedsAnEndDate) {
    TableModel table;
    EXPECT_FALSE(table.promotionIsActive());
    EXPECT_LT(table.promotionTimeLeft(), 0);
    // The simulated clock stands still, so the 60 seconds can be compared exactly.
    table.promoEndDate = Now() + 60;
    EXPECT_TRUE(table.promotionIsActive());
    EXPECT_EQ(table.promotionTimeLeft(), 60);
}

} // namespace
} // namespace zuviva
