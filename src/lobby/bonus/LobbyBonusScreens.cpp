/*
 * Puts bonus events on screen by passing calls on to the lobby's hourly widget, two popups and the
 * services reached through Bg. The widget is looked up afresh for each call, while the popups are
 * remembered in _mega and _claim once the queue has shown them. Later calls to spin, animate or
 * close go through those references and do nothing while they are empty. In the other direction,
 * the popups send claims through callbacks that look up Bg::C() when they run.
 */
#include "lobby/bonus/LobbyBonusScreens.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "engine/scene/Node.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/bonus/BonusPopups.h"
#include "lobby/bonus/HourlyBonusView.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/boost/RewardedVideoController.h"
#include "services/notifications/BgNotificationsController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"

namespace zuviva {
namespace {

/// The header's coin, where won coins land.
BonusPopupContext Context(LobbyBonusScreens& screens) {
    // Both callbacks hold the screens by reference, so the LobbyBonusScreens object has to outlive
    // any popup that was given this context.
    return {.playHeavyHaptic = [&screens] { screens.PlayHeavyHaptic(); },
            .reportEvent =
                [&screens](const std::string& name, const std::map<std::string, std::string>& properties) {
                    screens.ReportEvent(name, properties);
                }};
}

} // namespace

// Empty when there is no lobby or it has no such widget, so callers test the result before using
// it.
engine::Ref<HourlyBonusView> LobbyBonusScreens::Widget() {
    const auto& lobby = Bg::V().lobby();
    return lobby ? lobby->GetComponentInChildren<HourlyBonusView>(true) : engine::Ref<HourlyBonusView>();
}

bool LobbyBonusScreens::IsRewardedVideoFlowActive() const {
    // Only the bonus that a stopped boost waits for is its prize; any other goes to the bonus popup.
    return Bg::C().RewardedVideo && Bg::C().RewardedVideo->IsAwaitingPrize();
}

// Uses RewardedVideo without a test, so call it only after IsRewardedVideoFlowActive has returned
// true.
void LobbyBonusScreens::ApproveRewardedVideoBonus(std::shared_ptr<IMSGoodsList> goods) {
    Bg::C().RewardedVideo->OnBonusApproved(std::move(goods));
}

bool LobbyBonusScreens::IsLobbyDisplayed() const {
    return Bg::V().IsLobbyDisplayed();
}

void LobbyBonusScreens::SetLobbyInputLock(bool shouldLock) {
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->SetLobbyInputLock(shouldLock);
}

void LobbyBonusScreens::UpdateHourlyWidget() {
    if (auto widget = Widget())
        widget->UpdateView();
}

void LobbyBonusScreens::ShowAwardReady() {
    // Unlike the other widget calls here, this one also needs the widget to be active and enabled;
    // otherwise the cue is dropped, not kept for later.
    if (auto widget = Widget(); widget && widget->IsActiveAndEnabled())
        widget->ShowAwardReady();
}

engine::Task<> LobbyBonusScreens::PlayClaimAnimation() {
    // Without a widget the task simply completes, so a claim flow that awaits it moves on instead
    // of waiting for an animation that cannot play.
    if (auto widget = Widget())
        co_await widget->PlayClaimAnimation();
}

void LobbyBonusScreens::PlayWaitingForAwardLoop() {
    if (auto widget = Widget())
        widget->PlayWaitingForAwardLoop();
}

engine::Task<> LobbyBonusScreens::PlayAwardAnimation(std::int64_t balanceAdded, bool playCoinsEffect) {
    if (auto widget = Widget())
        co_await widget->PlayAwardAnimation(balanceAdded, playCoinsEffect);
}

void LobbyBonusScreens::ShowMegaBonusPopup(std::function<void()> closed) {
    (void)OpenMegaBonusPopup(std::move(closed));
}

// Once it succeeds in showing the popup, closed runs when that popup is removed; if showing fails,
// it runs at once. A caller that locked the lobby can therefore release it in closed on either
// path.
engine::Task<> LobbyBonusScreens::OpenMegaBonusPopup(std::function<void()> closed) {
    auto queue = BgPopupManager::Current();
    engine::Ref<MegaBonusPopup> popup;
    try {
        // Thrown inside the try so that a missing queue and a failed display share one recovery
        // path.
        if (!queue)
            throw std::runtime_error("no popup queue");
        popup = co_await queue->DisplayPopup<MegaBonusPopup>(PopupType::Mega_Bonus, PopupDisplayMode::ShowAndRemove);
    } catch (const std::exception& error) {
        // Without the wheel there is no claim to wait for: the lobby must take taps again.
        Bg::ReportError(std::string("The mega bonus popup could not be shown: ") + error.what());
        if (closed)
            closed();
        co_return;
    }
    // Stored only after the display has finished, so SpinMegaBonus and FreeMegaBonusPopup have no
    // effect while the popup is still waiting in the queue.
    _mega = popup;
    popup->Initialize(*Bg::C().bonusModel, [] { Bg::C().bonus->SendHourlyBonusClaimCommand(); }, Context(*this));
    // The popup is the owner of this subscription, and closed moves into it, which makes this the
    // only place that runs closed after a successful display.
    popup->OnPopupRemoved().Subscribe(*popup, [closed = std::move(closed)] {
        if (closed)
            closed();
    });
}

bool LobbyBonusScreens::IsMegaBonusPopupActive() const {
    // This class does not reset _mega when the popup goes, so a reference alone does not prove it
    // is still up; the closing test is needed too.
    return _mega && !_mega->IsClosing();
}

void LobbyBonusScreens::SpinMegaBonus(std::int64_t awardedCoins) {
    if (!_mega)
        return;
    // The reward goes in before the spin starts, so the flow already has the amount it must end
    // on.
    _mega->SetRewardAndUpdatedBalance(awardedCoins);
    _mega->StartSpinFlow();
}

void LobbyBonusScreens::FreeMegaBonusPopup() {
    if (_mega)
        _mega->FreeCloseButton();
}

void LobbyBonusScreens::ShowBonusErrorPopup(const std::string& title, const std::string& description) {
    if (Bg::HasC() && Bg::C().popups)
        app_popups::ShowMessage({.title = title, .description = description, .closeButton = true});
}

void LobbyBonusScreens::ShowClaimRewardPopup(std::shared_ptr<BonusCodeModel> model, std::int64_t balanceBefore) {
    (void)OpenClaimRewardPopup(std::move(model), balanceBefore);
}

// Shows the reward popup either over the match results or on the lobby, then hands it the model,
// the balance from before the reward and its callbacks.
engine::Task<> LobbyBonusScreens::OpenClaimRewardPopup(std::shared_ptr<BonusCodeModel> model,
                                                       std::int64_t balanceBefore) {
    auto queue = BgPopupManager::Current();
    if (!queue) {
        Bg::ReportError("The reward popup could not be shown: no popup queue");
        co_return;
    }
    // Over the results it waits for nothing and stands in front of them; on the lobby it replaces what is up.
    const bool overResults = static_cast<bool>(queue->TryGetActivePopup(PopupType::End_Game));
    auto popup = co_await queue->DisplayPopup<ClaimVideoRewardPopup>(
        PopupType::ClaimVideoReward, overResults ? PopupDisplayMode::ShowAndKeep : PopupDisplayMode::ShowAndRemove);
    // Moves the popup to the last place among its siblings: with five children under the parent,
    // that is index 4. On the lobby the order is left alone.
    if (auto node = popup->GetNode(); overResults && node && node->Parent())
        node->SetSiblingIndex(node->Parent()->ChildCount() - 1);
    _claim = popup;
    popup->Initialize(
        std::move(model), balanceBefore,
        [] {
            const auto& player = Bg::M().player;
            // The returned flag tells the popup whether a claim was sent: false means the login
            // check failed and no command went out.
            if (!player->CheckUserIsLoggedIn("ClaimVideoRewardPopup"))
                return false;
            Bg::C().bonus->CheckIfUserIsLoggedInAndSendClaimCommand();
            return true;
        },
        [] { Bg::M().player->bonusCode.clear(); }, Context(*this));
}

bool LobbyBonusScreens::IsClaimRewardPopupActive() const {
    return _claim && !_claim->IsClosing();
}

engine::Task<> LobbyBonusScreens::PlayClaimRewardAnimation() {
    // Completes without playing anything when no reward popup has been shown yet.
    if (_claim)
        co_await _claim->PlayCoinsAndGoodsAnimationAndUpdateBalance();
}

void LobbyBonusScreens::CloseClaimRewardPopup() {
    if (_claim)
        _claim->Close();
}

void LobbyBonusScreens::TriggerImsEvent(const std::string& eventId) {
    // The id must start with a decimal number that fits an int, because std::stoi throws on
    // anything else. Without an ims controller the text is not parsed at all.
    if (Bg::HasC() && Bg::C().ims)
        Bg::C().ims->TriggerEvent(std::stoi(eventId), false);
}

void LobbyBonusScreens::ReportEvent(const std::string& name, const std::map<std::string, std::string>& properties) {
    // The map is rebuilt from its iterators because the controller takes its properties in a
    // container type of its own.
    if (Bg::HasC())
        Bg::C().ReportEvent(name, {properties.begin(), properties.end()});
}

void LobbyBonusScreens::PlayHeavyHaptic() {
    // Haptics may be absent on a platform, in which case the call does nothing.
    if (auto haptics = Platform().haptics)
        haptics->Play(HapticPreset::HeavyImpact);
}

void LobbyBonusScreens::SendLocalNotification(int id, const std::string& body, const std::string& action) {
    // The delay is zero seconds, so the notification is not scheduled for later; the caller's id
    // is passed through unchanged.
    if (Bg::HasC() && Bg::C().notifications)
        Bg::C().notifications->SendLocalNotification(engine::Seconds{0}, {.alertBody = body, .alertAction = action},
                                                     id);
}

} // namespace zuviva
