/*
 * Answers time and table questions about a mission from its dates and challenges.
 */
#include "comms/models/records/MissionModel.h"

#include "engine/time/Time.h"

namespace zuviva {

// With `endDate` equal to now, this is still false while `timeLeft` is already 0.
bool MissionModel::hasExpired() const {
    const auto now = engine::Time::UtcSeconds();
    return startDate < now && endDate < now;
}

std::int64_t MissionModel::timeLeft() const {
    return endDate - engine::Time::UtcSeconds();
}

// Takes just the first table of each challenge.
std::vector<int> MissionModel::GetTableIds() const {
    std::vector<int> ids;
    for (const auto& challenge : challenges)
        if (challenge && challenge->tableList && !challenge->tableList->empty())
            ids.push_back(challenge->tableList->front());
    return ids;
}

} // namespace zuviva
