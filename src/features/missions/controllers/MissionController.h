#pragma once

#include "economy/store/StoreController.h"
#include "features/missions/models/MissionModelParser.h"
#include "features/missions/models/MissionModels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {
class LobbyTableView;
class TableModel;
struct IMSInteractionZone;
} // namespace zuviva

namespace zuviva::missions {

/// The mission logic that every mission view shares: questions about the stored missions, the end-of-match update,
/// prize claims, challenge titles, the banner's picture and the marks on the lobby's tables.
///
/// It lives for the process, as the store does; the running app is reached through the adapter's host at each call.
class MissionController final : public engine::Object {
public:
    using MissionStatus = missions::MissionStatus;
    using ChallengeStatus = missions::ChallengeStatus;

    /// The stored key of the progress last shown for a challenge, with no prefix of the local data.
    static constexpr std::string_view PROGRESS_KEY_PREFIX = "MissionProgress_";

    /// The mission of the last entry of the last end-game update.
    MissionPtr MissionModel;
    /// The challenge record of the last applied end-game update entry; its `IsChallengeCompleted` carries the press
    /// of the end-game banner's claim button to the lobby.
    ChallengePtr ChallengeModelUpdate;
    /// Set by the mission reward view to the result of its claim; cleared when a new mission shows.
    bool IsAwarded = false;

    engine::Event<MissionPtr, ChallengePtr> OnChallengeCompleted;
    engine::Event<PurchaseSuccessData> OnClaimChallengesRewardsPopupAnimation;
    engine::Event<PurchaseSuccessData> OnClaimMissionRewardPopupAnimation;
    engine::Event<> OnClaimChallengesRewardsAnimation;
    /// Raised once the banner zone's picture has arrived, for whatever was drawn before it to show it.
    engine::Event<> OnMissionIconLoaded;

    // What the store keeps for the views.
    int LastMissionID() const;
    void SetLastMissionID(int id);
    const std::optional<engine::Sprite>& MissionIcon() const;
    float FromAdHocFill() const;
    void SetFromAdHocFill(float fill);
    float FromEndGameBannerFill() const;
    void SetFromEndGameBannerFill(float fill);
    bool IsLockedMissionAnimationDone() const;
    void SetLockedMissionAnimationDone(bool done);
    bool IsLockedChallengeAnimationDone() const;
    void SetLockedChallengeAnimationDone(bool done);

    /// The id of the stored play mission; none without one.
    std::optional<int> MissionID() const;
    bool IsUnderMissionMinLevel() const;

    MissionPtr GetMission(MissionType type) const;
    static bool IsMissionCompletedOrAwarded(MissionStatus status);
    /// Also true for `Awarded`: the ad-hoc views ask it before they mark a mission expired.
    static bool IsMissionCompleted(MissionStatus status);
    static bool IsChallengeCompleted(ChallengeStatus status);
    /// Every challenge of the mission `Completed`; false without a mission.
    bool IsMissionCompleted(MissionType type) const;
    /// None without a mission.
    std::optional<std::vector<ChallengePtr>> IsMissionChallengesInProgress(MissionType type) const;
    std::optional<std::vector<ChallengePtr>> GetNumChallengesCompletedOrAwarded(MissionType type) const;
    bool IsMissionExpired(MissionType type) const;
    /// The challenge prizes of that mission waiting to be claimed; 0 without a mission.
    int GetTotalChallengesGoodsCollection(MissionType type) const;

    /// Applies the end-of-round or end-of-game update: each entry that names the stored mission of its type moves
    /// one challenge and the mission's status, and a completed mission's prize becomes claimable once.
    void MissionUpdate(const EndGameMissionUpdateData& update);
    void AddMissionToClaimMissionsList(int missionID, std::optional<MissionType> missionType,
                                       std::shared_ptr<IMSGoodsList> missionPrize);

    /// Claims the prize of the challenge at the 0-based index of the mission `missionId`. On success the reward
    /// event fires first, then the balance and the goods are credited. False when refused, failed or unanswered.
    engine::Task<bool> ClaimSingleChallengeReward(int missionId, int challengeIndex, bool isPopupAnimation);
    /// Claims the last claimable mission prize; false without a request when there is none.
    engine::Task<bool> ClaimMissionRewards();
    /// What the reward popup shows: the coins, the gems and the packs, with the balance before and after.
    PurchaseSuccessData UpdatePurchaseSuccessData(std::int64_t coins, std::int64_t gems,
                                                  std::vector<std::shared_ptr<CollectiblesPackModel>> packs) const;
    /// Credits goods whose claim was answered after its caller had given up on it.
    void CreditLateClaim(const std::shared_ptr<IMSGoodsList>& goods);

    /// The last in-app message zone at the missions' location, or none.
    std::shared_ptr<IMSInteractionZone> GetIMSInteractionZone() const;
    /// The banner's picture as it stands, and starts loading it when there is a zone.
    std::optional<engine::Sprite> GetMissionIMSImage();

    /// Hides every table's mission mark, then shows it on the tables where the mission's active challenge counts.
    void SetMissionIconStateOnTables(const MissionPtr& mission,
                                     const std::vector<engine::Ref<LobbyTableView>>& tableViews) const;
    void GetCrossReferencesGameTableIDs(const MissionPtr& mission,
                                        const std::vector<engine::Ref<LobbyTableView>>& tableViews) const;
    static bool IsValidTableForChallenge(const TableModel* table, const ChallengeModel& challenge,
                                         std::optional<int> gameTableID);
    /// Shows the loaded picture on the card's mission mark; without a picture the card stays as it is.
    void ShowMissionTableIcon(LobbyTableView& view) const;
    /// The lobby card's place of the mark, made among its feature marks from the missions' template.
    static constexpr std::string_view TABLE_MARK_TEMPLATE = "features/missions/lobby_table_mark";
    static constexpr std::string_view TABLE_MARK_NAME = "MissionMark";
    /// The card's mission mark: the picture its template carries, as the server's cards do, or else the one made
    /// in the card's feature marks, made there first when `make` is set; none on a card that has neither.
    static engine::Ref<engine::ui::Image> TableMark(const LobbyTableView& view, bool make);

    /// The English title of a challenge, as "Win 3 games".
    std::string GetTitleFromChallenge(const ChallengeModel& challenge) const;
    /// Fills a challenge's bar from the progress last shown on this device to `newProgress`, counting the digits
    /// up, and stores the new value for next time.
    engine::Task<> FillAnimationCoroutine(MissionPtr missionModel, ChallengePtr challengeModel,
                                          engine::Ref<engine::ui::Image> progressBarFill,
                                          engine::Ref<engine::ui::Text> progressBarText, int newProgress,
                                          int threshold);
    /// `missionId` is the progress id: the mission id, "_" and the challenge order.
    static std::string GetAdHocMissionProgress(std::string_view missionId);
    static void SetAdHocMissionProgress(std::string_view missionId, std::string_view missionProgress);
    static std::string ProgressId(int missionId, int challengeOrder);

private:
    static engine::Task<> LoadMissionIcon(std::shared_ptr<IMSInteractionZone> zone);
    /// Raises the reward event, then credits the balance and the goods.
    void CreditClaim(const std::shared_ptr<IMSGoodsList>& goods, engine::Event<PurchaseSuccessData>* popupEvent);
};

} // namespace zuviva::missions
