/*
 * Holds the board game's model and answers the lounge's questions from it. Server replies enter
 * through the message handlers, which replace parts of the model, restart the countdowns and raise
 * events so that listeners read again. The getters go through the active plan and its progress at
 * every call, and give a neutral value such as 0, false or an empty string while either is absent.
 * The tile list is derived from the progress and is rebuilt with each progress reply that finds a
 * plan, so a tile's index is its place on the board.
 */
#include "features/tollmere/controllers/BaseTollmereController.h"

#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "comms/models/features/FeatureSkin.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/framework/views/FeatureWheel.h"
#include "features/tollmere/views/TollmereLoungeViews.h"

#include <algorithm>
#include <fmt/format.h>

namespace zuviva {
namespace {

// A weak pointer, so that the slot never keeps a controller alive. As a function-local static it
// is built at first use and does not depend on the order in which other statics are set up.
std::weak_ptr<BaseTollmereController>& InstanceSlot() {
    static std::weak_ptr<BaseTollmereController> instance;
    return instance;
}

} // namespace

BaseTollmereController::BaseTollmereController() {
    // The plan stops counting as active shortly before its countdown runs out: each second asks.
    _timer.onPlanTimerUpdate = [this](int seconds) {
        onPlanTimerUpdate.Raise(seconds);
        CheckPlanEnded();
    };
    // The end asks once more, in case the plan still counted as active at the last second's
    // update.
    _timer.onPlanTimerEnd = [this] {
        onPlanTimerEnd.Raise();
        CheckPlanEnded();
    };
    TrackTimer(_prisonTimer, onPrisonTimerUpdate, onPrisonTimerEnd);
    TrackTimer(_doublePrizeTimer, onDoublePrizeTimerUpdate, onDoublePrizeTimerEnd);
}

BaseTollmereController::~BaseTollmereController() = default;

void BaseTollmereController::OnCreated() {
    // This cannot move to the constructor, where no shared pointer owns the object yet. A later
    // controller overwrites the slot.
    InstanceSlot() = std::static_pointer_cast<BaseTollmereController>(SharedFromThis());
}

std::shared_ptr<BaseTollmereController> BaseTollmereController::Instance() {
    return InstanceSlot().lock();
}

void BaseTollmereController::TrackTimer(FeatureTimer& timer, engine::Event<int>& update, engine::Event<>& end) {
    // The callbacks keep references to the events, so the events passed in must live as long as
    // the timer can call back.
    timer.onPlanTimerUpdate = [&update](int seconds) { update.Raise(seconds); };
    timer.onPlanTimerEnd = [&end] { end.Raise(); };
}

// Builds an empty model on first use, so callers need no null check. The reference dies with
// ResetUserData, after which the next call starts a fresh model: do not keep it across calls that
// may reset.
TollmereModel& BaseTollmereController::tollmereModel() {
    if (!_tollmereModel)
        _tollmereModel = std::make_unique<TollmereModel>();
    return *_tollmereModel;
}

std::shared_ptr<TollmerePlanModel> BaseTollmereController::activePlan() {
    return tollmereModel().activePlan;
}

// Callers hold the returned pointer while they read, which keeps that progress alive even if a
// reply replaces it in the plan.
std::shared_ptr<TollmereProgressModel> BaseTollmereController::progress() {
    auto plan = activePlan();
    return plan ? plan->progress : nullptr;
}

void BaseTollmereController::SetInteractable(bool value) {
    // Listeners hear real changes only; setting the same value again is silent.
    if (_isInteractable == value)
        return;
    _isInteractable = value;
    onInteractableChange.Raise(value);
}

bool BaseTollmereController::hasNewPlanFtue() {
    return tollmereModel().ftue != nullptr;
}

int BaseTollmereController::ftueAwardedDice() {
    const auto& ftue = tollmereModel().ftue;
    return ftue ? ftue->dicesAwarded : 0;
}

// An end date below 1 means no sentence. The end itself is already free: with an end date of 1000,
// the timestamp 999 gives true and 1000 gives false.
bool BaseTollmereController::isInPrison() {
    auto current = progress();
    return current && current->prisonEndDate >= 1 && DateUtils::UnixTimestamp() < current->prisonEndDate;
}

bool BaseTollmereController::isDoublePrizeActive() {
    auto current = progress();
    return current && current->doublePrizeEndDate >= 1 && DateUtils::UnixTimestamp() < current->doublePrizeEndDate;
}

// Each use defines one getter that reads a field of the current progress. A result of 0 can
// therefore mean either a real zero or no progress at all.
#define ZUVIVA_PROGRESS_VALUE(name, member)                                                                            \
    int BaseTollmereController::name() {                                                                               \
        auto current = progress();                                                                                     \
        return current ? current->member : 0;                                                                          \
    }
ZUVIVA_PROGRESS_VALUE(prisonGemCost, outOfPrisonPrice)
ZUVIVA_PROGRESS_VALUE(outOfPrisonRequiredRoll, outOfPrisonRequiredRoll)
ZUVIVA_PROGRESS_VALUE(currentDicesAmount, diceAmount)
ZUVIVA_PROGRESS_VALUE(bossMaxHealth, bossMaxHealth)
ZUVIVA_PROGRESS_VALUE(goBarBalance, goBalance)
ZUVIVA_PROGRESS_VALUE(goBarThreshold, goThreshold)
ZUVIVA_PROGRESS_VALUE(gemBalance, gemBalance)
ZUVIVA_PROGRESS_VALUE(currentTier, currentTier)
ZUVIVA_PROGRESS_VALUE(tiersAmount, tiersAmount)
ZUVIVA_PROGRESS_VALUE(playerCurrentTile, playerCurrentTile)
#undef ZUVIVA_PROGRESS_VALUE

int BaseTollmereController::bossRemainingHealth() {
    auto current = progress();
    // Damage beyond the maximum reads as 0, not as a negative number: 100 health with 130 damage
    // gives 0.
    return current ? std::max(0, current->bossMaxHealth - current->bossAccumulatedDamage) : 0;
}

bool BaseTollmereController::bossIsDead() {
    auto current = progress();
    // Without this check a boss with no health data would count as dead, since 0 health equals 0
    // damage.
    if (!current || current->bossMaxHealth < 1)
        return false;
    return current->bossMaxHealth == current->bossAccumulatedDamage;
}

std::string BaseTollmereController::tierState() {
    auto current = progress();
    return current ? current->tierState : std::string();
}

std::string BaseTollmereController::planState() {
    auto current = progress();
    return current ? current->planState : std::string();
}

int BaseTollmereController::ingameItemCap() {
    const auto& award = tollmereModel().awardData;
    return award ? award->stageThreshold : 0;
}

int BaseTollmereController::ingameItemBalance() {
    const auto& award = tollmereModel().awardData;
    return award ? award->gameItemsBalance : 0;
}

bool BaseTollmereController::isGoBarFull() {
    auto current = progress();
    return current && current->goBalance >= current->goThreshold;
}

namespace {
int Remaining(const FeatureTimer& timer) {
    // A countdown that was never started, or has stopped, reads as 0.
    return timer.timer() && timer.timer()->isRunning() ? timer.timer()->remainingCount() : 0;
}
} // namespace

int BaseTollmereController::remainingSeconds() const {
    return Remaining(_timer);
}
int BaseTollmereController::prisonRemainingSeconds() const {
    return Remaining(_prisonTimer);
}
int BaseTollmereController::doublePrizeRemainingSeconds() const {
    return Remaining(_doublePrizeTimer);
}

// Gives an index into the tile list, which is also the tile id. The first match wins, and -1 means
// that the board has no such tile or no tiles have arrived yet.
int BaseTollmereController::FindFirstTileOfType(eTileType type) {
    const auto found = std::ranges::find_if(_tiles, [type](const auto& tile) { return tile.first == type; });
    return found == _tiles.end() ? -1 : static_cast<int>(found - _tiles.begin());
}

int BaseTollmereController::GetPrisonTileId() {
    return FindFirstTileOfType(eTileType::prison);
}

int BaseTollmereController::GetGoTileId() {
    return FindFirstTileOfType(eTileType::go);
}

GoodsListPtr BaseTollmereController::GetTierGoods() {
    auto current = progress();
    return current ? current->tierPrizes : nullptr;
}

GoodsListPtr BaseTollmereController::GetPlanGoods() {
    auto current = progress();
    return current ? current->planPrizes : nullptr;
}

GoodsListPtr BaseTollmereController::GetTileGoods() {
    auto current = progress();
    return current ? current->tilePrize : nullptr;
}

std::pair<eTileType, GoodsListPtr> BaseTollmereController::GetTileType(int tileId) {
    // With 28 tiles, -3 becomes 0 and 40 becomes 27. Clamping comes before the cast, because a
    // negative id would turn into a huge unsigned index.
    const auto index = static_cast<std::size_t>(std::clamp(tileId, 0, BOARD_TILES - 1));
    if (index >= _tiles.size())
        return {eTileType::empty, nullptr};
    return _tiles[index];
}

std::pair<eTileType, GoodsListPtr> BaseTollmereController::GetCurrentTileType() {
    return GetTileType(playerCurrentTile());
}

// A null model leaves the stored plan in place, so a reply without a plan does not erase the
// running one.
void BaseTollmereController::UpdatePlan(std::shared_ptr<TollmerePlanModel> model) {
    if (model)
        tollmereModel().activePlan = std::move(model);
}

void BaseTollmereController::CheckPlanEnded() {
    auto plan = activePlan();
    // An expired weak pointer locks to null, which never equals a live plan, so a new plan is not
    // mistaken for an old one whose end was told.
    if (!plan || plan->isActive() || _endedPlan.lock() == plan)
        return;
    // Marked before the event goes out, so that a listener that leads back here does not raise it
    // twice.
    _endedPlan = plan;
    onPlanEnded.Raise();
}

void BaseTollmereController::StartPlanTimer(std::int64_t endDate) {
    _timer.StartTimer(endDate);
}

void BaseTollmereController::StartPrisonTimer(std::int64_t endDate) {
    _prisonTimer.StartTimer(endDate);
}

void BaseTollmereController::StartDoublePrizeTimer(std::int64_t endDate) {
    _doublePrizeTimer.StartTimer(endDate);
}

void BaseTollmereController::OnPlanMessageReceived(std::shared_ptr<TollmerePlanModel> model) {
    UpdatePlan(std::move(model));
    // Read back from the model, since the argument was moved and a null one keeps the earlier
    // plan. In that case the earlier plan's countdown is started again.
    auto plan = activePlan();
    if (plan)
        StartPlanTimer(plan->dates.endDate);
    else
        _timer.RemoveTimer();
    onPlanChanged.Raise();
    if (!comms())
        return;
    // Asked for with each plan message until the configs arrive. Progress is requested only when
    // the plan came without its own.
    if (!tollmereModel().tableConfigs)
        comms()->SendGetTableConfigCommand();
    if (plan && !plan->progress)
        comms()->SendGetPlanProgressCommand();
}

void BaseTollmereController::UpdateProgress(std::shared_ptr<TollmereProgressModel> model) {
    if (!model)
        return;
    if (auto plan = activePlan()) {
        // The progress must be stored first: the prison check below reads it through the plan, and
        // listeners of the change event read both it and the tiles.
        plan->progress = model;
        UpdateTilesEnum(*model);
        if (isInPrison())
            CheckImsTollmereGems();
        onPlanChanged.Raise();
    }
    StartPrisonTimer(model->prisonEndDate);
    StartDoublePrizeTimer(model->doublePrizeEndDate);
}

void BaseTollmereController::UpdateTilesEnum(const TollmereProgressModel& model) {
    _tiles.clear();
    for (std::size_t index = 0; index < model.tiles.size(); ++index) {
        const auto& goods = model.tiles[index];
        // Null goods and an empty goods list are treated alike.
        if (!goods || goods.get()->Goods.empty()) {
            engine::LogError("null goods at index {0}", index);
            // The tile keeps its place, so that the tiles after it keep their own types.
            _tiles.emplace_back(eTileType::empty, goods);
            continue;
        }
        _tiles.emplace_back(TollmereGoodsExtension::TileTypeOf(*goods), goods);
    }
}

void BaseTollmereController::ResetUserData() {
    _tollmereModel.reset();
    _tiles.clear();
    // Raised after the clearing, so that listeners read an empty model.
    onPlanChanged.Raise();
}

void BaseTollmereController::OnConfigDataReceived(std::shared_ptr<TablePlanConfigModel> model) {
    UpdateTableConfigs(std::move(model));
}

void BaseTollmereController::UpdateTableConfigs(std::shared_ptr<TablePlanConfigModel> configs) {
    // A null reply keeps the configs as they were and raises nothing.
    if (!configs)
        return;
    tollmereModel().tableConfigs = std::move(configs);
    onTableConfigsChanged.Raise();
}

void BaseTollmereController::OnErrorReceived(const std::string& code, const std::string& error) {
    // Controls locked for a reply would otherwise stay locked after an error. They are back before
    // the message is shown.
    SetInteractable(true);
    onErrorMessage.Raise(code, error);
}

void BaseTollmereController::OnFtueMessageReceived(std::shared_ptr<TollmereFtueModel> model) {
    UpdateFtueData(std::move(model));
}

void BaseTollmereController::UpdateFtueData(std::shared_ptr<TollmereFtueModel> model) {
    // Unlike the plan and the configs, null is stored here too, and hasNewPlanFtue then turns
    // false.
    tollmereModel().ftue = std::move(model);
}

void BaseTollmereController::EndFtue() {
    // Raised before the data goes, so that listeners can still read the awarded dice.
    onMainFtueClose.Raise();
    tollmereModel().ftue.reset();
    if (comms())
        comms()->SendFtueEndCommand();
}

void BaseTollmereController::ExitFeature() {
    SetInteractable(true);
    onClosePrompt.Raise();
}

void BaseTollmereController::ReportEvent(const tollmere::QuorvaleEvent& event) {
    if (auto host = baseFeature())
        host->ReportEvent(event.Name, BuildEventData(event), event.Id);
}

EventParameters BaseTollmereController::BuildEventData(const tollmere::QuorvaleEvent&) {
    const int maxHealth = bossMaxHealth();
    // A whole percentage, rounded down: 45 of 200 left gives 4500 / 200 = 22. The zero check keeps
    // the division valid when there is no progress.
    const int monsterHp = maxHealth == 0 ? 0 : bossRemainingHealth() * 100 / maxHealth;
    return {{"diceAmount", std::to_string(currentDicesAmount())},
            {"tier", std::to_string(currentTier())},
            {"monsterHP", std::to_string(monsterHp)}};
}

engine::Ref<engine::Node> BaseTollmereController::GetExternalView() {
    auto root = GetTollmereView().Lock();
    if (!root)
        return {};
    auto views = root->GetComponentInChildren<TollmereExternalViews>(true);
    return views ? views->GetExternalView() : engine::Ref<engine::Node>();
}

RoutineHandle BaseTollmereController::StartRoutine(std::function<engine::Task<>(engine::CancellationToken)> body) {
    auto host = baseFeature();
    // Without a host the body never runs and the handle is empty, so callers must not count on the
    // routine's effects.
    if (!host)
        return {};
    return host->StartCoroutine(Routine(std::move(body)));
}

} // namespace zuviva
