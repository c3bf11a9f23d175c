/*
 * Plays one dice turn from the click until the controls are handed back. A click sends the roll
 * and locks the controls; the reply is written into the shared progress at once, and a coroutine
 * then stages dice, prison exit, movement and landing from that same reply. Views are looked up
 * when their stage is reached, and a stage without its view is passed over. The new prison and
 * double-prize dates are held back until a landing or OnTurnEnd stores them, so the earlier stages
 * can still compare old state with new.
 */
#include "features/tollmere/controllers/BaseTollmereController.h"

#include "common/time/DateUtils.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/framework/views/FeatureWheel.h"
#include "zuviva/match/controller/Bound.h"

#include <algorithm>

namespace zuviva {

// With no rolls left nothing is sent and the controls stay as they are; listeners of
// onInsufficientDice learn whether an automatic roll ran dry.
void BaseTollmereController::OnRollDiceClick(bool isAutoRoll) {
    onRollClick.Raise();
    if (currentDicesAmount() > 0) {
        if (comms())
            comms()->SendRollDiceCommand();
        SetInteractable(false);
    } else {
        onInsufficientDice.Raise(isAutoRoll);
    }
}

void BaseTollmereController::OnRollDiceMessageReceived(std::shared_ptr<TollmereRollDiceModel> model) {
    UpdateRollData(std::move(model));
}

void BaseTollmereController::UpdateRollData(std::shared_ptr<TollmereRollDiceModel> model) {
    auto current = progress();
    if (!model || !current) {
        // A roll that cannot be played must not leave the controls dead.
        OnErrorReceived("Q5", "the roll arrived without a plan or progress");
        return;
    }
    // Listeners first see the one spent roll go: from 5 they read 4 here. The balance from the
    // reply is stored next without an event, and OnTurnEnd announces it.
    --current->diceAmount;
    onDicesAmountChanged.Raise();
    current->goBalance = model->goBalance;
    current->diceAmount = model->diceBalance;
    current->tilePrize = model->goods;
    current->bossAccumulatedDamage = model->bossAccumulatedDamage;
    current->playerCurrentTile = model->nextNewPlayerTile;
    current->outOfPrisonPrice = model->outOfPrisonPrice;
    if (_diceRollRoutine)
        if (auto host = baseFeature())
            host->StopCoroutine(_diceRollRoutine);
    _diceRollRoutine = {};
    const auto number = ++_turnNumber;
    auto self = std::static_pointer_cast<BaseTollmereController>(SharedFromThis());
    auto handle = StartRoutine([self, model](engine::CancellationToken token) -> engine::Task<> {
        return self->OnDiceRollRoutine(model, std::move(token));
    });
    // The routine can end before StartRoutine returns. If turn 7 did, _endedTurnNumber is already
    // 7 and storing the handle would keep a finished routine; a newer turn's handle must not be
    // overwritten either.
    if (_endedTurnNumber != number && _turnNumber == number)
        _diceRollRoutine = handle;
}

engine::Task<> BaseTollmereController::OnDiceRollRoutine(std::shared_ptr<TollmereRollDiceModel> model,
                                                         engine::CancellationToken token) {
    const auto number = _turnNumber;
    // Runs on every way out, cancellation included. A stopped turn 4 that unwinds after turn 5
    // began leaves turn 5's handle alone, and the maximum keeps _endedTurnNumber from falling
    // back.
    auto forget = engine::Defer([this, number] {
        _endedTurnNumber = std::max(_endedTurnNumber, number);
        if (_turnNumber == number)
            _diceRollRoutine = {};
    });
    onTurnStart.Raise();
    // The progress that the roll decided; a progress reply meanwhile replaces it, and the turn plays on the new one.
    const bool wasInPrison = isInPrison();
    // An end date that the roll left as it was still doubles only while it lies ahead: one that has passed paid
    // single, and the wheel shows what was paid.
    const bool doubled =
        isDoublePrizeActive() || (model->doublePrizeEndDate > DateUtils::UnixTimestamp() && progress() &&
                                  model->doublePrizeEndDate == progress()->doublePrizeEndDate);
    // Comes before the first wait, so the goods reach the host even if the turn is stopped during
    // its animations.
    TryUpdateGoods();
    // UpdateRollData leaves prisonEndDate in the progress untouched, so wasInPrison is the state
    // before the roll. A positive date in the reply means the stay goes on, 0 means release; a
    // player who was free gets neither flag.
    const bool stillInPrison = wasInPrison && model->prisonEndDate > 0;
    const bool gotOutOfPrison = wasInPrison && model->prisonEndDate < 1;

    if (auto roller = GetSubView<ITollmereDiceRoller>(false, true))
        co_await Bound(roller->RollDiceRoutine(model->dice1, wasInPrison), token);
    if (stillInPrison) {
        OnTurnEnd(*model);
        co_return;
    }
    if (gotOutOfPrison) {
        if (auto prison = GetSubView<IPrison>(false, true)) {
            onLeavingPrison.Raise();
            // The required roll frees the player and the turn goes on to the move. Any other
            // release ends the turn on the prison tile, without movement or landing.
            if (model->dice1 == outOfPrisonRequiredRoll()) {
                co_await Bound(prison->LeavePrisonByRollRoutine(model->dice1), token);
                StartPrisonTimer(model->prisonEndDate);
            } else {
                co_await Bound(prison->LeavePrisonByGemsReachingZeroRoutine(), token);
                OnTurnEnd(*model);
                co_return;
            }
        }
    }
    co_await MoveCharacterRoutine(model->newPlayerTile, model->nextNewPlayerTile, token);
    co_await HandleTileLanding(model, doubled, token);
    OnTurnEnd(*model);
}

void BaseTollmereController::TryUpdateGoods() {
    const auto type = GetCurrentTileType().first;
    if (type != eTileType::realGood && type != eTileType::randomPack && type != eTileType::wheel)
        return;
    auto goods = GetTileGoods();
    auto host = baseFeature();
    if (!goods || !host)
        return;
    // While this is set, TryUpdateDicesAmountFromGoods adds nothing. UpdateRollData has already
    // stored the balance from the reply, and rolls among the goods would be added on top of it.
    _dontUpdateRolls = true;
    auto restore = engine::Defer([this] { _dontUpdateRolls = false; });
    try {
        host->UpdateGoods(*goods);
    } catch (const std::exception& error) {
        engine::LogError("{0} failed updating goods with exception {1}", ClassName(), error.what());
    }
}

engine::Task<> BaseTollmereController::MoveCharacterRoutine(int newTile, int nextTile,
                                                            engine::CancellationToken token) {
    auto character = GetSubView<ICharacter>(false, true);
    if (!character)
        co_return;
    co_await Bound(character->MoveCharacter(newTile, eMoveType::regular), token);
    // Tiles 12 and 12 make one move; 12 and 4 make a second one, whose kind depends on the tile
    // first reached.
    if (nextTile == newTile)
        co_return;
    const bool banana = GetTileType(newTile).first == eTileType::banana;
    co_await Bound(character->MoveCharacter(nextTile, banana ? eMoveType::banana : eMoveType::teleport), token);
}

engine::Task<> BaseTollmereController::HandleTileLanding(std::shared_ptr<TollmereRollDiceModel> model, bool isDoubled,
                                                         engine::CancellationToken token) {
    const auto type = GetCurrentTileType().first;
    if (auto board = GetSubView<IBoardView>(false, true))
        co_await Bound(board->OnTileLand(playerCurrentTile(), type), token);
    switch (type) {
    case eTileType::realGood:
    case eTileType::randomPack:
        // Not awaited, so the end of the turn does not wait for this reaction.
        if (auto character = GetSubView<ICharacter>(false, true))
            std::ignore = character->OnTileGoodsReceived();
        break;
    case eTileType::attackBoss:
        co_await Bound(OnLandedOnAttackBossTile(model), token);
        break;
    case eTileType::doublePrize:
        // The question is answered before the call stores the new end date, so it tells whether a
        // double prize was already running.
        OnLandedOnDoubleTile(*model, isDoublePrizeActive());
        break;
    case eTileType::prison:
        co_await Bound(OnLandedOnPrisonTile(model), token);
        break;
    case eTileType::wheel:
        co_await Bound(OnLandedOnWheelTile(model, isDoubled), token);
        break;
    default:
        break;
    }
}

engine::Task<> BaseTollmereController::OnLandedOnAttackBossTile(std::shared_ptr<TollmereRollDiceModel> model) {
    // Damage equal to the full health counts as death: of 1000, 999 leaves the boss alive and 1000
    // does not.
    const bool alive = model->bossAccumulatedDamage < bossMaxHealth();
    // A lounge without a boss still counts the damage; it only misses the animation.
    if (auto boss = GetSubView<IBossAnimator>(false, true))
        co_await (alive ? boss->OnBossTakenDamage() : boss->OnBossDeath());
    onBossHealthChanged.Raise(alive);
}

void BaseTollmereController::OnLandedOnDoubleTile(const TollmereRollDiceModel& model, bool doubleWasActiveAlready) {
    if (auto current = progress())
        current->doublePrizeEndDate = model.doublePrizeEndDate;
    StartDoublePrizeTimer(model.doublePrizeEndDate);
    if (!doubleWasActiveAlready)
        onDoublePrizeStart.Raise();
    ReportEvent(QuorvaleTollmereEvents::TollmereDoubleTile_2x);
}

engine::Task<> BaseTollmereController::OnLandedOnPrisonTile(std::shared_ptr<TollmereRollDiceModel> model) {
    if (auto current = progress())
        current->prisonEndDate = model->prisonEndDate;
    // Asked after the new date is stored. If the player is not held, no offer, timer, animation or
    // event follows.
    if (!isInPrison())
        co_return;
    CheckImsTollmereGems();
    StartPrisonTimer(model->prisonEndDate);
    if (auto prison = GetSubView<IPrison>(false, true))
        co_await prison->EnterPrisonRoutine();
    ReportEvent(QuorvaleTollmereEvents::TollmereEnterPrison);
}

engine::Task<> BaseTollmereController::OnLandedOnWheelTile(std::shared_ptr<TollmereRollDiceModel> model,
                                                           bool isDoubled) {
    auto wheel = GetSubView<IFeatureWheel>(false, true);
    auto current = progress();
    if (!wheel || !current)
        co_return;
    std::vector<QuorvaleGoodsList> slices;
    // A missing slice becomes an empty list instead of being left out, since dropping it would
    // shift the later slices away from spinIndex.
    for (const auto& slice : current->spinGoods)
        slices.push_back(slice ? *slice : QuorvaleGoodsList(GoodsGeneration::Current));
    const auto won = model->goods ? *model->goods : QuorvaleGoodsList(GoodsGeneration::Current);
    co_await wheel->InitWithSpinStart(baseFeature(), isDoubled, std::move(slices), model->spinIndex, won);
}

void BaseTollmereController::OnTurnEnd(const TollmereRollDiceModel& model) {
    auto current = progress();
    if (current)
        current->prisonEndDate = model.prisonEndDate;
    StartPrisonTimer(model.prisonEndDate);
    // Compared before the new date is stored below. After a double tile both dates are already
    // equal, and the timer started there is not started again.
    if (current && model.doublePrizeEndDate != current->doublePrizeEndDate)
        StartDoublePrizeTimer(model.doublePrizeEndDate);
    if (current)
        current->doublePrizeEndDate = model.doublePrizeEndDate;
    onDicesAmountChanged.Raise();
    // Unlocked before onTurnEnd is raised: a listener that rolls again locks the controls, and
    // unlocking after it would undo that.
    SetInteractable(true);
    onTurnEnd.Raise();
}

} // namespace zuviva
