/*
 * Runs the hourly bonus from tap to next countdown and shows bonuses that arrive by other routes.
 * A tap locks the lobby, plays an animation, then sends a claim or, at the final stage, opens the
 * mega popup. The lock lasts until an hourly award, a refusal, a missing login, a lost connection
 * or the popup's closing lifts it. Awards and refusals of that claim end in UpdateHourlyBonus,
 * which sets the ready date and replaces the running countdown.
 */
#include "economy/bonus/BonusController.h"

#include "comms/codec/MessageWriteExtension.h"
#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <cmath>

namespace zuviva {
namespace {

constexpr int ClaimCommandTypeHourly = 2;
constexpr int ClaimCommandTypeCode = 4;

} // namespace

BonusController::BonusController(Setup setup) : _setup(std::move(setup)) {
    // Screens() dereferences this pointer unchecked, so a setup without screens gets the base
    // class, whose calls do nothing.
    if (!_setup.screens)
        _setup.screens = engine::Object::Create<BonusScreens>();
}

bool BonusController::IsBonusReady() const {
    // Before the server's first bonus data there is nothing to claim.
    return _claimReadyDate != decltype(_claimReadyDate){} && engine::Time::Utc() >= _claimReadyDate;
}

// Stages count from 1, so with 5 rows stage 5 is the final one. Without the empty check, 0 rows
// and the initial stage 0 would match.
bool BonusController::IsAtFinalHourlyBonusStage() const {
    const auto& stages = _setup.model->hourlyBonusMatrix();
    return !stages.empty() && static_cast<int>(stages.size()) == _setup.model->hourlyBonusStage;
}

void BonusController::UpdateBalance(std::int64_t balance) {
    if (_setup.profile)
        _setup.profile->UpdateBalance(balance);
}

// Cancels the old countdown before starting a new one, so that a superseded wait cannot announce
// the award.
void BonusController::UpdateHourlyBonus(float secondsRemainingToClaim) {
    _timerCancelToken.Cancel();
    _timerCancelToken = engine::CancellationSource();
    // Rounds up to a whole millisecond, so that the bonus is not ready early: 1.2345 s becomes
    // 1235 ms.
    const auto wait = std::chrono::milliseconds{static_cast<std::int64_t>(std::ceil(secondsRemainingToClaim * 1000))};
    _claimReadyDate = engine::Time::Utc() + wait;
    if (Screens().IsLobbyDisplayed())
        Screens().UpdateHourlyWidget();
    (void)Countdown(secondsRemainingToClaim,
                    engine::CancellationToken::Linked({_timerCancelToken.Token(), DestroyToken()}));
}

engine::Task<> BonusController::Countdown(float seconds, engine::CancellationToken token) {
    try {
        // The linked token ends this wait when a newer countdown starts or the controller is
        // destroyed; nothing is shown then.
        co_await engine::Delay(engine::Seconds{seconds}, token);
    } catch (const engine::TaskCanceled&) {
        co_return;
    }
    Screens().ShowAwardReady();
    Screens().SendLocalNotification(HOURLY_BONUS_READY_NOTIFICATION_ID, "It’s BONUS :moneybag: collecting time!",
                                    "TICK-TOCK :alarm_clock: ");
}

void BonusController::OnBonusClaim() {
    (void)Claim();
}

engine::Task<> BonusController::Claim() {
    Screens().SetLobbyInputLock(true);
    Screens().ReportEvent("Collect Hourly Bonus", {{"IsMega", "No"}});
    Screens().PlayHeavyHaptic();
    co_await Screens().PlayClaimAnimation();
    if (!IsAtFinalHourlyBonusStage())
        Screens().PlayWaitingForAwardLoop();
    co_await TryToClaim();
}

engine::Task<> BonusController::TryToClaim() {
    if (!_setup.player || !_setup.player->CheckUserIsLoggedIn("TryToClaim")) {
        // Nothing is sent, so no award will unlock the lobby.
        Screens().SetLobbyInputLock(false);
        Screens().UpdateHourlyWidget();
        co_return;
    }
    if (IsAtFinalHourlyBonusStage()) {
        // A weak pointer, so that the popup's stored callback does not keep the controller alive.
        std::weak_ptr<BonusController> weak = std::static_pointer_cast<BonusController>(SharedFromThis());
        Screens().ShowMegaBonusPopup([weak] {
            if (auto self = weak.lock(); self && self->IsPresent())
                self->OnMegaBonusPopupClosed();
        });
        co_return;
    }
    SendHourlyBonusClaimCommand();
}

void BonusController::SendHourlyBonusClaimCommand() {
    MMessage message("B3");
    MessageWriteExtension::Add(message, ClaimCommandTypeHourly);
    if (_setup.send)
        _setup.send(std::move(message));
}

void BonusController::AwardHourlyBonusAndTriggerIMS(std::int64_t newTotalBalance, std::int64_t deltaBalance) {
    (void)AwardHourly(newTotalBalance, deltaBalance);
}

// Unlocks the lobby only after the animation and the restarted countdown, so by the next tap the
// ready date has moved on.
engine::Task<> BonusController::AwardHourly(std::int64_t newTotalBalance, std::int64_t deltaBalance) {
    UpdateBalance(newTotalBalance);
    co_await PlayAwardAnimationAndUpdateTime(deltaBalance, true);
    Screens().SetLobbyInputLock(false);
    Screens().TriggerImsEvent("24");
}

engine::Task<> BonusController::PlayAwardAnimationAndUpdateTime(std::int64_t deltaBalance,
                                                                bool shouldPlayCoinsAnimation) {
    if (Screens().IsLobbyDisplayed())
        co_await Screens().PlayAwardAnimation(deltaBalance, shouldPlayCoinsAnimation);
    // Runs even when the lobby is hidden and the animation skipped; otherwise the old ready date
    // would stay and the bonus still look claimable. The default interval of 14400 s is 4 hours.
    UpdateHourlyBonus(static_cast<float>(_setup.model->hourlyBonusInterval));
}

// Does not wait for the lobby animation before spinning the wheel. The lobby stays locked here;
// OnMegaBonusPopupClosed lifts the lock.
void BonusController::AwardMegaBonus(std::int64_t newTotalBalance, std::int64_t deltaBalance) {
    UpdateBalance(newTotalBalance);
    (void)PlayAwardAnimationAndUpdateTime(deltaBalance, false);
    if (Screens().IsMegaBonusPopupActive())
        Screens().SpinMegaBonus(deltaBalance);
}

void BonusController::OnMegaBonusPopupClosed() {
    Screens().UpdateHourlyWidget();
    Screens().SetLobbyInputLock(false);
    Screens().TriggerImsEvent("23");
}

// Counts down the given remaining time in place of the full interval.
void BonusController::OnHourlyClaimRefused(float secondsRemainingToClaim) {
    UpdateHourlyBonus(secondsRemainingToClaim);
    Screens().FreeMegaBonusPopup();
    Screens().SetLobbyInputLock(false);
}

// Leaves the ready date alone, so a bonus that was ready can still be claimed.
void BonusController::OnConnectionLost() {
    Screens().FreeMegaBonusPopup();
    Screens().SetLobbyInputLock(false);
}

void BonusController::ShowBonusPopup(std::shared_ptr<BonusCodeModel> model, std::int64_t balanceBeforeUpdate) {
    if (!model)
        return;
    // Statuses other than "0" and "-1" are errors: "3" gets the error popup and not the reward.
    if (model->isErrorState()) {
        Screens().ShowBonusErrorPopup(BONUS_ERROR_POPUP_TITLE, BONUS_ERROR_POPUP_DESCRIPTION);
        return;
    }
    Screens().ShowClaimRewardPopup(std::move(model), balanceBeforeUpdate);
}

// An open reward popup makes the reply the answer to its claim; with none open, the reply is a new
// grant that opens one.
void BonusController::OnBonusReceivedFromServer(AwardBonusCommand::Reply reply) {
    const std::int64_t current = _setup.player ? _setup.player->balance() : 0;
    if (Screens().IsClaimRewardPopupActive() && reply.balance >= 1) {
        // With 1000 coins held, a reply of 1500 plays the animation, while 1000 leaves a
        // difference of 0 and is reported.
        if (reply.balance - current < 1) {
            AppLog::ReportError("AwardBonusCommand: BonusType.CODE_BONUS: delta balance <= 0");
            // Its only button is off while it waits, so it must not stay.
            Screens().CloseClaimRewardPopup();
            return;
        }
        (void)AnimateCodeBonus(reply.balance);
        return;
    }
    if (!Screens().IsClaimRewardPopupActive() && reply.balance > 0) {
        // The server has granted it: the balance holds it now, and the popup keeps its coins off the counters
        // until they fly.
        UpdateBalance(reply.balance);
        ShowBonusPopup(BonusCodeModel::Awarded(reply.deltaBalance, reply.balance), current);
    }
}

engine::Task<> BonusController::AnimateCodeBonus(std::int64_t balance) {
    UpdateBalance(balance);
    co_await Screens().PlayClaimRewardAnimation();
    Screens().CloseClaimRewardPopup();
}

// A code stored on the player wins over the one in the model; the message carries type 4, an empty
// comp and that code.
void BonusController::CheckIfUserIsLoggedInAndSendClaimCommand() {
    if (!_setup.player || !_setup.player->CheckUserIsLoggedIn("BonusController"))
        return;
    MMessage message("B3");
    MessageWriteExtension::Add(message, ClaimCommandTypeCode);
    MessageWriteExtension::AddEmptyComp(message);
    // After a restart only the server remembers the code that it offers at login, so the offer names it.
    std::string code = _setup.player->bonusCode;
    if (code.empty() && _setup.model && _setup.model->bonusCodeData)
        code = _setup.model->bonusCodeData->code;
    MessageWriteExtension::Add(message, std::string_view(code));
    if (_setup.send)
        _setup.send(std::move(message));
    // Cleared after the claim is built, so the next one does not repeat this code.
    _setup.player->bonusCode.clear();
}

engine::Task<std::shared_ptr<BonusCodeModel>> BonusController::SendCollectBonusMessage(int commandType) {
    // A fresh source for each claim, made before the send so that an answer arriving at once finds
    // it.
    _rateUsBonusDataTask.emplace();
    auto task = _rateUsBonusDataTask->GetTask();
    if (_setup.player && _setup.player->CheckUserIsLoggedIn("ClaimBonusCommand")) {
        MMessage message("B3");
        MessageWriteExtension::Add(message, commandType);
        MessageWriteExtension::AddEmptyComp(message);
        MessageWriteExtension::AddEmpty(message);
        for (int zero = 0; zero < 3; ++zero)
            MessageWriteExtension::Add(message, 0);
        if (_setup.send)
            _setup.send(std::move(message));
    }
    co_return co_await std::move(task);
}

// Completes the task that SendCollectBonusMessage waits on; an answer with no claim begun is
// dropped.
void BonusController::OnClaimBonusMessageReceived(std::shared_ptr<BonusCodeModel> bonusCodeModel) {
    if (_rateUsBonusDataTask)
        _rateUsBonusDataTask->SetResult(std::move(bonusCodeModel));
}

void BonusController::OnBonusReceivedFromIMS(std::shared_ptr<BonusCodeModel> bonusModel) {
    if (!bonusModel)
        return;
    // Goods a feature keeps, such as a rewarded video's: the video's own bonus is approved and no bonus popup shows.
    if (bonusModel->goods && _setup.keepGoods && _setup.keepGoods(*bonusModel->goods)) {
        if (Screens().IsRewardedVideoFlowActive())
            Screens().ApproveRewardedVideoBonus(bonusModel->goods);
        return;
    }
    // This bonus carries an amount and not a new total: 1000 held and 250 coins make 1250, while
    // the popup still gets 1000 as the balance before.
    const std::int64_t before = _setup.player ? _setup.player->balance() : 0;
    UpdateBalance(before + static_cast<std::int64_t>(bonusModel->coins));
    if (bonusModel->gems > 0)
        if (_setup.addGems)
            _setup.addGems(bonusModel->gems);
    if (Screens().IsRewardedVideoFlowActive()) {
        Screens().ApproveRewardedVideoBonus(bonusModel->goods);
        return;
    }
    ShowBonusPopup(std::move(bonusModel), before);
}

} // namespace zuviva
