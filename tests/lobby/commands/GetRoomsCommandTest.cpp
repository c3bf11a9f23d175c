/*
 * Follows a rooms reply from its message parameters to the lobby model. The first tests build
 * messages by hand and check how GetRoomsCommand::Parse groups tables into rooms and reads the
 * server's picks. The later ones skip the message, hand LobbyData straight to LobbyController, and
 * check what lands in the lobby model of the shared Bg, which is why their fixture destroys Bg
 * afterwards.
 */
#include "lobby/commands/GetRoomsCommand.h"

#include <gmock/gmock.h>

#include "comms/codec/MessageReadExtensions.h"
#include "comms/codec/Param.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"

namespace zuviva {
namespace {

// Wraps the values in one composite parameter in the order given, which matters because the parser
// goes by position.
std::shared_ptr<CompositeParam> Block(std::initializer_list<int> values) {
    auto block = std::make_shared<CompositeParam>();
    for (int value : values)
        block->AddValueParam(value);
    return block;
}

/// A rooms reply of tables in rooms 2 and 1, as (id, room, level), and the server's picks.
MMessage Reply(std::initializer_list<std::array<int, 3>> tables, std::shared_ptr<CompositeParam> settings) {
    MMessage message("L3");
    message.Params().push_back(std::make_shared<SimpleParam>(7));
    message.Params().push_back(std::make_shared<SimpleParam>(0));
    // Each record has the table's id first, its room second and its level fifth; the other values
    // are the same for all tables.
    auto records = std::make_shared<CompositeParam>();
    for (const auto& [id, room, level] : tables)
        records->AddParam(Block({id, room, 0, 100, level, 500, 0, 0, 0, 0, 1, -1, 0}));
    message.Params().push_back(records);
    // Without settings the message simply ends after the tables, which is the case the bare reply
    // below tests.
    if (settings)
        message.Params().push_back(settings);
    return message;
}

TEST(GetRoomsCommandTest, TablesGoToTheirRoomsInTheOrderRoomsFirstAppearWithTheServersPicks) {
    // The rooms come as 2, 1, 2. Table 2 joins the room that table 5 opened, so three tables give
    // two rooms, the first holding tables 5 and 2.
    const auto data = GetRoomsCommand::Parse(Reply({{5, 2, 1}, {1, 1, 1}, {2, 2, 9}}, Block({2, 3, -1})), 5);
    ASSERT_EQ(data.Rooms.size(), 2u);
    ASSERT_EQ(data.Rooms[0]->tables.size(), 2u) << "room 2 came first";
    EXPECT_EQ(data.Rooms[0]->tables[0]->id, 5);
    EXPECT_EQ(data.Rooms[0]->tables[1]->id, 2);
    EXPECT_EQ(data.Rooms[1]->tables[0]->id, 1);
    EXPECT_EQ(data.SelectedVariant, 2);
    EXPECT_EQ(data.SelectedRoomIndex, 3);
    EXPECT_EQ(data.SelectedTargetPoints, std::nullopt) << "-1 is no pick";
    const auto bare = GetRoomsCommand::Parse(Reply({{1, 1, 1}}, nullptr), 5);
    EXPECT_EQ(bare.SelectedVariant, std::nullopt);
    // A missing room pick is -1 rather than an empty optional, and the controller takes -1 as no
    // room named.
    EXPECT_EQ(bare.SelectedRoomIndex, -1);
}

TEST(GetRoomsCommandTest, ATableWithoutItsItemsFailsTheRead) {
    MMessage message = Reply({{1, 1, 1}}, nullptr);
    // The message holds its parameters by shared pointer, so adding to the cast block changes the
    // message itself. The new record has an id and nothing more, and it fails the whole read even
    // though the table before it is complete.
    std::static_pointer_cast<CompositeParam>(message.Params()[GetRoomsCommand::IDX_TABLES])->AddParam(Block({3}));
    EXPECT_THROW(GetRoomsCommand::Parse(message, 1), MessageReadError);
}

class LobbyControllerTest : public ::testing::Test {
protected:
    void TearDown() override { Bg::Destroy(); }
};

TEST_F(LobbyControllerTest, TheRoomShownIsTheServersOrTheFirstWhenItNamesNone) {
    auto controller = engine::Object::Create<LobbyController>();
    struct Case {
        int serverRoom, selected;
    };
    // The server counts rooms from one and the model from zero, so room 3 becomes index 2. Both -1
    // and 0 name no room and fall back to index 0.
    for (const auto& [serverRoom, selected] : std::vector<Case>{{-1, 0}, {1, 0}, {3, 2}, {0, 0}}) {
        LobbyData data;
        data.SelectedRoomIndex = serverRoom;
        for (int i = 0; i < 3; ++i)
            data.Rooms.push_back(std::make_shared<RoomModel>());
        data.SelectedVariant = 7;
        data.SelectedTargetPoints = 100;
        controller->UpdateTablesAndRooms(data);
        EXPECT_EQ(Bg::M().lobby->SelectedRoomIndex, selected) << serverRoom;
        EXPECT_EQ(Bg::M().lobby->DefaultGameVariant, std::nullopt) << "7 is no variant";
        EXPECT_EQ(Bg::M().lobby->DefaultTargetPoints, 100);
    }
    EXPECT_TRUE(controller->IsRoomsTimerRunning()) << "a rooms reply starts the refresh";
    controller->StopLobbyTimers();
    EXPECT_FALSE(controller->IsRoomsTimerRunning());
}

TEST_F(LobbyControllerTest, ARoomsReplyNamingARoomPastItsListIsRefusedAndTheRoomsHeldStay) {
    std::vector<std::string> errors;
    // The hook refers to the local list, so it is taken out again at the end of the test, before
    // the list goes.
    engine::SetLogHook([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    auto controller = engine::Object::Create<LobbyController>();
    const auto reply = [](int room, int count, int target) {
        LobbyData data;
        data.SelectedRoomIndex = room;
        for (int i = 0; i < count; ++i)
            data.Rooms.push_back(std::make_shared<RoomModel>());
        data.SelectedTargetPoints = target;
        return data;
    };
    controller->UpdateTablesAndRooms(reply(2, 3, 100));
    const auto held = Bg::M().lobby->Rooms();
    // Stopped here so that the check at the end shows that the refused reply starts the timer
    // itself.
    controller->StopLobbyTimers();

    // Room 4 of 3 is refused as a whole: the selection stays at index 1 from the first reply, the
    // rooms are the ones held, and the target stays 100 instead of 250.
    controller->UpdateTablesAndRooms(reply(4, 3, 250));
    EXPECT_EQ(Bg::M().lobby->SelectedRoomIndex, 1) << "not read as the first room";
    EXPECT_EQ(Bg::M().lobby->Rooms(), held);
    EXPECT_EQ(Bg::M().lobby->DefaultTargetPoints, 100);
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("The rooms reply names room 4 of 3; it is refused")));
    EXPECT_TRUE(controller->IsRoomsTimerRunning()) << "the next refresh asks again";
    controller->StopLobbyTimers();
    engine::SetLogHook({});
}

} // namespace
} // namespace zuviva
