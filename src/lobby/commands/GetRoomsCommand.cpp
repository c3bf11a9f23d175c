/*
 * Turns the server's rooms reply into LobbyData and hands it to the lobby controller. Parse groups
 * the flat list of tables into rooms and reads the optional settings; Execute touches the models
 * only after the whole reply has been read. An unreadable reply is reported and changes nothing.
 */
#include "lobby/commands/GetRoomsCommand.h"

#include <map>

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace MR = MessageReadExtensions;

namespace {

std::optional<int> SettingOrNone(const CompositeParam& settings, int index) {
    // A missing value and a sent -1 both become none, while 0 stays a real value.
    const int value = MR::TryGetInt(settings, index, -1);
    return value == -1 ? std::nullopt : std::optional(value);
}

} // namespace

LobbyData GetRoomsCommand::Parse(const MMessage& message, int playerLevel) {
    LobbyData data;
    const ParamList& items = message.Params();
    const auto& records = MR::GetComp(items, IDX_TABLES).Params();
    engine::LogInfo("GetRoomsCommand - Got {} tables", records.size());
    // Rooms come in the order in which their first table does.
    std::map<int, RoomPtr> rooms;
    for (const ParamPtr& item : records) {
        const auto* record = dynamic_cast<const CompositeParam*>(item.get());
        // One malformed entry rejects the whole reply, so a partial list of tables is never
        // returned.
        if (!record)
            throw ParamKindError("a table of the rooms reply is not a block");
        auto table = TableModel::Parse(*record, playerLevel);
        // Indexing creates an empty pointer for a room not seen before, which marks its first
        // table. Tables with room indices 2, 0, 2 give the rooms 2 and 0, in that order, with two
        // tables and one.
        auto& room = rooms[table->roomIndex];
        if (!room) {
            room = std::make_shared<RoomModel>();
            data.Rooms.push_back(room);
        }
        room->tables.push_back(std::move(table));
    }
    // The settings block may be left out; the size is tested before the item is looked at, and
    // without the block the picks keep their LobbyData defaults.
    if (static_cast<int>(items.size()) > IDX_LOBBY_SETTINGS && MR::IsComp(items, IDX_LOBBY_SETTINGS)) {
        const CompositeParam& settings = MR::GetComp(items, IDX_LOBBY_SETTINGS);
        data.SelectedVariant = SettingOrNone(settings, IDX_LOBBY_SETTINGS_VARIANT);
        // The room falls back to 0, whereas variant and target can stay unset.
        data.SelectedRoomIndex = MR::TryGetInt(settings, IDX_LOBBY_SETTINGS_ROOM, 0);
        data.SelectedTargetPoints = SettingOrNone(settings, IDX_LOBBY_SETTINGS_TARGET);
    }
    return data;
}

void GetRoomsCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    if (message.Params().empty())
        return;
    BgModel& models = Bg::M();
    LobbyData data;
    int revision = -1;
    try {
        data = Parse(message, models.player->level());
        // Read inside the same try as the tables, so a bad revision also leaves the held rooms as
        // they are.
        revision = MR::GetInt(message.Params(), IDX_REVISION_ID);
    } catch (const MessageReadError& error) {
        // The rooms held stay: a lobby with yesterday's tables beats an empty one.
        Bg::ReportError(std::string("The rooms reply cannot be read: ") + error.what());
        return;
    }
    // Stored only after a full read, so a reply that failed is not recorded as the revision held.
    models.lobby->SetGetRoomsCommandRevision(revision);
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->UpdateTablesAndRooms(std::move(data));
}

} // namespace zuviva
