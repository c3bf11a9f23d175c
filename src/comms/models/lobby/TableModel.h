#pragma once

#include "engine/async/Event.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class CompositeParam;

enum class LockMode { OPEN = 0, LOCKED = 1, LIQUIDITY = 2 };

/// The kind of a table, named by a text.
enum class TableGameType { Cash };
std::string_view ToText(TableGameType type);
inline bool IsCash(std::optional<TableGameType> type) {
    return type == TableGameType::Cash;
}

/// Where a table card sits in its column.
enum class TableViewType { Top, Bottom };
inline std::string_view ToText(TableViewType type) {
    return type == TableViewType::Top ? "top" : "bottom";
}

/// Which tables a rule covers by their special mark: all, the ordinary ones, or the special ones alone.
enum class SpecialTableType { All = 0, NonSpecial = 1, OnlySpecial = 2 };

/// Where a table entry came from: the lobby, or the table list of a feature's own popup, which that feature may open
/// again after the match.
enum class OpenTableRequestOrigin { Unknown = 0, Lobby = 1, FeaturePopup = 2 };

/// One table of a room: what it stakes and plays, who may sit, and how it looks.
class TableModel {
public:
    static constexpr int DEFAULT_TABLE_BOARD_ID = 1;

    static constexpr int IDX_TABLE_ID = 0;
    static constexpr int IDX_TABLE_ROOM_ID = 1;
    static constexpr int IDX_TABLE_GAME_VARIANT = 2;
    static constexpr int IDX_TABLE_TARGET = 3;
    static constexpr int IDX_TABLE_LEVEL = 4;
    static constexpr int IDX_TABLE_BET = 5;
    static constexpr int IDX_TABLE_LOCK_MODE = 6;
    static constexpr int IDX_TABLE_BOARD_ID = 10;
    static constexpr int IDX_TABLE_STAR_MULTIPLIER = 11;
    static constexpr int IDX_TABLE_VARIANT_CODE = 12;

    /// Reads a table record. Items 0 to 6 and 11 must be there; throws the codec's read errors.
    static std::shared_ptr<TableModel> Parse(const CompositeParam& record, int playerLevel);

    int id = 0;
    int roomIndex = 0;
    ZuvivaGameVariant variant = ZuvivaGameVariant::Block;
    int targetPoints = 0;
    int level = 0;
    std::int64_t bet = 0;
    int BoardId = DEFAULT_TABLE_BOARD_ID;
    int starsMultiplier = 0;
    GameVariantCode VariantCode = GameVariantCode::C;
    bool unLocked = false;
    int numWaitingLock = 0;
    int lockThreshold = 0;
    int turnTime = 0;
    int globalTime = 0;
    std::int64_t promoEndDate = 0;
    bool isSpecial = false;
    std::optional<TableGameType> gameType;
    float minBalance = 0;
    int maxDoubleValue = 0;
    std::vector<int> badgeIdsArr;

    LockMode lockMode() const { return _lockMode; }
    /// Tells every time, also of the same mode.
    void SetLockMode(LockMode mode) {
        _lockMode = mode;
        onLockModeChanged.Raise();
    }
    int tableBadgeContestId() const { return _tableBadgeContestId; }
    void SetTableBadgeContestId(int id) { _tableBadgeContestId = id; }
    void UpdateTableBadgeContestId(int id) {
        _tableBadgeContestId = id;
        onTableContestBadgeUpdate.Raise();
    }

    /// May be negative.
    std::int64_t promotionTimeLeft() const;
    bool promotionIsActive() const;

    std::string ToString() const;

    engine::Event<> onLockModeChanged;
    engine::Event<> onTableContestBadgeUpdate;
    engine::Event<> onUnlockTable;

private:
    LockMode _lockMode = LockMode::OPEN;
    int _tableBadgeContestId = 0;
};

using TablePtr = std::shared_ptr<TableModel>;

/// One room of the lobby and its tables in message order.
class RoomModel {
public:
    int id = 0;
    std::optional<std::string> name;
    std::vector<TablePtr> tables;

    int roomBadgeContestId() const { return _roomBadgeContestId; }
    void SetRoomBadgeContestId(int id) { _roomBadgeContestId = id; }
    void UpdateRoomBadgeContestId(int id) {
        _roomBadgeContestId = id;
        onRoomContestBadgeUpdated.Raise();
    }
    engine::Event<> onRoomContestBadgeUpdated;

    std::string ToString() const;

private:
    int _roomBadgeContestId = 0;
};

using RoomPtr = std::shared_ptr<RoomModel>;

/// One row of a rank-to-prize table.
struct DataTableDisplayModel {
    DataTableDisplayModel(int minRank, int maxRank, int coins) : minRank(minRank), maxRank(maxRank), coins(coins) {}
    int minRank;
    int maxRank;
    int coins;
};

} // namespace zuviva
