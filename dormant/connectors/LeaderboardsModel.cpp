/*
 * Keeps an optional board for each leaderboard type in one map and finds boards there by type or
 * by metadata id. Storing a board also boils its items down to a text of user ids and ranks, which
 * goes out through a static callback if one is set. Items learn whether they belong to the local
 * user from another static callback, which has to be set before their ids are assigned.
 */
#include "dormant/connectors/LeaderboardsModel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/json/Json.h"

namespace zuviva {

LeaderboardMeta::LeaderboardMeta(std::int32_t id, std::int32_t minLvl, std::int32_t maxLvl,
                                 const engine::Json& userRanks, const engine::Json& userPrizes, std::int32_t timeToEnd,
                                 std::string groupId)
    : Id(id), MinLvl(minLvl), MaxLvl(maxLvl), TimeToEnd(timeToEnd), GroupId(std::move(groupId)) {
    for (const engine::Json& rank : userRanks.Items())
        UserRanks.push_back(rank.AsString());
    for (const engine::Json& prize : userPrizes.Items())
        UserPrizes.push_back(prize.AsInt());
}

LeaderboardModel::LeaderboardModel(const CompositeParam&) {}

void LeaderboardItemModel::SetUserId(std::int64_t userId) {
    _userId = userId;
    // The id is already stored at this point, so the item keeps it even when the missing supplier
    // makes this throw.
    if (!OnSetUserID)
        throw std::logic_error("could not get UserID from ModelManager and compare to LeaderboardItemModel mUserId");
    if (userId == OnSetUserID())
        IsMe = true;
}

LeaderboardsModel::LeaderboardsModel() : LeaderboardsModel(CommonUser{}) {}

LeaderboardsModel::LeaderboardsModel(CommonUser currentUser) : CurrentUser(currentUser) {
    for (const char* group : {"A1", "A2", "A3"})
        _titles.emplace(group, "BRONZE");
    for (const char* group : {"B1", "B2", "B3"})
        _titles.emplace(group, "SILVER");
    for (const char* group : {"C1", "C2", "C3"})
        _titles.emplace(group, "GOLD");
    for (const char* group : {"D1", "D2", "D3"})
        _titles.emplace(group, "PLATINUM");
    // Every type starts with an empty board rather than none, so `GetLeaderboard` gives a usable
    // pointer before any data is stored.
    for (const auto type : {LeaderboardType::GlobalCurrent, LeaderboardType::GlobalPrevious, LeaderboardType::Friends,
                            LeaderboardType::HallOfFame})
        Leaderboards.emplace(type, LeaderboardModel{});
}

std::string LeaderboardsModel::GetTitleFromGroup(const std::optional<std::string>& group) const {
    const std::string key = group.value_or("A1");
    const auto found = _titles.find(key);
    // The whole name has to match: "B2" gives SILVER, while "B4" or an empty text throws.
    if (found == _titles.end())
        throw std::out_of_range("The leaderboard group " + key + " has no title");
    return found->second;
}

std::string LeaderboardsModel::GetColorFromGroup(const std::optional<std::string>& group) {
    const std::string key = group.value_or("A1");
    // Calling `front` on an empty string is undefined, so an empty group is turned into '\0' and
    // ends in the default case. Only the first letter counts: "B4" is SILVER here, though it has
    // no title.
    switch (key.empty() ? '\0' : key.front()) {
    case 'A':
        return "BRONZE";
    case 'B':
        return "SILVER";
    case 'C':
        return "GOLD";
    case 'D':
        return "PLATINUM";
    default:
        return "";
    }
}

// The pointer leads into the map, so changes through it reach the stored board. It dangles once
// `SetLeaderboard` stores none for that type.
LeaderboardModel* LeaderboardsModel::GetLeaderboard(LeaderboardType type) {
    const auto found = Leaderboards.find(type);
    return found != Leaderboards.end() && found->second ? &*found->second : nullptr;
}

LeaderboardsModel::LeaderboardType LeaderboardsModel::FindLeaderboardTypeById(std::int32_t id) const {
    const auto hasId = [this, id](LeaderboardType type) {
        const auto found = Leaderboards.find(type);
        return found != Leaderboards.end() && found->second && found->second->LeaderboardMetaData &&
               found->second->LeaderboardMetaData->Id == id;
    };
    // The current board wins when both carry the id, and it is also the answer when neither does.
    // The result therefore does not prove that a board with this id exists.
    if (!hasId(LeaderboardType::GlobalCurrent) && hasId(LeaderboardType::GlobalPrevious))
        return LeaderboardType::GlobalPrevious;
    return LeaderboardType::GlobalCurrent;
}

void LeaderboardsModel::SetLeaderboard(LeaderboardType type, std::optional<LeaderboardModel> model) {
    auto& stored = Leaderboards[type];
    stored = std::move(model);
    if (!stored || stored->Items.empty())
        return;
    // The ranks by user, in the order the users first come; a user listed twice keeps the later rank.
    std::vector<std::pair<std::int64_t, std::int32_t>> ranks;
    for (std::size_t index = 0; index < stored->Items.size(); ++index) {
        const LeaderboardItemModel& item = stored->Items[index];
        // Of 100 items, indexes 0 to 79 are all taken, and 80 to 99 only where the user is the
        // current one, so a player far down the board is still reported.
        if (index >= JoinedRanksCount && item.UserId() != CurrentUser.UserId)
            continue;
        auto found = std::ranges::find(ranks, item.UserId(), &std::pair<std::int64_t, std::int32_t>::first);
        if (found != ranks.end())
            found->second = item.Rank;
        else
            ranks.emplace_back(item.UserId(), item.Rank);
    }
    std::string joined;
    // Users 5 and 9 at ranks 1 and 2 give "5-1,9-2".
    for (const auto& [userId, rank] : ranks) {
        if (!joined.empty())
            joined += ',';
        joined += std::to_string(userId) + "-" + std::to_string(rank);
    }
    if (!joined.empty() && OnJoinedRanksData)
        OnJoinedRanksData(type, joined);
}

// Boards stay in the map and lose only their items. Without `includeMetaData` their ids survive,
// so `FindLeaderboardTypeById` still finds them.
void LeaderboardsModel::ClearCache(bool includeMetaData) {
    UserProfileCache.clear();
    for (auto& [type, board] : Leaderboards) {
        if (!board)
            continue;
        board->Items.clear();
        if (includeMetaData)
            board->LeaderboardMetaData.reset();
    }
}

} // namespace zuviva
