#include "lobby/LobbyController.h"

#include "comms/connection/CommsController.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/log/AppLog.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ims/service/BgIMSController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "progression/levels/TablesUnlockController.h"
#include "ui/popups/base/IPopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

/// Ends the sequence when the connection went while it ran.
void ThrowIfLost(const std::shared_ptr<bool>& lost) {
    if (*lost)
        throw engine::TaskCanceled();
}

} // namespace

engine::Task<> LobbyController::OnLobbyAdded(bool wasLobbyAlreadyInstantiated, bool isReturningFromGame) {
    AppLog::Report(fmt::format("OnLobbyAdded isReturningFromGame:{}", isReturningFromGame ? "True" : "False"));
    // From its first frame on: a tap that lands before the entry animation locks the lobby would be lost half-way.
    SetLobbyInputLock(true);
    engine::ScopeGuard unlock([self = engine::Ref<LobbyController>::From(*this)] {
        if (self)
            self->SetLobbyInputLock(false);
    });
    // A lobby view made just now starts, and sets itself up, before the next frame.
    co_await engine::NextFrame(DestroyToken());
    if (wasLobbyAlreadyInstantiated)
        RefreshLobby();
    if (auto audio = Bg::C().audio) {
        try {
            isReturningFromGame ? audio->StartLobbyMusic() : audio->ResumeLobbyMusic();
        } catch (const std::exception& error) {
            engine::LogWarning("No lobby music: {}", error.what());
        }
    }
    co_await TryShowRoomAndPlayInAnimation(wasLobbyAlreadyInstantiated && !isReturningFromGame);
    // The tables took taps as they came in; now the lobby's own queue and celebrations come first.
    SetLobbyInputLock(true);
    auto lost = std::make_shared<bool>(false);
    const auto subscription = Bg::C().comms->onDisconnected.Subscribe(*this, [lost] { *lost = true; });
    engine::ScopeGuard unsubscribe([subscription] {
        if (Bg::HasC() && Bg::C().comms)
            Bg::C().comms->onDisconnected.Unsubscribe(subscription);
    });
    try {
        if (auto queue = Bg::V().LobbyCommandQueue)
            queue->ClearCommandQueue();
        // A step added while the sequence runs waits for the next entry.
        const auto stages = _entrySteps;
        for (std::size_t stage = 0; stage < stages.size(); ++stage) {
            for (const auto& step : stages[stage]) {
                co_await step({.isReturningFromGame = isReturningFromGame, .cancel = DestroyToken()});
                ThrowIfLost(lost);
            }
            if (stage == static_cast<std::size_t>(LobbyEntryStage::Queued))
                QueueLobbyPopups(isReturningFromGame);
        }
        TriggerIMSEvent(isReturningFromGame);
        if (auto tablesUnlock = Bg::C().tablesUnlock) {
            co_await tablesUnlock->StartTablesUnlockedSequenceOnLobbyInAnimationFinished();
            ThrowIfLost(lost);
            // The cards kept their locked look while they waited for the celebration.
            if (auto view = LobbyView())
                view->UpdateTablesWithoutAnimation();
        }
    } catch (const engine::TaskCanceled&) {
        // A later entry clears the queues this one waits on and runs the sequence again itself.
        if (*lost)
            Bg::HandleError("Failure OnLobbyAdded", std::current_exception());
        else
            AppLog::Report("OnLobbyAdded gave way to a later entry");
    } catch (...) {
        Bg::HandleError("Failure OnLobbyAdded", std::current_exception());
    }
}

engine::Task<> LobbyController::TryShowRoomAndPlayInAnimation(bool isLobbyAlreadyShown) {
    if (isLobbyAlreadyShown)
        co_return;
    if (auto tablesUnlock = Bg::C().tablesUnlock)
        tablesUnlock->TryShowLobbyRoomForTablesUnlock();
    if (auto view = LobbyView())
        co_await view->PlayInAnimation();
}

void LobbyController::QueueLobbyPopups(bool isReturningFromGame) {
    TryAddBonusPopup();
    TryAddForceUpdatePopup(isReturningFromGame);
}

void LobbyController::TriggerIMSEvent(bool isReturningFromGame) {
    auto ims = Bg::C().ims;
    if (!ims)
        return;
    auto& lobby = *Bg::M().lobby;
    // Once the login's event has run, a later login (after a reconnection) opens its popups again.
    const auto triggerLogin = [](BgIMSController& messages) {
        auto& model = *Bg::M().lobby;
        const bool fired = messages.TriggerLoginEvent(!model.LoginPopupsHeld);
        if (fired)
            model.LoginPopupsHeld = false;
        return fired;
    };
    if (isReturningFromGame) {
        // A login that went straight into a match (the first game's lesson, or a match to rejoin) reaches the lobby
        // first from that match: the login's banners and popups come then, ahead of the match's own.
        if (!lobby.HasPromoLoginEventFired && triggerLogin(*ims))
            lobby.HasPromoLoginEventFired = true;
        ims->TriggerBackToLobbyEvent();
        return;
    }
    if (lobby.HasPromoLoginEventFired)
        return;
    lobby.HasPromoLoginEventFired = true;
    if (triggerLogin(*ims))
        return;
    // The login's messages are still on their way: their arrival fires the event.
    ims->OnDataReceived(EventDataRequestId::IMS_LOGIN_EVENT_ID, [triggerLogin](const Result<>& result) {
        if (result.isFailure()) {
            Bg::ReportError("IMS_LOGIN_EVENT_ID failed. error:" + ErrorText(result.error));
            return;
        }
        if (Bg::HasC() && Bg::C().ims)
            triggerLogin(*Bg::C().ims);
    });
}

void LobbyController::TryAddBonusPopup() {
    auto& lobby = *Bg::M().lobby;
    auto queue = Bg::V().LobbyCommandQueue;
    if (!lobby.showAwardBonus || !queue)
        return;
    lobby.showAwardBonus = false;
    queue->AddCommand(std::function<void()>([] {
        if (auto bonus = Bg::C().bonus)
            bonus->ShowBonusPopup(Bg::C().bonusModel->bonusCodeData, Bg::M().player->balance());
    }));
}

void LobbyController::TryAddForceUpdatePopup(bool isReturningFromGame) {
    auto& forceUpdate = Bg::M().lobby->IsForceUpdate;
    auto queue = Bg::V().LobbyCommandQueue;
    if (!forceUpdate || isReturningFromGame || !queue)
        return;
    queue->AddCommand(BgCommandQueue::Command(
        [force = *forceUpdate] { return engine::Promise<>(app_popups::ShowUpdateAndWaitForClose(force)); }));
    forceUpdate.reset();
}

engine::Task<> LobbyController::PlayTablesUnlockedAnimation(std::vector<int> tableIds) {
    if (auto view = LobbyView())
        co_await view->PlayTablesUnlockedAnimation(std::move(tableIds));
}

} // namespace zuviva
