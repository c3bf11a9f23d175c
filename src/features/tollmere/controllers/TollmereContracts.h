#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "features/tollmere/models/TollmereModels.h"
#include "platform/analytics/AnalyticsService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Camera;
class Node;
struct Sprite;
} // namespace engine

namespace zuviva {

class FeatureSkin;
class IBaseFeature;
class IBoardView;
class ICameraView;
class IRollButton;
class IMainViewRawImage;
class FeatureCameraBrain;

namespace tollmere {
/// An analytics event of the board game; the app's UI events take the plain name.
struct QuorvaleEvent {
    std::string Name;
    int Id = 0;
};
} // namespace tollmere

/// The board game's analytics events.
namespace QuorvaleTollmereEvents {
inline const tollmere::QuorvaleEvent EnterTollmere{"tollmereLoungeOpen", 708};
inline const tollmere::QuorvaleEvent ExitTollmere{"ExitTollmere", 709};
// Analytics knows this event by the name as spelled here.
inline const tollmere::QuorvaleEvent TollmereInsufficientDice{"TollmereInsufficentDice", 1270};
inline const tollmere::QuorvaleEvent TollmereEnterPrison{"TollmereEnterPrison", 1271};
inline const tollmere::QuorvaleEvent TollmereExitPrison{"TollmereExitPrison", 1272};
inline const tollmere::QuorvaleEvent TollmereDoubleTile_2x{"TollmereDoubleTile_2x", 1273};
} // namespace QuorvaleTollmereEvents

/// The feature's shared vocabulary: in-app message triggers, the skin's sound names, text keys, tutorial flags and
/// the tier states.
namespace TollmereLoungeConstants {
inline constexpr int IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS = 33;
inline constexpr int IMS_TRIGGER_INSUFFICIANT_TOLLMERE_GEMS = 34;
inline constexpr std::string_view SOUND_TILE_SKIP = "tollmere_tile_skip";
inline constexpr std::string_view SOUND_BUTTON_ROLL_DICE = "tollmere_roll_button";
inline constexpr std::string_view SOUND_ROLL_DICE = "tollmere_roll_dice";
inline constexpr std::string_view SOUND_TILE_BANANA = "tollmere_tile_banana";
inline constexpr std::string_view SOUND_TELEPORT_IN = "tollmere_teleport_in";
inline constexpr std::string_view SOUND_TELEPORT_OUT = "tollmere_teleport_out";
inline constexpr std::string_view SOUND_RECEIVE_GOODS = "tollmere_receive_goods";
inline constexpr std::string_view SOUND_PRISON_FALLING = "tollmere_prison_falling";
inline constexpr std::string_view SOUND_PRISON_BREAK = "tollmere_prison_break";
inline constexpr std::string_view SOUND_GO_FLY = "tollmere_go_fly";
inline constexpr std::string_view SOUND_DOUBLE_PRIZE_START = "tollmere_double_start";
inline constexpr std::string_view SOUND_DOUBLE_PRIZE_TILE = "tollmere_double_tile";
inline constexpr std::string_view SOUND_TIER_CONFETTI = "tollmere_tier_confetti";
inline constexpr std::string_view SOUND_PLAN_CONFETTI = "tollmere_plan_confetti";
inline constexpr std::string_view SOUND_BUTTON_CLICK_COLLECT = "tollmere_button_collect";
inline constexpr std::string_view SOUND_AMBIENT = "tollmere_ambient";
inline constexpr std::string_view SOUND_BOSS_ATTACK = "tollmere_boss_attack";
inline constexpr std::string_view SOUND_BOSS_DEATH = "tollmere_boss_death";
inline constexpr std::string_view SOUND_BOSS_APPEAR = "tollmere_boss_appear";
inline constexpr std::string_view SOUND_BOSS_HEALTH_BAR = "tollmere_boss_health_bar";
inline constexpr std::string_view SOUND_BOSS_IDLE_1 = "tollmere_boss_idle_1";
inline constexpr std::string_view SOUND_BOSS_IDLE_2 = "tollmere_boss_idle_2";
inline constexpr std::string_view SOUND_BOSS_IDLE_3 = "tollmere_boss_idle_3";
inline constexpr std::string_view TEXT_KEY_COLLECT_BUTTON = "tollmere collect";
inline constexpr std::string_view TEXT_KEY_GO_FTUE = "tollmere go ftue";
inline constexpr std::string_view TEXT_KEY_PRISON_FTUE_TOOLTIP = "tollmere prison ftue tooltip";
inline constexpr std::string_view TEXT_KEY_PRISON_ROLL_TO_BREAK = "tollmere prison roll to break";
inline constexpr std::string_view TEXT_KEY_PRISON_YOU_ARE_FREE = "tollmere prison you are free";
inline constexpr std::string_view TEXT_KEY_PRISON_ITS_A = "tollmere prison got out by roll";
inline constexpr std::string_view TEXT_KEY_GO_BAR_POINTS = "tollmere go points";
inline constexpr std::string_view FTUE_GO_BAR_FIRST = "tollmere ftue first go";
inline constexpr std::string_view FTUE_GO_BAR_FULL = "tollmere ftue go bar";
inline constexpr std::string_view FTUE_GUM_BALL = "tollmere ftue gumball";
inline constexpr std::string_view FTUE_PRISON = "tollmere ftue prison";
inline constexpr std::string_view TIER_STATE_INPROGRESS = "I";
inline constexpr std::string_view TIER_STATE_COMPLETE = "C";
inline constexpr std::string_view TIER_STATE_AWARDED = "A";
inline constexpr std::string_view TIER_STATE_LOOP = "L";
} // namespace TollmereLoungeConstants

/// The controller as the lounge's modules see it: its change events, the state they draw and the player's actions.
/// Modules hold it weakly, since the controller outlives every lounge and is replaced only by a restart.
class ITollmereController : public engine::Object {
public:
    engine::Event<> onPlanChanged;
    engine::Event<> onTableConfigsChanged;
    engine::Event<> onAwardDataChanged;
    engine::Event<> onDicesAmountChanged;
    engine::Event<> onGoBarFillChanged;
    engine::Event<> onGemBalanceChange;
    engine::Event<> onLoungeLoadingFinish;
    engine::Event<bool> onInsufficientDice;
    engine::Event<> onTierComplete;
    engine::Event<> onPlanCompleted;
    engine::Event<> onTurnStart;
    engine::Event<> onTurnEnd;
    engine::Event<> onDoublePrizeStart;
    engine::Event<bool> onInteractableChange;
    engine::Event<> onClosePrompt;
    engine::Event<bool> onBossHealthChanged;
    engine::Event<std::string, std::string> onErrorMessage;
    engine::Event<bool> onGoBarParticleRequest;
    engine::Event<> onMainFtueClose;
    engine::Event<> onRollClick;
    engine::Event<> onLeavingPrison;
    engine::Event<int> onPlanTimerUpdate;
    engine::Event<> onPlanTimerEnd;
    engine::Event<int> onPrisonTimerUpdate;
    engine::Event<> onPrisonTimerEnd;
    engine::Event<int> onDoublePrizeTimerUpdate;
    engine::Event<> onDoublePrizeTimerEnd;

    virtual std::shared_ptr<IBaseFeature> baseFeature() = 0;
    virtual std::shared_ptr<const FeatureSkin> skin() const = 0;
    virtual void SetSkin(std::shared_ptr<const FeatureSkin> skin) = 0;

    virtual bool isInteractable() const = 0;
    virtual void SetInteractable(bool value) = 0;
    virtual bool hasNewPlanFtue() = 0;
    virtual int ftueAwardedDice() = 0;
    virtual bool isInPrison() = 0;
    virtual bool isPrisonAdAvailable() = 0;
    virtual bool isDoublePrizeActive() = 0;
    virtual int prisonGemCost() = 0;
    virtual int outOfPrisonRequiredRoll() = 0;
    virtual int currentDicesAmount() = 0;
    virtual int bossMaxHealth() = 0;
    virtual int bossRemainingHealth() = 0;
    virtual int goBarBalance() = 0;
    virtual int goBarThreshold() = 0;
    virtual int gemBalance() = 0;
    virtual int playerCurrentTile() = 0;
    virtual std::string tierState() = 0;
    virtual std::string planState() = 0;
    virtual int remainingSeconds() const = 0;
    virtual int prisonRemainingSeconds() const = 0;
    virtual int doublePrizeRemainingSeconds() const = 0;

    virtual int GetPrisonTileId() = 0;
    virtual int GetGoTileId() = 0;
    virtual GoodsListPtr GetTileGoods() = 0;
    virtual std::pair<eTileType, GoodsListPtr> GetTileType(int tileId) = 0;
    /// The skin's templates, by their path inside the bundle; empty when the skin has none.
    virtual std::string GetBossPrefab() = 0;
    virtual std::string GetTilesPrefab() = 0;
    virtual std::string GetBackgroundPrefab() = 0;
    virtual std::string GetTileGoodsPrefab(int tileId) = 0;
    virtual std::string GetMainFTUEPrefab() = 0;
    /// Makes one of the skin's templates under `parent`; none for an empty name or without a skin.
    virtual engine::Ref<engine::Node> InstantiateSkinTemplate(const std::string& name,
                                                              const engine::Ref<engine::Node>& parent) = 0;
    virtual bool GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) = 0;
    virtual void SetUserAvatar(const engine::Ref<engine::Node>& container) = 0;
    virtual std::shared_ptr<const engine::Sprite> GetPrisonDiceSpriteAsset() = 0;
    /// The open lounge's modules, none without a lounge or without that module.
    virtual std::shared_ptr<IBoardView> GetBoardView() = 0;
    virtual std::shared_ptr<ICameraView> GetCameraView() = 0;
    virtual std::shared_ptr<IRollButton> GetRollButtonView() = 0;
    virtual std::shared_ptr<IMainViewRawImage> GetMainViewRawImage() = 0;

    virtual void OpenGacha() = 0;
    virtual void WatchPrisonAd() = 0;
    virtual void OnRollDiceClick(bool isAutoRoll) = 0;
    virtual void TryPayGemsToEscapePrison() = 0;
    virtual void EndFtue() = 0;
    virtual void OpenPurchaseDiceView() = 0;
    virtual void CheckImsTollmereRolls() = 0;
    virtual void ExitFeature() = 0;
    virtual void OpenInfo() = 0;
    virtual void ReportEvent(const tollmere::QuorvaleEvent& event) = 0;
};

/// Every piece of the lounge and of its board world that the controller talks to. The lounge hands each the
/// controller once, when it is bound.
class ITollmereLoungeModule {
public:
    virtual ~ITollmereLoungeModule() = default;
    virtual void SetModel(engine::Ref<ITollmereController> controller) = 0;
};

/// The module that makes the board world, a second root beside the lounge that lives as long as the lounge.
class ITollmereExternalView {
public:
    virtual ~ITollmereExternalView() = default;
    virtual engine::Ref<engine::Node> GetExternalView() = 0;
};

class IBoardView {
public:
    virtual ~IBoardView() = default;
    virtual engine::Ref<engine::Node> GetTile(int tileId) = 0;
    virtual int TilesAmount() = 0;
    virtual void OnTileSkip(int tileId) = 0;
    virtual engine::Task<> OnTileLand(int tileId, eTileType tileType) = 0;
    virtual engine::Ref<engine::Animator> GetTileGoodsAnimator(int tileId) = 0;
    virtual engine::Task<> TileGoodsActivationRoutine(int tileId) = 0;
};

class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual engine::Task<> MoveCharacter(int tileId, eMoveType moveType) = 0;
    virtual engine::Task<> OnTileGoodsReceived() = 0;
    /// Ends every move under way where the piece stands, as the lounge closes.
    virtual void StopMoving() {}
};

class ITollmereDiceRoller {
public:
    virtual ~ITollmereDiceRoller() = default;
    virtual engine::Task<> RollDiceRoutine(int dice1, bool isInPrison) = 0;
};

/// How the board's camera goes over from one view to the next; the values are the rig's.
enum class eCameraBlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7
};
/// A blend's own curve for `Custom`: the share of the way at a share of the time, both 0 to 1.
using CameraBlendCurve = std::function<float(float)>;

/// The board's cameras, for the views that take the camera away from the piece for a moment (the prison, the boss)
/// and give it back.
class ICameraView {
public:
    virtual ~ICameraView() = default;
    /// The camera the board world is seen through, to turn a place on the board into a point on the screen.
    virtual engine::Ref<FeatureCameraBrain> MainCamera() const = 0;
    /// Frames `position` (a world position on the board) with the zoom camera; a ratio of 0 keeps the follow
    /// camera's framing, 1 gives the zoom camera's own.
    virtual engine::Task<> ZoomToTarget(glm::vec3 position, float zoomRatio, float duration, eCameraBlendStyle style,
                                        CameraBlendCurve curve = {}) = 0;
    /// Shows the whole board.
    virtual engine::Task<> ChangeToCenterCamera(float duration, eCameraBlendStyle style,
                                                CameraBlendCurve curve = {}) = 0;
    /// Back to the piece, then to the free camera.
    virtual engine::Task<> ReturnToPlayerFollowCam(float duration, eCameraBlendStyle style,
                                                   CameraBlendCurve curve = {}) = 0;
    virtual engine::Task<> DoShake(float force, float sustainTime) = 0;
    /// Back to the camera the moment calls for: the piece's during a turn, the free one otherwise.
    virtual void ReturnToAppropriateNormalCamera() = 0;
};

class IRollButton {
public:
    virtual ~IRollButton() = default;
    virtual engine::Ref<engine::Node> transform() const = 0;
    virtual void SetFtueHand(bool isActive) = 0;
};

class IBossAnimator {
public:
    virtual ~IBossAnimator() = default;
    virtual engine::Task<> OnBossTakenDamage() = 0;
    virtual engine::Task<> OnBossDeath() = 0;
};

class IGoBarView {
public:
    virtual ~IGoBarView() = default;
    virtual engine::Task<> GoBarParticleRoutine(bool isBig) = 0;
};

class IPrison {
public:
    virtual ~IPrison() = default;
    virtual engine::Task<> EnterPrisonRoutine() = 0;
    virtual engine::Task<> LeavePrisonByGemsReachingZeroRoutine() = 0;
    virtual engine::Task<> LeavePrisonByPayingGemsOrAd() = 0;
    virtual engine::Task<> LeavePrisonByRollRoutine(int diceValue) = 0;
};

class IGoodsCollector {
public:
    virtual ~IGoodsCollector() = default;
    virtual engine::Task<> CollectionRoutine() = 0;
};
class ITierCollector : public IGoodsCollector {};
class IPlanCollector : public IGoodsCollector {};

/// The go bar's chest.
class IGacha {
public:
    virtual ~IGacha() = default;
    virtual void Init(std::shared_ptr<IBaseFeature> baseFeature, std::vector<ChestGoods> legend,
                      std::function<void()> onClickEvent, std::function<void()> onEndEvent, bool isGoBarFull,
                      bool showFtue) = 0;
    virtual engine::Task<> OpenPrize(int chestRarity, GoodsListPtr goods) = 0;
    virtual void Close() = 0;
};

} // namespace zuviva
