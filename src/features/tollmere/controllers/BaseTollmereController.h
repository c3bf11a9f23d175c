#pragma once

#include "common/frame/Ticker.h"
#include "features/framework/host/support/FeatureTimer.h"
#include "features/tollmere/comms/ITollmereCommunications.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Node;
}

namespace zuviva {

class IFeatureWheel;

/// The board game's controller: it keeps the player's plan, raises the events that the lounge redraws from, and
/// plays each server reply out on the lounge's modules, waiting for their animations, before it gives the player
/// the controls back. It finds the modules by interface under the open feature popup and the lounge's board world,
/// so that no view is ever held.
///
/// The last controller made is the feature's `Instance`, through which its commands and views reach it. Every flow
/// it starts re-reads the model through it, since a plan reply replaces the plan and a progress reply the progress.
class BaseTollmereController : public ITollmereController {
public:
    static constexpr std::string_view FTUE_PREFAB_NAME = "TollmereMainFtue";
    static constexpr std::string_view SPRITE_ASSET_PRISON_DICE = "tollmerePrisonDices";
    static constexpr int BOARD_TILES = 28;

    BaseTollmereController();
    ~BaseTollmereController() override;

    /// The controller that runs the feature, none before the first is made.
    static std::shared_ptr<BaseTollmereController> Instance();

    TollmereModel& tollmereModel();
    ITollmereCommunications* comms() const { return _comms; }
    void SetComms(ITollmereCommunications* comms) { _comms = comms; }

    std::shared_ptr<TollmerePlanModel> activePlan();
    /// The running plan's progress, none without either.
    std::shared_ptr<TollmereProgressModel> progress();

    std::shared_ptr<const FeatureSkin> skin() const override { return _skin; }
    void SetSkin(std::shared_ptr<const FeatureSkin> skin) override { _skin = std::move(skin); }

    bool isInteractable() const override { return _isInteractable; }
    void SetInteractable(bool value) override;
    bool hasNewPlanFtue() override;
    int ftueAwardedDice() override;
    bool isInPrison() override;
    bool isDoublePrizeActive() override;
    int prisonGemCost() override;
    int outOfPrisonRequiredRoll() override;
    int currentDicesAmount() override;
    int bossMaxHealth() override;
    int bossRemainingHealth() override;
    int goBarBalance() override;
    int goBarThreshold() override;
    int gemBalance() override;
    bool bossIsDead();
    int currentTier();
    int tiersAmount();
    std::string tierState() override;
    std::string planState() override;
    int playerCurrentTile() override;
    int ingameItemCap();
    int ingameItemBalance();
    bool isGoBarFull();
    int remainingSeconds() const override;
    int prisonRemainingSeconds() const override;
    int doublePrizeRemainingSeconds() const override;

    int GetPrisonTileId() override;
    int GetGoTileId() override;
    int FindFirstTileOfType(eTileType type);
    GoodsListPtr GetTierGoods();
    GoodsListPtr GetPlanGoods();
    GoodsListPtr GetTileGoods() override;
    std::pair<eTileType, GoodsListPtr> GetCurrentTileType();
    /// The tile at the index clamped to the board; an index past a short board reads as an empty tile.
    std::pair<eTileType, GoodsListPtr> GetTileType(int tileId) override;
    const std::vector<std::pair<eTileType, GoodsListPtr>>& tiles() const { return _tiles; }

    std::string GetBossPrefab() override;
    std::string GetTilesPrefab() override;
    std::string GetBackgroundPrefab() override;
    std::string GetTileGoodsPrefab(int tileId) override;
    std::string GetMainFTUEPrefab() override;
    std::shared_ptr<const engine::Sprite> GetBossIcon(int tier, bool isOn);
    std::shared_ptr<const engine::Sprite> GetPrisonDiceSpriteAsset() override;
    std::shared_ptr<const engine::Sprite> GetSpriteAsset(const std::string& spriteAssetName);
    void PlaySound(const std::string& clipName);
    /// Tiers past the last reuse the art of the tiers from the first; tier 0 is refused and gives 1.
    int GetTierCycledIndex(int tier);

    // Server replies.
    virtual void OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) = 0;
    virtual void OnConfigDataReceived(std::shared_ptr<TablePlanConfigModel> model);
    virtual void OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) = 0;
    virtual void OnAwardedTollmereRollsMessageReceived(std::shared_ptr<TollmereAwardedRollModel> model) = 0;
    virtual void OnErrorReceived(const std::string& code, const std::string& error);
    void OnPlanMessageReceived(std::shared_ptr<TollmerePlanModel> model);
    void OnRollDiceMessageReceived(std::shared_ptr<TollmereRollDiceModel> model);
    void OnCollectionMessageReceived(std::shared_ptr<TollmereCollectionModel> model);
    void OnGoCollectMessageReceived(std::shared_ptr<TollmereGoCollectModel> model);
    void OnPayPrisonGemsMessageReceived(std::shared_ptr<TollmerePrisonPayGemModel> model);
    void OnFtueMessageReceived(std::shared_ptr<TollmereFtueModel> model);

    virtual void UpdatePlan(std::shared_ptr<TollmerePlanModel> model);
    virtual void UpdateProgress(std::shared_ptr<TollmereProgressModel> model);
    virtual void UpdateTilesEnum(const TollmereProgressModel& model);
    virtual void UpdateTableConfigs(std::shared_ptr<TablePlanConfigModel> configs);
    virtual void UpdateRollData(std::shared_ptr<TollmereRollDiceModel> model);
    virtual void UpdateCollectionData(std::shared_ptr<TollmereCollectionModel> model);
    virtual void UpdateGoCollectData(std::shared_ptr<TollmereGoCollectModel> model);
    virtual void UpdatePayGemPrisonData(std::shared_ptr<TollmerePrisonPayGemModel> model);
    virtual void UpdateFtueData(std::shared_ptr<TollmereFtueModel> model);
    virtual void OnPrisonAdWatchComplete();
    virtual void UpdateModelAfterLeavingPrisonFromGemsOrAd();
    virtual void ResetUserData();

    // The player's actions.
    void OnRollDiceClick(bool isAutoRoll) override;
    void TryPayGemsToEscapePrison() override;
    void EndFtue() override;
    void OpenPurchaseDiceView() override;
    void OpenGacha() override;
    virtual engine::Task<> OpenGachaPrize(int chestRarity, GoodsListPtr goods);
    void OnGachaClose();
    void ExitFeature() override;
    /// Ends every routine of the lounge and the piece's walk: nothing plays on into a lounge that goes.
    void StopLoungeRoutines();
    virtual void OnInsufficientGems();

    // What the host provides.
    virtual void TriggerIms(int imsEventTrigger) = 0;
    virtual void CheckImsTollmereGems() = 0;
    /// The feature popup's root, where the modules are looked for; none while it is not open.
    virtual engine::Ref<engine::Node> GetTollmereView() = 0;

    void StartPlanTimer(std::int64_t endDate);
    /// Raised once for a plan, when it stops being active: what shows or opens it listens.
    engine::Event<> onPlanEnded;
    void StartPrisonTimer(std::int64_t endDate);
    void StartDoublePrizeTimer(std::int64_t endDate);

    void ReportEvent(const tollmere::QuorvaleEvent& event) override;
    virtual EventParameters BuildEventData(const tollmere::QuorvaleEvent& event);

    /// The board world of the open lounge, none without one.
    engine::Ref<engine::Node> GetExternalView();
    /// The first module of that interface under the popup and then, when asked, under the board world.
    template <typename T>
    std::shared_ptr<T> GetSubView(bool includeInactive, bool lookInExternalViewAlso);

    engine::Ref<engine::Node> InstantiateSkinTemplate(const std::string&, const engine::Ref<engine::Node>&) override {
        return {};
    }
    std::shared_ptr<IBoardView> GetBoardView() override;
    std::shared_ptr<ICameraView> GetCameraView() override;
    std::shared_ptr<IRollButton> GetRollButtonView() override;
    std::shared_ptr<IMainViewRawImage> GetMainViewRawImage() override;

    /// The turn routine runs; at most one does.
    bool IsTurnRunning() const { return static_cast<bool>(_diceRollRoutine); }
    /// How many turns have started so far.
    std::uint64_t TurnsStarted() const { return _turnNumber; }

protected:
    void OnCreated() override;
    /// The turn: every step waits for its module's animation, and a missing module only skips its animation.
    engine::Task<> OnDiceRollRoutine(std::shared_ptr<TollmereRollDiceModel> model, engine::CancellationToken token);
    void TryUpdateGoods();
    /// The walk and the landing end at the token's cancellation, their animations with them.
    engine::Task<> MoveCharacterRoutine(int newTile, int nextTile, engine::CancellationToken token);
    engine::Task<> HandleTileLanding(std::shared_ptr<TollmereRollDiceModel> model, bool isDoubled,
                                     engine::CancellationToken token);
    engine::Task<> OnLandedOnAttackBossTile(std::shared_ptr<TollmereRollDiceModel> model);
    void OnLandedOnDoubleTile(const TollmereRollDiceModel& model, bool doubleWasActiveAlready);
    engine::Task<> OnLandedOnPrisonTile(std::shared_ptr<TollmereRollDiceModel> model);
    engine::Task<> OnLandedOnWheelTile(std::shared_ptr<TollmereRollDiceModel> model, bool isDoubled);
    void OnTurnEnd(const TollmereRollDiceModel& model);
    engine::Task<> GetOutOfPrisonGemsOrAdRoutine(engine::CancellationToken token);
    engine::Task<> TierCollectionRoutine(engine::CancellationToken token);
    engine::Task<> PlanCollectionRoutine(engine::CancellationToken token);
    std::string GetPrefabByTier(const std::string& prefix);
    /// Runs a routine of this controller on the host's runner; it outlives every view.
    RoutineHandle StartRoutine(std::function<engine::Task<>(engine::CancellationToken)> body);
    /// The name of this class for log lines.
    virtual std::string ClassName() const = 0;

    /// Set while the controller itself hands tile goods to the host, so that the app's goods hook does not count
    /// their rolls a second time.
    bool _dontUpdateRolls = false;
    bool _gachaFtueNeedToBeShown = false;

private:
    void TrackTimer(FeatureTimer& timer, engine::Event<int>& update, engine::Event<>& end);
    void CheckPlanEnded();
    /// The plan's skin; throws while none is loaded, so that each lookup reports its own failure.
    const FeatureSkin& LoadedSkin() const;

    bool _isInteractable = true;
    std::vector<std::pair<eTileType, GoodsListPtr>> _tiles;
    RoutineHandle _diceRollRoutine;
    /// Counts the turns started, so that a turn that was replaced does not clear its successor's handle.
    std::uint64_t _turnNumber = 0;
    /// The last turn whose routine has ended; one with nothing to wait for ends before its handle comes back.
    std::uint64_t _endedTurnNumber = 0;
    std::unique_ptr<TollmereModel> _tollmereModel;
    /// The plan whose end has been told.
    std::weak_ptr<TollmerePlanModel> _endedPlan;
    ITollmereCommunications* _comms = nullptr;
    std::shared_ptr<const FeatureSkin> _skin;
    FeatureTimer _timer;
    FeatureTimer _prisonTimer;
    FeatureTimer _doublePrizeTimer;
};

} // namespace zuviva

#include "features/tollmere/controllers/BaseTollmereControllerLookups.h"
