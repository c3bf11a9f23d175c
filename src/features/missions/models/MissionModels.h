#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/render/Sprite.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {
struct IMSInteractionZone;
}

namespace zuviva::missions {

/// The kinds of mission; the last three are the ad-hoc ones. The values are the server's "mTe".
enum class MissionType { Daily = 1, Party = 2, Purchase = 3, PurchaseAndPlay = 4, Play = 5 };

enum class MissionStatus { Active = 0, Completed = 1, Expired = 2, Awarded = 3, Unknown = 4 };

/// The missions' sound cues; nothing plays them.
enum class MissionSFX {
    slider_open = 0,
    slider_barFull = 1,
    show_mission_popup = 2,
    challenge_complete = 3,
    mission_complete = 4
};

enum class ChallengeStatus { Uninitialized = 0, InProgress = 1, Completed = 2, Locked = 3, Awarded = 4 };

/// How a challenge compares a table's bet with its own.
enum class BetOperator { Max = 0, Min = 1, Exact = 2 };

/// What a challenge counts, by the server's "tId". The first threshold is the count to reach; the second, where a type
/// has one, is its second parameter (points, rounds, multiplier or point gap).
enum class ChallengeType {
    Play_X_Games = 1,
    Win_X_Games = 2,
    Win_X_Games_Row = 3,
    Earn_Coins = 4,
    Win_N_Games_With_M_Points = 5,
    Win_N_Games_In_M_Rounds = 7,
    Earn_N_Points = 18,
    Sum_N_Bets = 19,
    Win_N_Game_With_Multiplier_M_Plus = 23,
    Win_N_Game_With_Multiplier_M_Plus_In_A_Row = 24,
    Win_N_Stars = 25,
    Purchase_1_Time = 26,
    Purchase_2_Times = 27,
    Purchase_3_Times = 28,
    Purchase_4_Times = 29,
    Purchase_5_Times = 30,
    Purchase_6_Times = 31,
    Win_N_Rounds = 32,
    Win_Clean_N_Rounds = 33,
    Level_Up = 34,
    Win_X_Rounds_By_Zuviva = 35,
    Win_X_Rounds_Without_Being_Blocked = 36,
    Win_X_Rounds_With_Y_Points = 37,
    Win_X_Games_Without_Being_Blocked = 38,
    Win_X_Games_With_A_Point_Gap_Of_Y_Or_Higher = 39,
};

/// Mission end dates are on the device's clock.
using MissionClock = std::chrono::sys_time<std::chrono::milliseconds>;

/// A bonus of extra coins that a prize may carry.
struct AdditionalCoinsModel {
    enum class AdditionalCoinsType { None = 0, Max = 1, Sum = 2 };

    std::int64_t Value = 0;
    int Percentage = 0;
    int Games = 0;
    bool IsValueSet = false;
    AdditionalCoinsType Type = AdditionalCoinsType::None;

    AdditionalCoinsModel() = default;
    /// A type number that names no type gives `None`.
    AdditionalCoinsModel(int type, int percentage, int games, std::int64_t value);
    AdditionalCoinsModel(AdditionalCoinsType type, int percentage, int games, std::int64_t value);

    std::string ToString() const;
    /// Each part is `a`'s unless that is zero, then `b`'s; the value counts as set when either is.
    friend AdditionalCoinsModel operator+(const AdditionalCoinsModel& a, const AdditionalCoinsModel& b);
};

std::string_view ToString(AdditionalCoinsModel::AdditionalCoinsType type);

/// One challenge of a mission: what it counts, how far the player is, and what it pays.
struct ChallengeModel {
    /// A challenge prize that can be claimed, or that a claim has brought.
    struct ChallengeGoodsCollection {
        int MissionID = 0;
        int ChallengeOrder = 0;
        std::shared_ptr<IMSGoodsList> GoodsList = std::make_shared<IMSGoodsList>();

        ChallengeGoodsCollection() = default;
        ChallengeGoodsCollection(int missionId, int challengeOrder, std::shared_ptr<IMSGoodsList> goods)
            : MissionID(missionId), ChallengeOrder(challengeOrder), GoodsList(std::move(goods)) {}
    };

    int Progress = 0;
    /// 1-based place in the mission.
    int Order = 0;
    bool Super = false;
    /// The bet that `BOperator` compares a table's bet with.
    int Bet = 0;
    std::vector<int> Thresholds;
    /// The tables the challenge counts on; empty means any table whose bet passes.
    std::vector<int> GameTableIDs;
    int Prize = 0;
    int SwapLeft = 0;
    std::shared_ptr<IMSGoodsList> GoodsList = std::make_shared<IMSGoodsList>();
    ChallengeStatus Status = ChallengeStatus::Uninitialized;
    int TotalProgress = 0;
    BetOperator BOperator = BetOperator::Max;
    bool ShowStampAnimation = false;
    std::optional<ChallengeType> Type;
    bool IsStampAnimationShown = false;
    /// Set when the player leaves the end-game banner through its claim button, so that the lobby opens the mission.
    bool IsChallengeCompleted = false;

    ChallengeModel() = default;
    ChallengeModel(int order, int progress, int prize, ChallengeStatus status, std::shared_ptr<IMSGoodsList> goods);
    /// The record of an end-game update.
    ChallengeModel(int order, int progress, std::vector<int> thresholds, ChallengeStatus status);
    ChallengeModel(std::optional<ChallengeType> type, ChallengeStatus status, std::vector<int> gameTableIds,
                   std::vector<int> thresholds, int order, int prize, int swapLeft, int bet, BetOperator betOperator,
                   std::shared_ptr<IMSGoodsList> goods, int progress, bool super);

    /// A copy of the state and the prize; the type, the tables and the flags stay at their defaults.
    static ChallengeModel CopyOf(const ChallengeModel& other);

    bool IsSuper() const { return Super; }
    /// The first threshold, when there is one.
    std::optional<int> FirstThreshold() const;

    /// "L", "I", "C" and "A", exactly; anything else is `Uninitialized`.
    static ChallengeStatus GetChallengeStatus(std::optional<std::string_view> letter);
    /// Takes the status, progress, order and thresholds of another challenge.
    void CopyStaticData(const ChallengeModel& other);
};

using ChallengePtr = std::shared_ptr<ChallengeModel>;
using ChallengeGoodsCollection = ChallengeModel::ChallengeGoodsCollection;

/// One mission: its challenges in server order, its own prize and its end.
///
/// Missions and their challenges are shared: the store, the controller and the views hold the same objects, and a
/// newer reply replaces the whole mission rather than changing the one a view holds.
struct MissionModelData {
    using MissionType = missions::MissionType;

    /// A mission prize that can be claimed, or that a claim has brought.
    struct MissionGoodsCollectionData {
        int MissionID = 0;
        std::shared_ptr<IMSGoodsList> GoodsList = std::make_shared<IMSGoodsList>();
        std::optional<missions::MissionType> Type;

        MissionGoodsCollectionData() = default;
        MissionGoodsCollectionData(int missionId, std::optional<missions::MissionType> type,
                                   std::shared_ptr<IMSGoodsList> goods)
            : MissionID(missionId), GoodsList(std::move(goods)), Type(type) {}
    };

    MissionClock DateTime{};
    int ID = 0;
    std::optional<missions::MissionType> Type;
    MissionStatus Status = MissionStatus::Active;
    std::shared_ptr<IMSGoodsList> GoodsList = std::make_shared<IMSGoodsList>();
    /// 1-based order of the challenge the player is on.
    int ActiveChallengeIndex = 0;
    MissionClock EndDate{};
    std::vector<ChallengePtr> Challenges;

    explicit MissionModelData(MissionClock endDate) : EndDate(endDate) {}

    const std::vector<ChallengePtr>& GetChallenges() const { return Challenges; }
    int GetNumChallenges() const { return static_cast<int>(Challenges.size()); }
    void AddChallenge(ChallengePtr challenge) { Challenges.push_back(std::move(challenge)); }
    /// Takes the order, progress, thresholds and status of `challenge` into the one at the 0-based index. Throws
    /// `std::out_of_range` for an index that names no challenge.
    void UpdateChallenge(const ChallengeModel& challenge, int index);
    /// None when `ActiveChallengeIndex` names no challenge.
    ChallengePtr GetActiveChallenge() const;
    /// Whether the end date lies before `now`.
    bool IsExpired(MissionClock now) const { return EndDate < now; }
    bool IsExpired() const;
    /// What is left until the end date; negative once it has passed.
    std::chrono::milliseconds TimeLeft(MissionClock now) const { return EndDate - now; }

    static bool IsAdHocMission(missions::MissionType type);
};

using MissionPtr = std::shared_ptr<MissionModelData>;
using MissionGoodsCollectionData = MissionModelData::MissionGoodsCollectionData;

/// The missions of the whole app: one per type, the prizes that can be claimed, the banner's picture and the progress
/// fills that the views showed last. It lives for the process, across restarts, until new replies replace what it
/// holds.
struct MissionModelManager {
    static constexpr std::string_view BANNER_LOCATION = "L10";

    std::vector<MissionPtr> Missions;
    std::vector<MissionPtr> DailyMissions;
    std::vector<MissionGoodsCollectionData> MissionGoodsCollection;
    /// The mission that the mission reward view showed last.
    int LastMissionID = 0;
    /// The picture of the missions' in-app message zone; none until it has loaded.
    std::optional<engine::Sprite> MissionIcon;
    bool IsLockedMissionAnimationDone = false;
    bool IsLockedChallengeAnimationDone = false;
    std::vector<ChallengePtr> DailyMissionChallenges;
    std::vector<ChallengeGoodsCollection> ChallengesGoodsCollection;
    std::shared_ptr<zuviva::IMSInteractionZone> IMSInteractionZone;
    float FromEndGameBannerFill = 0;
    float FromAdHocFill = 0;

    MissionPtr GetMission(missions::MissionType type) const;
    /// Replaces the mission of the same type, or appends; none changes nothing.
    void SetMission(MissionPtr mission);
    /// Replaces the mission of the same id in `missions`, or appends.
    static void AddMissionByID(MissionPtr mission, std::vector<MissionPtr>& missions);
    void SetDailyMissionChallenges(const std::vector<MissionPtr>& missions);
    std::vector<ChallengePtr> DailyMissionChallengesCompleted() const;
};

} // namespace zuviva::missions
