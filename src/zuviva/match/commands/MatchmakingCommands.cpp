/*
 * Handles the messages around a match rather than the moves in it, such as finding a game,
 * quitting and arranging a rematch, and registers the match's commands with the commander. The
 * short commands finish their work before Execute returns and act through the controller or its
 * shell. The rematch flow is a coroutine that can outlast its Execute: it hands its lock to the
 * wait for the results popup and takes it back, perhaps already released. A popup can come or go
 * during that wait, so the flow looks it up again afterwards.
 */
#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "core/views/AppScenes.h"
#include "engine/log/Log.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"

namespace zuviva {

namespace Read = MessageReadExtensions;

void FindGameCommand::Execute(const MMessage& message) {
    auto hold = Commander().Hold();
    auto& controller = Controller();
    auto& shell = controller.Shell();
    const int status = Read::GetInt(message, STATUS_IDX);
    switch (status) {
    case STATUS_OK:
        controller.Game().GameId = Read::GetLong(message, GAME_ID_IDX);
        break;
    case STATUS_INSUFFICIENT_BALANCE:
        shell.ClearAllPopups();
        shell.HandleInsufficientBalance(controller.Game().Bet, false);
        if (shell.HasGame())
            static_cast<void>(shell.ShowLobby(false));
        break;
    case STATUS_INSUFFICIENT_LEVEL:
        shell.ClearAllPopups();
        break;
    case STATUS_GAME_EXIST:
        shell.ClearAllPopups();
        // The player is already in a game: its id is stored and a "G1" request goes out, whose
        // answer lets ReconnectGameCommand rebuild the match. The controller is still told false
        // below, since status 3 is not STATUS_OK.
        if (const auto gameId = Read::TryGetLong(message, RECONNECT_GAME_IDX); gameId != 0) {
            controller.Game().GameId = gameId;
            controller.Send(BgMessages::Create<ReconnectGameCommand>(gameId));
        }
        break;
    case STATUS_TABLE_NOT_FOUND:
    case STATUS_FIND_GAME_FAILED:
        AppLog::HandleError("Failed to find game. Status " + std::to_string(status));
        break;
    default:
        break;
    }
    // Runs after the switch, so that GameId is in place when the controller carries on. A status
    // without a case of its own also arrives here as a failure. The task is not awaited, so the
    // lock does not cover what it does later.
    static_cast<void>(controller.OnFindGameResponseAsync(status == STATUS_OK));
}

void CancelFindGameCommand::Execute(const MMessage& message) {
    auto hold = Commander().Hold();
    if (Read::GetInt(message, STATUS_IDX) == 0)
        Controller().Shell().CloseActivePopup();
}

void QuitGameAmountCommand::Execute(const MMessage& message) {
    if (!HasRunningMatch())
        return;
    auto hold = Commander().Hold();
    const int status = Read::GetInt(message, STATUS_IDX);
    std::int64_t loseAmount = 0;
    if (status == static_cast<int>(Status::NotApplicable))
        AppLog::ReportError("No forfeit amount");
    else if (status == static_cast<int>(Status::Applicable))
        loseAmount = Read::GetLong(message, LOSE_AMOUNT_IDX);
    // The amount stays 0 unless the status is 0: status 1 logs and passes 0, and an unknown status
    // passes 0 without a log.
    Controller().OnQuitGameplayResponse(status, loseAmount);
}

void QuitGameCommand::Execute(const MMessage&) {
    Commander().Lock();
    Commander().Unlock();
}

MMessage GameplayCheatCommand::Create(std::int64_t gameId, int cheatType) {
    return BgMessages::Create<GameplayCheatCommand>(gameId, cheatType);
}

void GameplayCheatCommand::Execute(const MMessage& message) {
    if (MessageReadExtensions::GetInt(message.Params(), IDX_STATUS) != STATUS_OK) {
        engine::LogError("{}", NOT_APPLIED);
        return;
    }
    HideOptionsPanel();
    Relogin();
}

void RematchCommand::Execute(const MMessage& message) {
    static_cast<void>(Flow(message));
}

// The flags choose the buttons to enable, and `rematchGame` also sets whether the player counts as
// the one who asked. Decline(true, true, false) leaves lobby and new game open and rematch closed.
// Without a popup nothing happens.
void RematchCommand::Decline(bool lobby, bool newGame, bool rematchGame) {
    const auto popup = _popups->ActiveEndGamePopup();
    if (!popup)
        return;
    popup->SetRematchGame(false);
    popup->SetPlayerInitiatedRematch(rematchGame);
    popup->EnableButtons(lobby, newGame, rematchGame);
}

// Splits the wait at the command's lock time-out. If that were 10 seconds, a wait of 5 would pass
// wholly under the lock, while a wait of 30 would hold it for 10, release it and go on for up to
// 20 more. A return does not promise a popup, so the caller must look for it again.
engine::Task<CommandLock> RematchCommand::WaitForPopup(double seconds, CommandLock hold) {
    auto popups = _popups;
    const auto self = engine::Ref<RematchCommand>::From(*this);
    // The test is polled across suspensions, so it keeps the popup source itself and reaches the
    // command through a Ref locked on each check. A command that is gone counts as found and ends
    // the wait.
    auto found = [popups, self] {
        if (popups->ActiveEndGamePopup())
            return true;
        // A player back in the lobby gets no results popup to answer on, and the lock must not wait for one.
        const auto command = self.Lock();
        return !command || command->Controller().Shell().IsLobbyShown();
    };
    // Whichever comes first: a popup, or the end of the wait.
    auto appears = [](std::function<bool()> test) static -> engine::Task<> { co_await engine::Until(std::move(test)); };
    // Neither helper captures anything: a coroutine lambda's captures live in the closure, which
    // may be destroyed while the coroutine is suspended, whereas parameters taken by value are
    // kept in its frame.
    auto times = [](double duration) static -> engine::Task<> { co_await engine::Delay(engine::Seconds{duration}); };
    const double held = std::min(seconds, Commander().GetCommandTimeoutDuration(CODE).count());
    if (!found())
        co_await engine::WhenAny(appears(found), times(held));
    if (!found() && seconds > held) {
        // Past its time-out the queue would be freed for it, and a release after that could free another's lock.
        AppLog::Report("Rematch answer waits on for the results without holding the queue");
        hold.Release();
        co_await engine::WhenAny(appears(found), times(seconds - held));
    }
    co_return hold;
}

engine::Task<> RematchCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    // Stored before the status is looked at, so a refusal updates it too.
    Controller().Game().rematchTimeout = Read::TryGetInt(message, REMATCH_TIME_IDX);
    const int status = Read::GetInt(message, STATUS_IDX);
    const auto bubble = [this](const char* text) {
        if (auto popup = _popups->ActiveEndGamePopup())
            popup->ShowBubble(text);
    };
    switch (status) {
    case STATUS_OK: {
        const int action = Read::GetInt(message, ACTION_IDX);
        const bool isOwn = Read::GetInt(message, USERID_IDX) == Controller().Models().player->user_id();
        switch (action) {
        case REMATCH_REQUEST:
            if (isOwn) {
                if (auto popup = _popups->ActiveEndGamePopup()) {
                    popup->SetPlayerInitiatedRematch(true);
                    popup->ShowBubble("Hmmmmm");
                }
            } else {
                // The opponent's offer can arrive before the results are on screen. The popup is
                // checked again after the wait, which also ends when its time is up or the lobby
                // is shown.
                hold = co_await WaitForPopup(5, std::move(hold));
                if (auto popup = _popups->ActiveEndGamePopup()) {
                    popup->SetPlayerInitiatedRematch(false);
                    popup->ShowAcceptButton();
                    popup->ShowBubble("Let's play again!");
                }
            }
            break;
        case REMATCH_ACCEPT:
            if (auto popup = _popups->ActiveEndGamePopup()) {
                popup->SetRematchGame(true);
                popup->PlayRematchAnimation();
            }
            // The lock stays held through the pause, which keeps queued commands from starting
            // over the animation.
            co_await engine::Delay(engine::Seconds{1.2});
            break;
        case REMATCH_DECLINE:
            if (!isOwn)
                bubble("Sorry, got to go");
            Decline(true, true, false);
            break;
        case REMATCH_DONT_WANT:
            hold = co_await WaitForPopup(5, std::move(hold));
            if (!isOwn)
                bubble("Sorry, got to go");
            Decline(true, true, false);
            break;
        case REMATCH_CANCEL_REQUEST:
            Decline(true, true, false);
            break;
        case REMATCH_TIMES_UP:
            bubble("Sorry, got to go");
            Decline(true, true, false);
            break;
        default:
            break;
        }
        break;
    }
    case STATUS_OPPONENT_LEFT:
    case STATUS_INSUFFICIENT_BALANCE:
        Decline(true, true, false);
        break;
    // If no popup has come by the end of the wait, the bubble and Decline do nothing and just the
    // report remains.
    case STATUS_REMATCH_NOT_FOUND:
        hold = co_await WaitForPopup(30, std::move(hold));
        AppLog::Report("Rematch Not Found");
        bubble("Sorry, got to go");
        Decline(true, true, false);
        break;
    // STATUS_TOO_LATE ends up here: apart from the stored time-out, such a reply changes nothing.
    default:
        break;
    }
}

namespace {

constexpr engine::Seconds START_GAME_LOCK_TIMEOUT{20};

} // namespace

void RegisterMatchCommands(BgCommander& commander, const std::shared_ptr<ZuvivaGameController>& controller,
                           std::shared_ptr<IRematchPopupSource> rematchPopups) {
    const engine::Ref<ZuvivaGameController> ref(controller);
    commander.Create<StartGameCommand>(false, START_GAME_LOCK_TIMEOUT, ref);
    commander.Create<StartRoundCommand>(false, {}, ref);
    commander.Create<StartTurnCommand>(false, {}, ref);
    commander.Create<PlayCommand>(false, {}, ref);
    commander.Create<OpenBoneyardCommand>(false, {}, ref);
    commander.Create<TakeTileFromBoneyardCommand>(false, {}, ref);
    commander.Create<EndRoundCommand>(false, engine::Seconds{30}, ref);
    commander.Create<EndGameCommand>(false, engine::Seconds{80}, ref);
    // The reconnection loads the match's scene, as the start of a game does.
    commander.Create<ReconnectGameCommand>(false, START_GAME_LOCK_TIMEOUT, ref);
    // The popup source is moved into this command, so `rematchPopups` must not be used below.
    commander.Create<RematchCommand>(false, {}, ref, std::move(rematchPopups));
    commander.Create<FindGameCommand>(false, {}, ref);
    // The one command registered with true: a cancellation need not wait behind a command that
    // holds the lock.
    commander.Create<CancelFindGameCommand>(true, {}, ref);
    commander.Create<QuitGameAmountCommand>(false, {}, ref);
    commander.Create<QuitGameCommand>(false, {}, ref);
    // The test server's match cheats, which a build for players can neither send nor answer.
    if (Main::IsTestBuild())
        commander.Create<GameplayCheatCommand>();
}

} // namespace zuviva
