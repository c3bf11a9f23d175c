/*
 * Answers questions about the stored missions and moves them forward: the end-of-match update
 * changes a challenge and its mission and queues finished prizes, a claim turns a prize into a
 * reward event and then into credited balance and goods, and the banner's picture becomes the mark
 * on lobby tables. The missions, the claimable prizes and the picture live in the model behind
 * Store(), which must exist before a method that uses it is called. Balance, level, zones and the
 * picture loader are host callbacks that may be unset, so they are tested before use. The picture
 * loads in the background, so marks can show only after it has arrived.
 */
#include "features/missions/controllers/MissionController.h"

#include "comms/models/lobby/TableModel.h"
#include "core/log/AppLog.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "ims/model/IMSInteractionZone.h"
#include "lobby/screen/LobbyTableView.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva::missions {

namespace {

// Throws instead of returning null, so the methods below use the result unchecked. The adapter is
// asked again on each call, and the controller keeps no pointer of its own to the model.
MissionModelManager& Store() {
    const auto model = MissionAdapter::Model();
    if (!model)
        throw std::logic_error("The missions are not initialised");
    return *model;
}

} // namespace

int MissionController::LastMissionID() const {
    return Store().LastMissionID;
}
void MissionController::SetLastMissionID(int id) {
    Store().LastMissionID = id;
}
// The reference is to the store's own optional, so its content changes when LoadMissionIcon puts a
// picture there. Copy it to keep a value across a load.
const std::optional<engine::Sprite>& MissionController::MissionIcon() const {
    return Store().MissionIcon;
}
float MissionController::FromAdHocFill() const {
    return Store().FromAdHocFill;
}
void MissionController::SetFromAdHocFill(float fill) {
    Store().FromAdHocFill = fill;
}
float MissionController::FromEndGameBannerFill() const {
    return Store().FromEndGameBannerFill;
}
void MissionController::SetFromEndGameBannerFill(float fill) {
    Store().FromEndGameBannerFill = fill;
}
bool MissionController::IsLockedMissionAnimationDone() const {
    return Store().IsLockedMissionAnimationDone;
}
void MissionController::SetLockedMissionAnimationDone(bool done) {
    Store().IsLockedMissionAnimationDone = done;
}
bool MissionController::IsLockedChallengeAnimationDone() const {
    return Store().IsLockedChallengeAnimationDone;
}
void MissionController::SetLockedChallengeAnimationDone(bool done) {
    Store().IsLockedChallengeAnimationDone = done;
}

std::optional<int> MissionController::MissionID() const {
    const auto play = GetMission(MissionType::Play);
    return play ? std::optional<int>(play->ID) : std::nullopt;
}

// The minimum is 3 when the host offers no callback for it, and an unknown player level counts as
// 0. With neither known the answer is true, as 0 < 3; a player exactly at the minimum is not under
// it.
bool MissionController::IsUnderMissionMinLevel() const {
    const MissionHost& host = MissionAdapter::Host();
    const int minimum = host.missionMinLevel ? host.missionMinLevel() : 3;
    const auto level = host.playerLevel ? host.playerLevel() : std::nullopt;
    return level.value_or(0) < minimum;
}

MissionPtr MissionController::GetMission(MissionType type) const {
    return Store().GetMission(type);
}

bool MissionController::IsMissionCompletedOrAwarded(MissionStatus status) {
    return status == MissionStatus::Completed || status == MissionStatus::Awarded;
}

bool MissionController::IsMissionCompleted(MissionStatus status) {
    return IsMissionCompletedOrAwarded(status);
}

bool MissionController::IsChallengeCompleted(ChallengeStatus status) {
    return status == ChallengeStatus::Completed;
}

// Awarded challenges do not count here, unlike in the overload that takes a status: one Completed
// and one Awarded challenge give false. A mission with an empty challenge list gives true, because
// all_of holds for an empty range.
bool MissionController::IsMissionCompleted(MissionType type) const {
    const auto mission = GetMission(type);
    return mission && std::ranges::all_of(mission->Challenges, [](const ChallengePtr& challenge) {
               return challenge->Status == ChallengeStatus::Completed;
           });
}

// Returns the challenges themselves, not a yes or no. An empty vector means the mission exists but
// has nothing in progress, so test the optional and the vector separately. The pointers are the
// mission's own, and a change made through them reaches the stored challenge.
std::optional<std::vector<ChallengePtr>> MissionController::IsMissionChallengesInProgress(MissionType type) const {
    const auto mission = GetMission(type);
    if (!mission)
        return std::nullopt;
    std::vector<ChallengePtr> found;
    std::ranges::copy_if(mission->Challenges, std::back_inserter(found), [](const ChallengePtr& challenge) {
        return challenge->Status == ChallengeStatus::InProgress;
    });
    return found;
}

// Gives the list, whose size is the number; as above, an empty list and no mission are different
// answers.
std::optional<std::vector<ChallengePtr>> MissionController::GetNumChallengesCompletedOrAwarded(MissionType type) const {
    const auto mission = GetMission(type);
    if (!mission)
        return std::nullopt;
    std::vector<ChallengePtr> found;
    std::ranges::copy_if(mission->Challenges, std::back_inserter(found), [](const ChallengePtr& challenge) {
        return challenge->Status == ChallengeStatus::Completed || challenge->Status == ChallengeStatus::Awarded;
    });
    return found;
}

// A missing mission counts as not expired, so false alone does not prove that there is a mission.
bool MissionController::IsMissionExpired(MissionType type) const {
    const auto mission = GetMission(type);
    return mission && mission->IsExpired();
}

// Prizes are matched by the id of the mission stored for this type now, so those left from an
// earlier mission are not counted: with mission 7 stored and prizes for 7, 7 and 5, the result is
// 2.
int MissionController::GetTotalChallengesGoodsCollection(MissionType type) const {
    const auto mission = GetMission(type);
    if (!mission)
        return 0;
    return static_cast<int>(
        std::ranges::count_if(Store().ChallengesGoodsCollection,
                              [&](const ChallengeGoodsCollection& prize) { return prize.MissionID == mission->ID; }));
}

// Entries are applied in order and each one sets MissionModel again, even when it is then skipped.
// After the loop the member can therefore be null or a mission that the update did not change.
void MissionController::MissionUpdate(const EndGameMissionUpdateData& update) {
    for (const MissionEndGameData& entry : update.missionEndGameDataList) {
        MissionModel = entry.missionType ? GetMission(*entry.missionType) : nullptr;
        // A different id means the entry speaks of another mission of this type, and applying it
        // would move the wrong challenges.
        if (!MissionModel || MissionModel->ID != entry.missionId)
            continue;
        // This comes before the index check, so a completed mission's prize is queued even when
        // the entry's challenge order is out of range.
        if (entry.missionStatus == MissionStatus::Completed)
            AddMissionToClaimMissionsList(MissionModel->ID, MissionModel->Type, MissionModel->GoodsList);
        // Orders count from 1 and the list from 0, so order 3 is index 2. With three challenges,
        // orders 0 and 4 become -1 and 3, and such an entry leaves the challenges and the
        // mission's status as they were.
        const int index = entry.challengeOrder - 1;
        if (index < 0 || index >= MissionModel->GetNumChallenges())
            continue;
        // Order, progress and status come from the entry, but the thresholds are taken over from
        // the stored challenge so that the new record keeps them.
        ChallengeModelUpdate = std::make_shared<ChallengeModel>(
            entry.challengeOrder, entry.challengeProgress,
            MissionModel->Challenges[static_cast<std::size_t>(index)]->Thresholds, entry.challengeStatus);
        MissionModel->UpdateChallenge(*ChallengeModelUpdate, index);
        MissionModel->Status = entry.missionStatus;
        MissionModel->ActiveChallengeIndex = entry.challengeOrder;
    }
}

// A mission id appears once in the list: a second call with the same id is dropped and the first
// prize stays, so repeated updates for a completed mission do not queue it twice. New prizes go to
// the end, where ClaimMissionRewards picks.
void MissionController::AddMissionToClaimMissionsList(int missionID, std::optional<MissionType> missionType,
                                                      std::shared_ptr<IMSGoodsList> missionPrize) {
    auto& claimable = Store().MissionGoodsCollection;
    if (std::ranges::any_of(claimable, [&](const auto& prize) { return prize.MissionID == missionID; }))
        return;
    claimable.emplace_back(missionID, missionType, std::move(missionPrize));
}

// The adapter answers through a callback, which completes `reply`; the coroutine waits on that and
// credits the goods after it resumes.
engine::Task<bool> MissionController::ClaimSingleChallengeReward(int missionId, int challengeIndex,
                                                                 bool isPopupAnimation) {
    engine::TaskCompletionSource<std::pair<bool, std::shared_ptr<IMSGoodsList>>> reply;
    // The adapter takes the 1-based challenge order, so index 0 is sent as 1.
    MissionAdapter::ClaimSingleChallengeReward(
        missionId, challengeIndex + 1,
        [reply](bool success, std::int64_t /*nextMissionDate*/, std::vector<ChallengeGoodsCollection> prizes) mutable {
            // A success without prizes is turned into a failure, which also keeps front() from
            // being called on an empty list. Of several prizes only the first one's goods are
            // credited.
            reply.SetResult(std::pair(success && !prizes.empty(), success && !prizes.empty()
                                                                      ? prizes.front().GoodsList
                                                                      : std::shared_ptr<IMSGoodsList>()));
        });
    const auto [success, goods] = co_await reply.GetTask();
    // Null selects the plain animation event in CreditClaim, which carries no purchase data.
    if (success)
        CreditClaim(goods, isPopupAnimation ? &OnClaimChallengesRewardsPopupAnimation : nullptr);
    co_return success;
}

engine::Task<bool> MissionController::ClaimMissionRewards() {
    const auto& claimable = Store().MissionGoodsCollection;
    if (claimable.empty())
        co_return false;
    engine::TaskCompletionSource<std::pair<bool, std::shared_ptr<IMSGoodsList>>> reply;
    MissionAdapter::ClaimMissionReward(
        claimable.back().MissionID, [reply](bool success, std::int64_t /*nextMissionDate*/,
                                            std::optional<MissionGoodsCollectionData> prize) mutable {
            // An answer counts as a success only if it also carries a prize; otherwise the goods
            // are null and nothing is credited.
            reply.SetResult(
                std::pair(success && prize, success && prize ? prize->GoodsList : std::shared_ptr<IMSGoodsList>()));
        });
    const auto [success, goods] = co_await reply.GetTask();
    if (success)
        CreditClaim(goods, &OnClaimMissionRewardPopupAnimation);
    co_return success;
}

void MissionController::CreditClaim(const std::shared_ptr<IMSGoodsList>& goods,
                                    engine::Event<PurchaseSuccessData>* popupEvent) {
    // A claim that succeeded without goods still raises its event, with an empty list in place of
    // null.
    const auto received = goods ? goods : std::make_shared<IMSGoodsList>();
    const std::int64_t coins = received->CoinsValue();
    // Built before the balance changes, because it reads the current balance as the one before the
    // claim. With 500 coins and a prize of 200 it holds 500 and 700; after crediting it would hold
    // 700 and 900.
    const auto data = UpdatePurchaseSuccessData(coins, received->Gems.quantity, received->Packs);
    if (popupEvent)
        popupEvent->Raise(data);
    else
        OnClaimChallengesRewardsAnimation.Raise();
    const MissionHost& host = MissionAdapter::Host();
    // updateBalance gets the new total, not the difference, so the current balance must be
    // readable too. If either callback is unset the coins are not passed on here, while the goods
    // below still can be.
    if (host.updateBalance && host.balance)
        host.updateBalance(coins + host.balance());
    if (host.updateGoods)
        host.updateGoods(received);
}

// Credits as CreditClaim does but raises no reward event. With null goods the balance is written
// back with 0 added and the goods callback is not called.
void MissionController::CreditLateClaim(const std::shared_ptr<IMSGoodsList>& goods) {
    const MissionHost& host = MissionAdapter::Host();
    const std::int64_t coins = goods ? goods->CoinsValue() : 0;
    if (host.updateBalance && host.balance)
        host.updateBalance(coins + host.balance());
    if (goods && host.updateGoods)
        host.updateGoods(goods);
}

// Only computes and credits nothing. The goods list is a new one, though its packs are shared
// pointers to the same models, and a host without a balance callback counts as a balance of 0.
PurchaseSuccessData
MissionController::UpdatePurchaseSuccessData(std::int64_t coins, std::int64_t gems,
                                             std::vector<std::shared_ptr<CollectiblesPackModel>> packs) const {
    const MissionHost& host = MissionAdapter::Host();
    const std::int64_t balance = host.balance ? host.balance() : 0;
    PurchaseSuccessData data;
    data.GoodsFromPurchase = std::make_shared<IMSGoodsList>();
    data.GoodsFromPurchase->Coins.emplace_back(coins, 0);
    data.GoodsFromPurchase->Gems = Gems(gems, 0);
    data.GoodsFromPurchase->Packs = std::move(packs);
    data.BalanceBeforePurchase = balance;
    data.BalanceAfterPurchase = coins + balance;
    return data;
}

std::shared_ptr<IMSInteractionZone> MissionController::GetIMSInteractionZone() const {
    const MissionHost& host = MissionAdapter::Host();
    std::shared_ptr<IMSInteractionZone> last;
    // There is no early exit, so the last matching zone wins over earlier ones. Null entries are
    // skipped, and an unset callback ends in the same null result as no match.
    if (host.zones)
        for (const auto& zone : host.zones())
            if (zone && zone->location == MissionModelManager::BANNER_LOCATION)
                last = zone;
    constexpr std::string_view message = "[MissionController.GetIMSInteractionZone] [L10 IMSInteractionZone]";
    if (last)
        AppLog::Report(message);
    else
        AppLog::ReportError(message);
    return last;
}

// Does not wait for the load: the first call can return none although a zone exists, and a view
// that needs the picture listens to OnMissionIconLoaded.
std::optional<engine::Sprite> MissionController::GetMissionIMSImage() {
    try {
        auto zone = GetIMSInteractionZone();
        if (!zone)
            return std::nullopt;
        // The source is read here because the next statement moves the zone away.
        AppLog::Report("[MissionController.GetMissionIMSImage] [L10 " + zone->source + "]");
        std::ignore = LoadMissionIcon(std::move(zone));
        return MissionIcon();
    } catch (const std::exception&) {
        AppLog::ReportError("[MissionController.GetMissionIMSImage] [LoadIMSSprite]");
        return std::nullopt;
    }
}

engine::Task<> MissionController::LoadMissionIcon(std::shared_ptr<IMSInteractionZone> zone) {
    // The controller lasts for the process; the load holds only the store it fills.
    const auto load = MissionAdapter::Host().loadZoneSprite;
    if (!load)
        co_return;
    try {
        auto sprite = co_await load(std::move(zone));
        // Store and controller are looked up again after the wait, as either may be gone by then.
        // An empty sprite leaves the earlier picture in place and raises no event.
        if (sprite && MissionAdapter::Model()) {
            // Stored before the event is raised, so a handler that calls MissionIcon() sees the
            // new picture.
            MissionAdapter::Model()->MissionIcon = std::move(sprite);
            if (const auto controller = MissionAdapter::Controller())
                controller->OnMissionIconLoaded.Raise();
        }
    } catch (const std::exception&) {
        AppLog::ReportError("[MissionController.GetMissionIMSImage] [LoadIMSSprite]");
    }
}

void MissionController::SetMissionIconStateOnTables(const MissionPtr& mission,
                                                    const std::vector<engine::Ref<LobbyTableView>>& tableViews) const {
    GetCrossReferencesGameTableIDs(mission, tableViews);
}

void MissionController::GetCrossReferencesGameTableIDs(
    const MissionPtr& mission, const std::vector<engine::Ref<LobbyTableView>>& tableViews) const {
    // Returning here also skips the hiding below, so without a mission the marks stay as they are.
    if (!mission || tableViews.empty())
        return;
    try {
        // Every card of the running mission gets its mark, hidden, so that what a card is made of does not change
        // as the challenge moves from table to table.
        for (const auto& view : tableViews)
            if (const auto icon = view ? TableMark(*view, true) : engine::Ref<engine::ui::Image>{})
                icon->GetNode()->SetActive(false);
        // These checks follow the hiding on purpose of order: a mission that is expired, finished
        // or above the player's level leaves its marks hidden rather than stale.
        const auto challenge = mission->GetActiveChallenge();
        if (!challenge || IsUnderMissionMinLevel() || mission->IsExpired() ||
            IsMissionCompletedOrAwarded(mission->Status))
            return;
        // No id stands for any table, so a challenge without table ids is matched by bet alone.
        // Since this only shows marks and never hides one, a table matched by one id stays marked
        // while the others are tried.
        const auto mark = [&](std::optional<int> tableId) {
            for (const auto& view : tableViews)
                if (view && IsValidTableForChallenge(view->TableData().get(), *challenge, tableId))
                    ShowMissionTableIcon(*view);
        };
        if (challenge->GameTableIDs.empty())
            mark(std::nullopt);
        else
            for (const int id : challenge->GameTableIDs)
                mark(id);
    } catch (const std::exception& error) {
        AppLog::Report(fmt::format("[MissionController.GetCrossReferencesGameTableIDs] {}", error.what()));
    }
}

// The bet limit is inclusive. For a challenge bet of 100, Max accepts tables of 50 and 100, Min
// accepts 100 and 200, and Exact accepts 100 alone; a given table id must match as well.
bool MissionController::IsValidTableForChallenge(const TableModel* table, const ChallengeModel& challenge,
                                                 std::optional<int> gameTableID) {
    if (!table)
        return false;
    const bool sameTable = !gameTableID || table->id == *gameTableID;
    switch (challenge.BOperator) {
    case BetOperator::Max:
        return sameTable && table->bet <= challenge.Bet;
    case BetOperator::Min:
        return sameTable && table->bet >= challenge.Bet;
    case BetOperator::Exact:
        return sameTable && table->bet == challenge.Bet;
    }
    return false;
}

engine::Ref<engine::ui::Image> MissionController::TableMark(const LobbyTableView& view, bool make) {
    const auto mark = view.FeatureMark(TABLE_MARK_NAME, make ? TABLE_MARK_TEMPLATE : std::string_view{});
    return mark ? mark->GetComponent<engine::ui::Image>() : engine::Ref<engine::ui::Image>{};
}

// The picture is tested before the mark is asked for, so this method makes no mark on a card while
// there is nothing to show on it.
void MissionController::ShowMissionTableIcon(LobbyTableView& view) const {
    const auto& sprite = MissionIcon();
    const auto icon = sprite ? TableMark(view, true) : engine::Ref<engine::ui::Image>{};
    if (!icon || !sprite)
        return;
    icon->GetNode()->SetActive(true);
    icon->SetSprite(*sprite);
}

} // namespace zuviva::missions
