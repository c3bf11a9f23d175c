/*
 * Holds the rules for changing and finding missions and challenges in the store. Lookups hand out
 * the stored pointers themselves, so an in-place change such as `UpdateChallenge` is seen by
 * everyone holding the object. `SetMission` and `AddMissionByID` swap the pointer instead, and
 * whoever held the old mission keeps the old state until they look it up again. The daily lists
 * are built separately by `SetDailyMissionChallenges` and do not follow such a swap.
 */
#include "features/missions/models/MissionModels.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace zuviva::missions {

using AdditionalCoinsType = AdditionalCoinsModel::AdditionalCoinsType;

// The range is tested before the cast, so -1 or 3 becomes `None`. The upper bound is `Sum`; an
// enumerator added after it has to replace it here.
AdditionalCoinsModel::AdditionalCoinsModel(int type, int percentage, int games, std::int64_t value)
    : AdditionalCoinsModel(type >= 0 && type <= static_cast<int>(AdditionalCoinsType::Sum)
                               ? static_cast<AdditionalCoinsType>(type)
                               : AdditionalCoinsType::None,
                           percentage, games, value) {}

// `IsValueSet` stays false whatever `value` is; a caller that means the value to count has to set
// it.
AdditionalCoinsModel::AdditionalCoinsModel(AdditionalCoinsType type, int percentage, int games, std::int64_t value)
    : Value(value), Percentage(percentage), Games(games), Type(type) {}

std::string_view ToString(AdditionalCoinsType type) {
    switch (type) {
    case AdditionalCoinsType::Max:
        return "Max";
    case AdditionalCoinsType::Sum:
        return "Sum";
    case AdditionalCoinsType::None:
        break;
    }
    // Reached for `None` and also for a number cast to the enum that matches no enumerator.
    return "None";
}

std::string AdditionalCoinsModel::ToString() const {
    return fmt::format("[ExtraCoins: earn %{} from {} of last {} games]", Percentage, missions::ToString(Type), Games);
}

// Picks parts and adds nothing, so the order of the operands matters. With `a` at 10 games and 0
// percent and `b` at 5 games and 20 percent, the result is 10 games and 20 percent.
AdditionalCoinsModel operator+(const AdditionalCoinsModel& a, const AdditionalCoinsModel& b) {
    AdditionalCoinsModel sum;
    sum.Games = a.Games != 0 ? a.Games : b.Games;
    sum.Percentage = a.Percentage != 0 ? a.Percentage : b.Percentage;
    sum.Value = a.Value != 0 ? a.Value : b.Value;
    sum.Type = a.Type != AdditionalCoinsType::None ? a.Type : b.Type;
    sum.IsValueSet = a.IsValueSet || b.IsValueSet;
    return sum;
}

// `goods` replaces the default empty list even when it is null, so pass a list if readers are to
// find one.
ChallengeModel::ChallengeModel(int order, int progress, int prize, ChallengeStatus status,
                               std::shared_ptr<IMSGoodsList> goods)
    : Progress(progress), Order(order), Prize(prize), GoodsList(std::move(goods)), Status(status) {}

ChallengeModel::ChallengeModel(int order, int progress, std::vector<int> thresholds, ChallengeStatus status)
    : Progress(progress), Order(order), Thresholds(std::move(thresholds)), Status(status) {}

ChallengeModel::ChallengeModel(std::optional<ChallengeType> type, ChallengeStatus status, std::vector<int> gameTableIds,
                               std::vector<int> thresholds, int order, int prize, int swapLeft, int bet,
                               BetOperator betOperator, std::shared_ptr<IMSGoodsList> goods, int progress, bool super)
    : Progress(progress),
      Order(order),
      Super(super),
      Bet(bet),
      Thresholds(std::move(thresholds)),
      GameTableIDs(std::move(gameTableIds)),
      Prize(prize),
      SwapLeft(swapLeft),
      GoodsList(std::move(goods)),
      Status(status),
      BOperator(betOperator),
      Type(type) {}

// The thresholds are the copy's own, but the goods list is shared: a change to its contents shows
// in both challenges.
ChallengeModel ChallengeModel::CopyOf(const ChallengeModel& other) {
    ChallengeModel copy;
    copy.Status = other.Status;
    copy.Thresholds = other.Thresholds;
    copy.Order = other.Order;
    copy.Prize = other.Prize;
    copy.Progress = other.Progress;
    copy.SwapLeft = other.SwapLeft;
    copy.Bet = other.Bet;
    copy.BOperator = other.BOperator;
    copy.GoodsList = other.GoodsList;
    copy.Super = other.Super;
    return copy;
}

std::optional<int> ChallengeModel::FirstThreshold() const {
    // `front()` on an empty vector is undefined, hence the test.
    if (Thresholds.empty())
        return std::nullopt;
    return Thresholds.front();
}

ChallengeStatus ChallengeModel::GetChallengeStatus(std::optional<std::string_view> letter) {
    // Has to come before the comparisons, which dereference the optional.
    if (!letter)
        return ChallengeStatus::Uninitialized;
    if (*letter == "L")
        return ChallengeStatus::Locked;
    if (*letter == "I")
        return ChallengeStatus::InProgress;
    if (*letter == "C")
        return ChallengeStatus::Completed;
    if (*letter == "A")
        return ChallengeStatus::Awarded;
    return ChallengeStatus::Uninitialized;
}

// Copies the same four members as `MissionModelData::UpdateChallenge`; the prize, bet, tables and
// type stay this challenge's own.
void ChallengeModel::CopyStaticData(const ChallengeModel& other) {
    Status = other.Status;
    Progress = other.Progress;
    Order = other.Order;
    Thresholds = other.Thresholds;
}

// The index is 0-based while `Order` is 1-based, so the challenge of order 3 is at index 2.
// Writing a new `Order` does not move the challenge within the vector.
void MissionModelData::UpdateChallenge(const ChallengeModel& challenge, int index) {
    if (index < 0 || index >= GetNumChallenges())
        throw std::out_of_range(fmt::format("Mission {} has no challenge at index {}", ID, index));
    // Changes the shared object in place instead of replacing the pointer, so views that hold this
    // challenge see the new progress.
    ChallengeModel& target = *Challenges[static_cast<std::size_t>(index)];
    target.Order = challenge.Order;
    target.Progress = challenge.Progress;
    target.Thresholds = challenge.Thresholds;
    target.Status = challenge.Status;
}

ChallengePtr MissionModelData::GetActiveChallenge() const {
    // The index is 1-based, so its default 0 means no active challenge. With three challenges, 1
    // to 3 are valid and 3 reads element 2.
    if (ActiveChallengeIndex < 1 || ActiveChallengeIndex > GetNumChallenges())
        return nullptr;
    return Challenges[static_cast<std::size_t>(ActiveChallengeIndex - 1)];
}

// Reads the clock on each call, so the answer can change between two calls; `Status` is left
// alone. A mission ending exactly now is not yet expired.
bool MissionModelData::IsExpired() const {
    return IsExpired(engine::Time::Utc());
}

bool MissionModelData::IsAdHocMission(missions::MissionType type) {
    return type == missions::MissionType::Purchase || type == missions::MissionType::PurchaseAndPlay ||
           type == missions::MissionType::Play;
}

// A mission without a type never matches, since an empty optional equals no value. Entries are
// dereferenced unchecked, so `Missions` must hold no null pointer; `SetMission` keeps them out.
MissionPtr MissionModelManager::GetMission(missions::MissionType type) const {
    const auto found =
        std::ranges::find_if(Missions, [type](const MissionPtr& mission) { return mission->Type == type; });
    return found == Missions.end() ? nullptr : *found;
}

void MissionModelManager::SetMission(MissionPtr mission) {
    if (!mission)
        return;
    // Two empty types compare equal, so missions of unrecognised type share one slot and the
    // latest one wins. A replacement keeps its place in the list.
    const auto found =
        std::ranges::find_if(Missions, [&](const MissionPtr& stored) { return stored->Type == mission->Type; });
    if (found != Missions.end())
        *found = std::move(mission);
    else
        Missions.push_back(std::move(mission));
}

// Matches by id alone, so one list can hold several missions of the same type, which `SetMission`
// would not allow.
void MissionModelManager::AddMissionByID(MissionPtr mission, std::vector<MissionPtr>& missions) {
    if (!mission)
        return;
    const auto found =
        std::ranges::find_if(missions, [&](const MissionPtr& stored) { return stored->ID == mission->ID; });
    if (found != missions.end())
        *found = std::move(mission);
    else
        missions.push_back(std::move(mission));
}

void MissionModelManager::SetDailyMissionChallenges(const std::vector<MissionPtr>& missions) {
    // Both lists are emptied before `missions` is read, so the argument must not be
    // `DailyMissions` itself, or nothing would be left to copy.
    DailyMissions.clear();
    DailyMissionChallenges.clear();
    for (const auto& mission : missions) {
        if (!mission || mission->Type != missions::MissionType::Daily)
            continue;
        DailyMissions.push_back(mission);
        // Joins the challenges of all daily missions into one list, mission by mission. The
        // pointers are shared, so later progress shows here, but a replaced mission needs a new
        // call.
        std::ranges::copy(mission->Challenges, std::back_inserter(DailyMissionChallenges));
    }
}

// Filters by the status at the time of the call. Challenges already `Awarded` are left out.
std::vector<ChallengePtr> MissionModelManager::DailyMissionChallengesCompleted() const {
    std::vector<ChallengePtr> completed;
    std::ranges::copy_if(DailyMissionChallenges, std::back_inserter(completed),
                         [](const ChallengePtr& challenge) { return challenge->Status == ChallengeStatus::Completed; });
    return completed;
}

} // namespace zuviva::missions
