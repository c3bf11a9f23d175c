#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comms/codec/Param.h"
#include "dormant/comms/models/records/AvatarRecords.h"

namespace engine {
class Json;
}

namespace zuviva {

/// The least of a user that the leaderboards keep.
struct CommonUser {
    std::int64_t UserId = 0;
};

/// A board's period, levels, rank bands and prizes.
struct LeaderboardMeta {
    LeaderboardMeta() = default;
    /// Ranks are read as texts and prizes as whole numbers, from JSON arrays.
    LeaderboardMeta(std::int32_t id, std::int32_t minLvl, std::int32_t maxLvl, const engine::Json& userRanks,
                    const engine::Json& userPrizes, std::int32_t timeToEnd, std::string groupId);

    std::int32_t Id = 0;
    std::int32_t MinLvl = 0;
    std::int32_t MaxLvl = 0;
    std::vector<std::string> UserRanks;
    std::vector<std::int32_t> UserPrizes;
    std::int32_t TimeToEnd = 0;
    std::string GroupId;
};

class LeaderboardItemModel;

/// One board: its metadata and its ranked items.
class LeaderboardModel {
public:
    enum class RankState { DOWN = 1, NO_CHANGE = 2, UP = 3 };

    LeaderboardModel() = default;
    /// The users of the message block are not read.
    explicit LeaderboardModel(const CompositeParam& users);

    std::optional<LeaderboardMeta> LeaderboardMetaData;
    std::vector<LeaderboardItemModel> Items;
};

/// One ranked user of a board.
class LeaderboardItemModel {
public:
    static constexpr int RANK_IDX = 0;
    static constexpr int USER_ID_IDX = 1;
    static constexpr int FACEBOOK_ID_IDX = 2;
    static constexpr int SCORE_IDX = 3;
    static constexpr int USER_DETAILS_IDX = 4;

    /// Supplies the local user's id, against which `SetUserId` marks the item as the user's own.
    static inline std::function<std::int64_t()> OnSetUserID;

    std::int64_t UserId() const { return _userId; }
    /// Throws std::logic_error when no supplier of the local user's id is set.
    void SetUserId(std::int64_t userId);

    std::int32_t Rank = 0;
    std::string FacebookId;
    std::int64_t Score = 0;
    LeaderboardModel::RankState RankState = LeaderboardModel::RankState::NO_CHANGE;
    zuviva::MAvatarModel MAvatarModel;
    bool IsMe = false;
    bool ShouldDisplaySilhouette = false;

private:
    std::int64_t _userId = 0;
};

/// The set of leaderboards of the common models, with the user cache and the group titles.
class LeaderboardsModel {
public:
    enum class LeaderboardType { GlobalCurrent = 0, GlobalPrevious = 1, Friends = 2, HallOfFame = 10 };

    /// How many leading items `SetLeaderboard` joins before only the current user's.
    static constexpr std::size_t JoinedRanksCount = 80;
    static inline int LEADERBOARD_MIN_LEVEL = 15;
    /// Raised with a board's type and its ranks as "id-rank" pairs joined by ",".
    static inline std::function<void(LeaderboardType, const std::string&)> OnJoinedRanksData;

    LeaderboardsModel();
    explicit LeaderboardsModel(CommonUser currentUser);

    /// Throws std::out_of_range for a group that has no title; no group reads as "A1".
    std::string GetTitleFromGroup(const std::optional<std::string>& group) const;
    /// By the group's first letter; empty for an unknown one.
    static std::string GetColorFromGroup(const std::optional<std::string>& group);
    /// None for a type without a board.
    LeaderboardModel* GetLeaderboard(LeaderboardType type);
    LeaderboardType FindLeaderboardTypeById(std::int32_t id) const;
    /// Stores the board, and raises `OnJoinedRanksData` with the ranks of its first items and the current user's.
    void SetLeaderboard(LeaderboardType type, std::optional<LeaderboardModel> model);
    void ClearCache(bool includeMetaData);

    std::map<std::string, std::string> InfoTable;
    std::map<std::int64_t, CommonUser> UserProfileCache;
    std::map<LeaderboardType, std::optional<LeaderboardModel>> Leaderboards;
    std::int32_t CurrentLeaderboardId = -1;
    float MinBotFactor = 0;
    float MaxBotFactor = 0;
    CommonUser CurrentUser;

private:
    std::map<std::string, std::string, std::less<>> _titles;
};

} // namespace zuviva
