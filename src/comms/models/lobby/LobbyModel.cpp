/*
 * Keeps the lobby's rooms and tables, finds tables by id and tells listeners about changes. The
 * setters that raise an event store the new value first, so a listener that reads back sees it.
 * Lookups hand out the shared table objects themselves, so a change made through a result also
 * shows in its room. The helpers at the end decide whether a player can sit down, by balance or by
 * vouchers.
 */
#include "comms/models/lobby/LobbyModel.h"

#include "comms/models/store/VoucherModel.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace zuviva {

// Raises on each call, also for an equal list, unlike the setters that compare first.
void LobbyModel::SetRooms(std::optional<std::vector<RoomPtr>> rooms) {
    _rooms = std::move(rooms);
    OnRoomsDataChanged.Raise();
}

void LobbyModel::SetSpecialTables(std::shared_ptr<const std::vector<TablePtr>> tables) {
    if (tables == _specialTables)
        return;
    _specialTables = std::move(tables);
    OnSpecialTablesUpdated.Raise();
}

void LobbyModel::SetGetRoomsCommandRevision(int revision) {
    _roomsRevision = revision;
    engine::LogInfo("Get rooms revision: {}", revision);
}

void LobbyModel::SetShowVideoButton(bool show) {
    if (show == _showVideoButton)
        return;
    _showVideoButton = show;
    OnShowVideoBtnUpdate.Raise();
}

TablePtr LobbyModel::GetTableById(int tableId) const {
    if (!_rooms)
        return nullptr;
    for (const auto& room : *_rooms)
        if (auto table = GetTableById(room, tableId))
            return table;
    return nullptr;
}

TablePtr LobbyModel::GetTableById(const RoomPtr& room, int tableId) const {
    if (!room)
        return nullptr;
    auto found = std::ranges::find_if(room->tables, [&](const auto& table) { return table && table->id == tableId; });
    return found == room->tables.end() ? nullptr : *found;
}

int LobbyModel::GetRoomIdByTableId(int tableId) const {
    if (!_rooms)
        return 0;
    for (const auto& room : *_rooms)
        if (GetTableById(room, tableId))
            return room->id;
    return 0;
}

void LobbyModel::AddSpecialTable(const TablePtr& table) {
    if (!_rooms)
        _rooms.emplace();
    auto& rooms = *_rooms;
    auto found = std::ranges::find_if(rooms, [](const auto& room) { return room && room->id == SPECIAL_ROOM_ID; });
    if (found == rooms.end()) {
        auto room = std::make_shared<RoomModel>();
        room->id = SPECIAL_ROOM_ID;
        room->name = "Special Room";
        rooms.push_back(room);
        // The search result was the end iterator, which push_back invalidates, so the position is
        // taken afresh.
        found = rooms.end() - 1;
    }
    // This is the room's place in the list, not its id: behind two other rooms the index is 2,
    // whatever the table carried before.
    table->roomIndex = static_cast<int>(found - rooms.begin());
    auto& tables = (*found)->tables;
    auto same = std::ranges::find_if(tables, [&](const auto& held) { return held && held->id == table->id; });
    // A table with the same id is replaced in its place, which keeps the room's order; holders of
    // the old pointer keep the old object.
    if (same != tables.end())
        *same = table;
    else
        tables.push_back(table);
}

std::vector<TablePtr> LobbyModel::GetTablesDataByTableIDs(const std::vector<int>& ids) const {
    std::vector<TablePtr> all;
    if (_rooms)
        for (const auto& room : *_rooms)
            if (room)
                all.insert(all.end(), room->tables.begin(), room->tables.end());
    std::vector<TablePtr> result;
    for (int id : ids) {
        // Tables already taken are passed over by pointer, so a repeated id moves on to the next
        // table carrying it. Ids without a match are left out, so positions in the result need not
        // match those in the request.
        auto found = std::ranges::find_if(all, [&](const auto& table) {
            return table && table->id == id && std::ranges::find(result, table) == result.end();
        });
        if (found != all.end())
            result.push_back(*found);
    }
    if (result.empty())
        engine::LogError("GetTables call returned 0 tables");
    return result;
}

namespace TableModelExtensions {

int GetVoucherCount(const TablePtr& table, const VoucherGroupModel* vouchers) {
    if (!table || table->lockMode() == LockMode::LOCKED || !vouchers)
        return 0;
    int count = 0;
    // The value must equal the bet exactly: for a bet of 500, two vouchers of 500 and one of 1000
    // count as 2.
    for (const auto& voucher : vouchers->vouchers())
        if (voucher && voucher->value == static_cast<int>(table->bet))
            count += voucher->quantity;
    return count;
}

bool CanEnter(const TablePtr& table, std::int64_t balance, const VoucherGroupModel* vouchers) {
    return table && (balance >= table->bet || GetVoucherCount(table, vouchers) > 0);
}

} // namespace TableModelExtensions

} // namespace zuviva
