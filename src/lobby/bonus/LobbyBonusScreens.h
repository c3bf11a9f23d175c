#pragma once

#include "economy/bonus/BonusController.h"

namespace zuviva {

class ClaimVideoRewardPopup;
class HourlyBonusView;
class MegaBonusPopup;

/// The bonus flows on the lobby: the hourly widget, the mega wheel and the reward popups, shown through the popup
/// queue, with the lobby's input lock, haptics and analytics.
class LobbyBonusScreens final : public BonusScreens {
public:
    bool IsLobbyDisplayed() const override;
    bool IsRewardedVideoFlowActive() const override;
    void ApproveRewardedVideoBonus(std::shared_ptr<IMSGoodsList> goods) override;
    void SetLobbyInputLock(bool shouldLock) override;
    void UpdateHourlyWidget() override;
    void ShowAwardReady() override;
    engine::Task<> PlayClaimAnimation() override;
    void PlayWaitingForAwardLoop() override;
    engine::Task<> PlayAwardAnimation(std::int64_t balanceAdded, bool playCoinsEffect) override;
    void ShowMegaBonusPopup(std::function<void()> closed) override;
    bool IsMegaBonusPopupActive() const override;
    void SpinMegaBonus(std::int64_t awardedCoins) override;
    void FreeMegaBonusPopup() override;
    void ShowBonusErrorPopup(const std::string& title, const std::string& description) override;
    void ShowClaimRewardPopup(std::shared_ptr<BonusCodeModel> model, std::int64_t balanceBefore) override;
    bool IsClaimRewardPopupActive() const override;
    engine::Task<> PlayClaimRewardAnimation() override;
    void CloseClaimRewardPopup() override;
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>& properties) override;
    void TriggerImsEvent(const std::string& eventId) override;
    void PlayHeavyHaptic() override;
    void SendLocalNotification(int id, const std::string& body, const std::string& action) override;

private:
    engine::Task<> OpenMegaBonusPopup(std::function<void()> closed);
    engine::Task<> OpenClaimRewardPopup(std::shared_ptr<BonusCodeModel> model, std::int64_t balanceBefore);
    /// The lobby's hourly widget, when the lobby exists.
    static engine::Ref<HourlyBonusView> Widget();

    engine::Ref<MegaBonusPopup> _mega;
    engine::Ref<ClaimVideoRewardPopup> _claim;
};

} // namespace zuviva
