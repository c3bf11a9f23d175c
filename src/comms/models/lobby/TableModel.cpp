/*
 * Builds a table from a positional message record, and answers for its promotion time and log
 * text. Parsing also compares the table's level with the player's, so the caller must know that
 * level beforehand.
 */
#include "comms/models/lobby/TableModel.h"

#include "comms/codec/MessageReadExtensions.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

namespace zuviva {

namespace Read = MessageReadExtensions;

std::string_view ToText(TableGameType type) {
    switch (type) {
    case TableGameType::Cash:
        return "C";
    }
    return {};
}

std::shared_ptr<TableModel> TableModel::Parse(const CompositeParam& record, int playerLevel) {
    auto table = std::make_shared<TableModel>();
    table->id = Read::GetInt(record, IDX_TABLE_ID);
    table->roomIndex = Read::GetInt(record, IDX_TABLE_ROOM_ID);
    table->variant = static_cast<ZuvivaGameVariant>(Read::GetInt(record, IDX_TABLE_GAME_VARIANT));
    table->targetPoints = Read::GetInt(record, IDX_TABLE_TARGET);
    table->level = Read::GetInt(record, IDX_TABLE_LEVEL);
    table->bet = Read::GetLong(record, IDX_TABLE_BET);
    table->_lockMode = static_cast<LockMode>(Read::GetInt(record, IDX_TABLE_LOCK_MODE));
    // Items 10 and 12 may be absent; the fallbacks are board 1 and variant code number 0.
    table->BoardId = Read::TryGetInt(record, IDX_TABLE_BOARD_ID, DEFAULT_TABLE_BOARD_ID);
    table->starsMultiplier = Read::GetInt(record, IDX_TABLE_STAR_MULTIPLIER);
    table->VariantCode = static_cast<GameVariantCode>(Read::TryGetInt(record, IDX_TABLE_VARIANT_CODE, 0));
    // Worked out once, at parsing: a player of level 8 unlocks a table of level 8, and a later
    // level-up does not change the flag here.
    table->unLocked = playerLevel >= table->level;
    return table;
}

std::int64_t TableModel::promotionTimeLeft() const {
    return promoEndDate - engine::Time::UtcSeconds();
}

bool TableModel::promotionIsActive() const {
    // The default end date of 0 means no promotion, and the end second is already outside: with an
    // end of 1000, it is active at 999 and over at 1000.
    return promoEndDate >= 1 && engine::Time::UtcSeconds() < promoEndDate;
}

std::string TableModel::ToString() const {
    return fmt::format("id:{} gameType{} bet:{}", id, gameType ? ToText(*gameType) : "", bet);
}

std::string RoomModel::ToString() const {
    return fmt::format("RoomModel id:{} name:{} roomBadgeContestId:{}", id, name.value_or(""), _roomBadgeContestId);
}

} // namespace zuviva
