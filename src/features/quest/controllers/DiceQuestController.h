#pragma once

#include "core/app/BgController.h"
#include "economy/goods/GoodsController.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/models/QuestProgressBarState.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Bundle;
class Node;
} // namespace engine

namespace zuviva {

/// The claim kind of a quest stage's prize.
inline constexpr AwardType QUEST_STAGE_AWARD{1};

/// The in-app message service's number for the moment a quest is completed: the events asked for then and the
/// trigger fired when its popup closes.
inline constexpr int QUEST_COMPLETION_EVENT = 28;

class CompositeParam;
class MMessage;
class TileQuestPopup;
class Timer;
struct QuestMatchModel;
struct TableModel;
struct TileQuestStageData;

/// The tables of the quest's in-app message zone, and the lounge art it names.
struct QuestZone {
    std::string source;
    std::vector<int> tableIds;
};

/// The result of a stage claim: the goods and the balance that the server gave.
struct QuestClaimResult {
    bool isSuccess = false;
    int stageId = 0;
    std::shared_ptr<IMSGoodsList> goods;
    std::int64_t newBalance = 0;
    /// The claim failed without the server's word: it could not be sent, or its answer went with the connection.
    /// The stage may still be claimable.
    bool unanswered = false;
};

/// A popup that shows the quest's countdown.
class IQuestPopup {
public:
    virtual ~IQuestPopup() = default;
    virtual void UpdateTimerText(int timerRemainingCount) = 0;
    virtual void DisableTimerText() = 0;
};

/// What the tile quest popup's bundle gives: its view template, and the title of the final claim.
struct QuestLoungeObjects {
    std::shared_ptr<const engine::Bundle> bundle;
    /// The template's name in the bundle; empty when it has none.
    std::string viewTemplate;
    std::optional<engine::Sprite> finalStageTitle;
};

/// The quest popups that live beside the tile quest's: the saga popup, made from the quest and its lounge bundle,
/// and the quest's info. Each gives the popup, shown or queued, or fails.
struct QuestPopupMakers {
    std::function<engine::Task<engine::Ref<engine::Component>>(std::shared_ptr<QuestModel> quest, std::string path)>
        saga;
    std::function<engine::Task<engine::Ref<engine::Component>>(std::shared_ptr<QuestModel> quest)> info;
};

/// What the quest needs of the running app. Every hook is optional: one that is missing does nothing.
struct QuestHost {
    std::function<bool(const MMessage&)> send;
    /// Unix seconds.
    std::function<std::int64_t()> now;
    std::function<int()> playerLevel;
    std::function<int()> minLevel;
    /// What the quest keeps of the match on screen, while there is one.
    std::function<QuestMatchModel*()> game;
    /// The quest zone of the in-app messages, or none.
    std::function<std::optional<QuestZone>()> questZone;
    std::function<void(std::string name, std::int64_t value)> setPushTag;
    std::function<void()> refreshTables;
    std::function<void()> refreshLobby;
    /// Whether a match screen is shown, and its quest bar.
    std::function<bool()> hasGame;
    std::function<engine::Task<>(QuestProgressBarState state, std::optional<int> boostLevel, bool animate)>
        updateGameQuestView;
    /// The lobby's data wait: ends with `received` or after the lobby's time-out, with a cancellation.
    std::function<engine::Task<>(engine::Task<> received)> waitForDataReceived;
    std::function<void(std::string name, std::vector<std::pair<std::string, std::string>> properties)> reportEvent;
    std::function<void(int questId)> requestQuestCompletionData;
    /// The remote asset root before an uploaded path, and the remote bundle path of a named, versioned bundle.
    std::function<std::string(std::string_view path)> resolveUploaderBundlePath;
    std::function<std::string(std::string_view name, std::string_view id)> resolveBundlePath;
    /// A picture at an address, as a sprite; none when it cannot be had.
    std::function<engine::Task<std::optional<engine::Sprite>>(std::string address)> loadSprite;
    /// The tables of these ids, asking the server for those the lobby lacks.
    std::function<engine::Task<std::vector<std::shared_ptr<TableModel>>>(std::vector<int> ids)> requestTables;
};

/// The app's side of the tile quest: the quest list and the boost configurations that the server sends, the lookups
/// of the lobby, the match and the quest's screens, the progress of a match, the stage claims and the countdown.
class DiceQuestController final : public engine::Object,
                                  public IInitializable,
                                  public IDisposable,
                                  public IGoodsReceiver {
public:
    static constexpr int SHOW_TIMER_THRESHOLD_IN_DAYS = 100;
    /// How long a claim or a request for the quest list waits for its answer, as the dispatcher waits for any
    /// reply; then the claim fails, unanswered, and the list is no longer awaited.
    static constexpr float ANSWER_SECONDS = 10;
    static constexpr std::string_view TILE_QUEST_PREFAB_ASSET_NAME_IN_BUNDLE = "Popup_FactoryQuest";
    static constexpr std::string_view TILE_QUEST_FINAL_STAGE_COLLECT_TITLE_NAME_IN_BUNDLE = "Logo_TileQuest_Complete";

    using ClaimCallback = std::function<void(const QuestClaimResult&)>;

    DiceQuestController(std::shared_ptr<QuestsModel> model, QuestHost host);

    /// The controller that the quest's views read: the running app's, or the one a screen shown alone sets.
    static std::shared_ptr<DiceQuestController> ForViews();
    static inline std::shared_ptr<DiceQuestController> standAlone;

    /// The app's hooks that the set-up signs up with: the level-up, the goods and the lobby's data waits.
    std::function<void(DiceQuestController&)> onInitialize;
    void Initialize() override;
    void Dispose() override;

    const std::shared_ptr<QuestsModel>& model() const { return _model; }
    /// What the quest keeps of the match, while there is one.
    QuestMatchModel* Game() const { return _host.game ? _host.game() : nullptr; }

    // Quest data.
    void SendGetDiceQuestDataCommand();
    void SendGetQuestBoostConfigCommand();
    void RequestQuestData();
    void OnServerResponse(std::vector<std::shared_ptr<QuestModel>> quests);
    /// A quest list was asked for and has not come yet; after `ANSWER_SECONDS` it is no longer awaited.
    bool IsAwaitingQuestData() const { return _questDataAsked; }
    engine::Task<> WaitForDataFetch();
    void OnBoostConfigUpdate();
    /// Has the lobby's quest banner check its state again.
    void RefreshQuestBanner();
    /// Raised by `RefreshQuestBanner`; the banner listens while it lives.
    engine::Event<> onRefreshQuestBanner;

    // Lookups; each gives the quest itself.
    std::shared_ptr<QuestModel> TryGetRunningDiceQuest() const;
    std::shared_ptr<QuestModel> TryGetCompletedDiceQuest() const;
    std::shared_ptr<QuestModel> TryGetRunningOrCompletedQuest() const;
    bool HasActiveQuest() const { return TryGetRunningDiceQuest() != nullptr; }
    std::shared_ptr<QuestModel> GetCurrentQuest() const;
    std::shared_ptr<QuestModel> GetDiceQuestById(int questId) const;
    std::shared_ptr<QuestModel> ResolveGameDiceQuest() const;
    bool IsQuestValid(const std::shared_ptr<QuestModel>& quest) const;
    std::shared_ptr<QuestModel> TryValidateAndGetDiceQuest() const;
    std::shared_ptr<QuestModel> TryGetValidCurrentQuest() const;
    std::optional<std::vector<int>> TryGetQuestTableList(const std::shared_ptr<QuestModel>& quest) const;
    std::optional<QuestBoostConfigModel> ResolveTableBoost(const TableModel* table) const;
    std::optional<QuestProgressBarState> GetBarStateByCurrentQuest() const;

    // Progress.
    /// False when the app holds no such quest: the award is reported, the quests asked for again and nothing given.
    bool AwardQuestBoost(QuestBoostModel& boost);
    void TryUpdateDiceQuestStagesData(int questId, const CompositeParam* stageData);
    void UpdateDiceQuestStagesData(int questId, const CompositeParam* data);
    void UpdateQuestStagesInfo(int questId, int stageIndex, int stageId, std::string state);
    void UpdateDataOnReconnect(QuestModel& quest, std::int64_t newPoints);

    // Stage claims.
    /// One claim per stage waits for its answer: a claim of a stage that already waits takes its place. A claim
    /// that cannot be sent fails at once, unanswered, and so does one whose answer has not come in
    /// `ANSWER_SECONDS`.
    void SendClaimStageReward(int diceQuestId, int stageId, ClaimCallback callback);
    void OnGoodsReceived(AwardType awardType, const ClaimGoodsCommandData& data) override;
    /// A refusal answers the claim of the stage it names, or the oldest claim when it names none.
    void OnGoodsClaimFailed(AwardType awardType, const ClaimGoodsCommandData& refusal) override;
    /// The connection is lost, and with it the answers of every claim that waits: each fails, unanswered.
    void FailPendingClaims();
    /// The answers that the lost connection owed will not come: the claims fail and the quest list is no longer
    /// awaited.
    void OnConnectionLost();
    bool HasPendingClaims() const { return !_pendingClaims.empty(); }
    void OnClaimStageRewardResponse(const QuestClaimResult& result);
    void CheckForIMSContent(const QuestModel& quest);
    engine::Event<> onQuestUpdate;
    /// Set by the claim of a quest's final stage; the saga popup's close takes it.
    bool TriggerQuestCompletionEvent = false;

    // Countdown.
    void InitializeQuestTimer();
    void SetTimerState(const QuestModel& quest);
    void DisposeTimer();
    void OnQuestTimerEnd();
    /// Shows the countdown on `popup` for as long as `owner` lives.
    void InitializeTimerView(engine::Object& owner, engine::Ref<engine::Object> popupObject, IQuestPopup& popup);
    const std::shared_ptr<Timer>& questTimer() const { return _questTimer; }

    // Art and texts.
    std::string ResolveQuestBundlePath(const QuestModel& quest, bool isLounge) const;
    static bool isImageType(std::string_view path);
    /// Loads the picture at `questImageKey`: `onImageLoad` with it, or `onLoadFailed` when there is none.
    void LoadDynamicAssets(std::string questImageKey, std::function<void(engine::Sprite)> onImageLoad,
                           std::function<void()> onLoadFailed) const;
    static std::string ResolveCallToActionTextKey(const QuestModel& quest);
    static std::string ResolveTitleTextKey(const QuestModel& quest);

    // Opening the quest's popup.
    /// The popup of the running or completed quest, queued; none, reported, when it cannot be opened. The preloader
    /// that the caller showed is hidden either way.
    engine::Task<engine::Ref<engine::Component>> TryOpenAndGetDiceQuest(bool flag = true);
    engine::Task<engine::Ref<engine::Component>> TryOpenAndGetDiceQuest(std::shared_ptr<QuestModel> diceQuest,
                                                                        bool flag);
    /// None when the quest names no tables, or when the server's tables do not come in `ANSWER_SECONDS`: the popup
    /// then shows the tables the lobby has.
    engine::Task<std::optional<std::vector<std::shared_ptr<TableModel>>>>
    FetchTablesForQuest(std::shared_ptr<QuestModel> questModel);
    engine::Task<engine::Ref<engine::Component>> CreateQuestByType(std::shared_ptr<QuestModel> diceQuest, bool flag);
    engine::Task<engine::Ref<engine::Component>> CreateAsync(std::shared_ptr<QuestModel> model);
    engine::Task<engine::Ref<engine::Component>> CreateTileQuestAsync(std::shared_ptr<QuestModel> diceQuest, bool flag);
    /// None when the bundle cannot be had.
    engine::Task<std::optional<QuestLoungeObjects>> GetQuestObjectsFromAssetBundle(std::string path);
    /// A last stage without goods counts as having no prize skin.
    int GetPrizeTileSkinIdFromLastStage() const;
    /// Fails when the popup cannot be filled; the popup it made is then gone and the lobby back. It waits, out of
    /// sight, on the popup layer until the queue shows it.
    engine::Ref<TileQuestPopup> CreateTileQuestPopup(const QuestLoungeObjects& objects);
    engine::Ref<TileQuestPopup> CreateTileQuestPopup(const QuestLoungeObjects& objects,
                                                     engine::Ref<engine::Node> layer);
    TileQuestStageData GetTileQuestData(const QuestStageModel& stage) const;
    bool IsFinalStage(const TileQuestStageData& stage) const;
    /// The first stage not yet claimed; none when all are, or without a current quest.
    std::optional<TileQuestStageData> TryGetCurrentStage() const;
    void SetPopupToCurrentState(engine::Ref<TileQuestPopup> popup, std::optional<TileQuestStageData> currentStage);
    /// The tile quest popup's claim callback.
    void OnServerResponse(QuestClaimResult result);
    /// Lays the open tile quest popup out from the quest data now held, or, mid-claim, once the claim is over.
    void RefreshOpenTileQuestPopup();
    /// The current quest's info popup, made but not shown; fails when no quest validates.
    engine::Task<engine::Ref<engine::Component>> CreateSeasonalDiceQuestInfoPopup();
    /// Shows the current quest's info, when it validates.
    void OpenQuestInfo();
    QuestPopupMakers popupMakers;

    // Tile skins, after the final prize.
    void SendGetDiceDataCommand();
    void SetFavoredDiceId(int diceId);

private:
    struct PendingClaim {
        int stageId = 0;
        ClaimCallback callback;
        std::uint64_t serial = 0;
    };

    /// The claim has waited its time: it fails, unanswered, unless its answer came meanwhile.
    void ExpireClaim(std::uint64_t serial);

    bool Send(const MMessage& message) const;
    std::int64_t Now() const;
    void SetPushTag(std::string name, std::int64_t value) const;

    std::shared_ptr<QuestsModel> _model;
    QuestHost _host;
    std::optional<engine::TaskCompletionSource<>> _fetchQuestDataFromServer;
    /// The waits on `_fetchQuestDataFromServer` still running.
    int _dataWaits = 0;
    /// A list that came while no wait was pending: the next wait ends at once.
    bool _listArrivedUnwaited = false;
    bool _questDataAsked = false;
    /// Counts the requests for the list, so that a request's time-out knows whether a later one took its place.
    std::uint64_t _questDataRequest = 0;
    std::deque<PendingClaim> _pendingClaims;
    std::uint64_t _nextClaim = 0;
    /// Quest data came while the open popup claimed.
    bool _popupRefreshPending = false;
    std::shared_ptr<Timer> _questTimer;
    /// Raised on every second of the countdown, for the popups that show it.
    engine::Event<int> _timerTick;
    /// Raised when a new list leaves the current quest without a countdown.
    engine::Event<> _timerGone;
};

} // namespace zuviva
