#pragma once

#include "comms/codec/MMessage.h"
#include "economy/bonus/BonusCommands.h"
#include "economy/bonus/BonusModel.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zuviva {

class PlayerModel;
class ZuvivaPlayerProfileController;

/// What the bonus flows show and whom they tell; the lobby and the popups put the real ones in. Each does nothing by
/// default, and each animation ends at once.
class BonusScreens : public engine::Object {
public:
    virtual bool IsLobbyDisplayed() const { return false; }
    virtual void SetLobbyInputLock(bool) {}
    /// The hourly widget: its texts and its ready state or countdown.
    virtual void UpdateHourlyWidget() {}
    virtual void ShowAwardReady() {}
    virtual engine::Task<> PlayClaimAnimation() { co_return; }
    virtual void PlayWaitingForAwardLoop() {}
    virtual engine::Task<> PlayAwardAnimation(std::int64_t /*balanceAdded*/, bool /*playCoinsEffect*/) { co_return; }
    /// The mega bonus popup; `closed` runs when it is removed.
    virtual void ShowMegaBonusPopup(std::function<void()> /*closed*/) {}
    virtual bool IsMegaBonusPopupActive() const { return false; }
    /// Names the award to the wheel, spins it and shows the collect panel.
    virtual void SpinMegaBonus(std::int64_t /*awardedCoins*/) {}
    /// A claim that will not be awarded: the wheel's close button works again.
    virtual void FreeMegaBonusPopup() {}
    virtual void ShowBonusErrorPopup(const std::string& /*title*/, const std::string& /*description*/) {}
    virtual void ShowClaimRewardPopup(std::shared_ptr<BonusCodeModel>, std::int64_t /*balanceBefore*/) {}
    virtual bool IsClaimRewardPopupActive() const { return false; }
    virtual engine::Task<> PlayClaimRewardAnimation() { co_return; }
    virtual void CloseClaimRewardPopup() {}
    virtual void CloseActivePopup() {}
    virtual void SendLocalNotification(int /*id*/, const std::string& /*body*/, const std::string& /*action*/) {}
    virtual void TriggerImsEvent(const std::string& /*eventId*/) {}
    virtual void ReportEvent(const std::string& /*name*/, const std::map<std::string, std::string>& /*properties*/) {}
    virtual void PlayHeavyHaptic() {}
    /// A rewarded video that waits for the bonus it earned.
    virtual bool IsRewardedVideoFlowActive() const { return false; }
    virtual void ApproveRewardedVideoBonus(std::shared_ptr<IMSGoodsList>) {}
};

/// Runs the time-gated hourly bonus and the mega bonus that closes its cycle, and shows every other granted bonus:
/// bonus codes, bonuses of the in-app messages and the rate-us reward.
class BonusController final : public engine::Object {
public:
    static constexpr int HOURLY_BONUS_READY_NOTIFICATION_ID = 56;
    static constexpr const char* BONUS_ERROR_POPUP_TITLE = "Sorry,";
    static constexpr const char* BONUS_ERROR_POPUP_DESCRIPTION = "This gift can no longer be collected";

    struct Setup {
        std::shared_ptr<BonusModel> model;
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<ZuvivaPlayerProfileController> profile;
        std::shared_ptr<BonusScreens> screens;
        std::function<void(MMessage)> send;
        /// Gems of a bonus join the mini-game's balance.
        std::function<void(int gems)> addGems;
        /// Offers a bonus's goods to the keepers of their kinds first; true when one took them, and the bonus then
        /// shows nothing.
        std::function<bool(const IMSGoodsList&)> keepGoods;
    };

    explicit BonusController(Setup setup);

    std::chrono::sys_time<std::chrono::milliseconds> ClaimReadyDate() const { return _claimReadyDate; }
    bool IsBonusReady() const;
    bool IsAtFinalHourlyBonusStage() const;

    void UpdateHourlyBonus(float secondsRemainingToClaim);
    void OnBonusClaim();
    void SendHourlyBonusClaimCommand();
    void AwardHourlyBonusAndTriggerIMS(std::int64_t newTotalBalance, std::int64_t deltaBalance);
    void AwardMegaBonus(std::int64_t newTotalBalance, std::int64_t deltaBalance);
    /// The server refused the hourly claim: the countdown restarts and the lobby takes taps again.
    void OnHourlyClaimRefused(float secondsRemainingToClaim);
    /// A claim cut off by a lost connection gets no award: the lobby takes taps again.
    void OnConnectionLost();
    void OnBonusReceivedFromServer(AwardBonusCommand::Reply reply);
    engine::Task<std::shared_ptr<BonusCodeModel>> SendCollectBonusMessage(int commandType);
    void OnClaimBonusMessageReceived(std::shared_ptr<BonusCodeModel> bonusCodeModel);
    void CheckIfUserIsLoggedInAndSendClaimCommand();
    void ShowBonusPopup(std::shared_ptr<BonusCodeModel> model, std::int64_t balanceBeforeUpdate);
    void OnBonusReceivedFromIMS(std::shared_ptr<BonusCodeModel> bonusModel);

private:
    engine::Task<> Countdown(float seconds, engine::CancellationToken token);
    engine::Task<> Claim();
    engine::Task<> TryToClaim();
    engine::Task<> AwardHourly(std::int64_t newTotalBalance, std::int64_t deltaBalance);
    engine::Task<> PlayAwardAnimationAndUpdateTime(std::int64_t deltaBalance, bool shouldPlayCoinsAnimation);
    engine::Task<> AnimateCodeBonus(std::int64_t balance);
    void OnMegaBonusPopupClosed();
    void UpdateBalance(std::int64_t balance);
    BonusScreens& Screens() { return *_setup.screens; }

    Setup _setup;
    std::chrono::sys_time<std::chrono::milliseconds> _claimReadyDate{};
    engine::CancellationSource _timerCancelToken;
    std::optional<engine::TaskCompletionSource<std::shared_ptr<BonusCodeModel>>> _rateUsBonusDataTask;
};

} // namespace zuviva
