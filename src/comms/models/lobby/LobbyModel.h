#pragma once

#include "comms/models/lobby/TableModel.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class VoucherGroupModel;

/// What the lobby shows and table entry needs: rooms and tables, the player's picks, feature levels and flow flags.
class LobbyModel {
public:
    static constexpr int SPECIAL_ROOM_ID = 100;
    static constexpr int DataReceivingTimeout = 3;
    static constexpr int albumReactivationImsEventId = -1;
    static constexpr int DeleteAccountMaxUvs = 4;

    const std::optional<std::vector<RoomPtr>>& Rooms() const { return _rooms; }
    void SetRooms(std::optional<std::vector<RoomPtr>> rooms);
    const std::shared_ptr<const std::vector<TablePtr>>& SpecialTables() const { return _specialTables; }
    /// The same list object again changes nothing.
    void SetSpecialTables(std::shared_ptr<const std::vector<TablePtr>> tables);

    int GetRoomsCommandRevision() const { return _roomsRevision; }
    void SetGetRoomsCommandRevision(int revision);

    bool showVideoButton() const { return _showVideoButton; }
    void SetShowVideoButton(bool show);

    TablePtr GetTableById(int tableId) const;
    TablePtr GetTableById(const RoomPtr& room, int tableId) const;
    /// 0 when no room holds it; rooms from the rooms reply keep id 0 too.
    int GetRoomIdByTableId(int tableId) const;
    /// Puts the table into the special room, made at the end of the list on first use.
    void AddSpecialTable(const TablePtr& table);
    /// In the order asked; an id twice gives two tables only if two tables carry it.
    std::vector<TablePtr> GetTablesDataByTableIDs(const std::vector<int>& ids) const;

    int SelectedRoomIndex = 0;
    int SelectedTableId = 0;
    std::optional<ZuvivaGameVariant> DefaultGameVariant;
    std::optional<int> DefaultTargetPoints;
    bool IsInMaintenance = false;
    bool IsReconnectingToGame = false;
    std::optional<bool> IsForceUpdate;
    bool ShouldRequestImsLoginData = false;
    bool HasPromoLoginEventFired = false;
    /// This run began with a restart that a tester's cheat asked for: its login opens no popups of the in-app
    /// messages, so that an offer does not greet every cheat. Its banners come all the same.
    bool LoginPopupsHeld = false;
    bool ShouldRequestLobbyFeatures = true;
    bool showAwardBonus = false;
    int contestMinLevel = 22;
    int diceMinLevel = 5;
    int albumMinLevel = 8;
    bool isMultiChallengesOpen = false;
    std::optional<std::string> SupportUrlVersion;

    engine::Event<> OnRoomsDataChanged;
    engine::Event<> OnShowVideoBtnUpdate;
    engine::Event<> OnSpecialTablesUpdated;

private:
    std::optional<std::vector<RoomPtr>> _rooms;
    std::shared_ptr<const std::vector<TablePtr>> _specialTables;
    int _roomsRevision = -1;
    bool _showVideoButton = false;
};

namespace TableModelExtensions {

/// 0 for a locked table: vouchers cannot open it.
int GetVoucherCount(const TablePtr& table, const VoucherGroupModel* vouchers);
bool CanEnter(const TablePtr& table, std::int64_t balance, const VoucherGroupModel* vouchers);

} // namespace TableModelExtensions

} // namespace zuviva
