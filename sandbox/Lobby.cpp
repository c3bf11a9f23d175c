/*
 * Lays out the sandbox's tables once, in the constructor, and answers lookups and builds wire
 * records from that list. Nothing is added to the list later, so the pointers that `Find` returns
 * stay valid while the lobby lives. Callers change a table's lock state through such a pointer,
 * and `LockMessage` reports whatever it then holds.
 */
#include "sandbox/Lobby.h"

#include <algorithm>

namespace sandbox {
namespace {

struct RoomPlan {
    std::int64_t bet;
    int level;
};

// Each room starts where the one before left off, and its tables rise within it.
constexpr RoomPlan RoomPlans[Lobby::Rooms] = {{100, 1}, {2500, 5}, {50000, 10}, {1000000, 20}};
// Multiplies the room's bet: the fourth table of room 2 plays for 2500 * 25 = 62500.
constexpr int BetSteps[Lobby::TablesPerChoice] = {1, 5, 10, 25};
// Added to the room's level: the same table has level 5 + 5 = 10.
constexpr int LevelSteps[Lobby::TablesPerChoice] = {0, 1, 3, 5};

} // namespace

Lobby::Lobby() {
    int id = 1;
    for (int room = 1; room <= Rooms; ++room)
        for (int variant = 0; variant < 3; ++variant)
            for (int target : Targets)
                for (int step = 0; step < TablesPerChoice; ++step) {
                    const RoomPlan& plan = RoomPlans[room - 1];
                    Table table;
                    // Ids run from 1 without gaps: 4 rooms, 3 variants, 3 targets and 4 steps make
                    // 144 tables, so room 2 starts at id 37. Changing the order of the loops
                    // renumbers the tables.
                    table.id = id++;
                    table.room = room;
                    table.variant = variant;
                    table.target = target;
                    table.bet = plan.bet * BetSteps[step];
                    table.level = plan.level + LevelSteps[step];
                    // Tables without stars say so with -1.
                    table.starsMultiplier = step == 2 ? 3 : step == 3 ? 2 : -1;
                    // The second table of each group of four is the joker table.
                    table.variantCode = step == 1 ? JokerCode : 0;
                    // Tables of 100 points play on the second look; those of 150 name a look newer than the app's.
                    table.boardId = target == 100 ? 2 : target == 150 ? 3 : 1;
                    _tables.push_back(table);
                }
}

const Table* Lobby::Find(int id) const {
    const auto found = std::ranges::find(_tables, id, &Table::id);
    return found == _tables.end() ? nullptr : &*found;
}

Table* Lobby::Find(int id) {
    const auto found = std::ranges::find(_tables, id, &Table::id);
    return found == _tables.end() ? nullptr : &*found;
}

Item Lobby::Record(const Table& table) {
    // The values are told apart by their position alone, so the three zeros must stay to keep the
    // last three in place.
    return Item::Block({table.id, table.room, table.variant, table.target, table.level, table.bet, table.lockMode, 0, 0,
                        0, table.boardId, table.starsMultiplier, table.variantCode});
}

Message Lobby::LockMessage() const {
    std::vector<Item> triples;
    // The triples carry no table id, so a reader can match them to tables only by their order,
    // which is that of the ids.
    for (const Table& table : _tables)
        triples.push_back(Item::Block({table.lockMode, table.waitingPlayers, table.lockThreshold}));
    return Message{"LE", {Item::Block(std::move(triples))}};
}

} // namespace sandbox
