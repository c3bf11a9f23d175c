/*
 * Keeps the lobby's missions by id and, on each new set, raises an event with the tables their
 * challenges name.
 */
#include "features/missions/models/MissionRecords.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <iterator>

namespace zuviva {

bool MissionModel::hasExpired() const {
    const auto now = engine::Time::UtcSeconds();
    // Both ends must lie strictly before now: with `endDate` equal to now, `timeLeft` is 0 but
    // this is still false.
    return startDate < now && endDate < now;
}

std::int64_t MissionModel::timeLeft() const {
    return endDate - engine::Time::UtcSeconds();
}

std::vector<int> MissionModel::GetTableIds() const {
    std::vector<int> ids;
    for (const auto& challenge : challenges)
        if (challenge && challenge->tableList && !challenge->tableList->empty())
            ids.push_back(challenge->tableList->front());
    return ids;
}

void MissionRecords::SetMissions(std::map<int, std::shared_ptr<MissionModel>> missions) {
    _missions = std::move(missions);
    std::vector<int> ids;
    for (const auto& [id, mission] : _missions)
        if (mission)
            std::ranges::copy(mission->GetTableIds(), std::back_inserter(ids));
    // Raised after `_missions` is replaced; ids may repeat or be empty.
    onTablesWanted.Raise(ids);
}

} // namespace zuviva
