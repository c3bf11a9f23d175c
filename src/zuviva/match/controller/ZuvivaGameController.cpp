/*
 * Runs the find-game, quit and disconnect flows against the app's shell, keeps the match's
 * corrected clock and cancellation source, and refreshes the candidate matches for a tile.
 * TryShowFindGamePopup records the chosen table, SendFindGameCommand sends that table and waits on
 * a completion source, and OnFindGameResponseAsync settles it. Quitting is split in a similar way:
 * QuitGameplay shows the popup and asks for the amount, OnQuitGameplayResponse fills it in, and
 * ExitGame sends the quit itself.
 */
#include "zuviva/match/controller/ZuvivaGameController.h"

#include "comms/codec/BgMessages.h"
#include "core/log/AppLog.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/model/rules/Helper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zuviva {

ZuvivaGameController::ZuvivaGameController(MatchServices services) : _services(std::move(services)) {}

std::shared_ptr<IZuvivaGameScreen> ZuvivaGameController::View() const {
    // Both an empty provider and a null screen end in the throw below. Code that must also run
    // without a screen, such as ExitGame, asks the provider directly instead of calling View.
    auto screen = _services.screen ? _services.screen() : nullptr;
    if (!screen)
        throw std::logic_error("The game screen is not loaded");
    return screen;
}

engine::CancellationToken ZuvivaGameController::GameCancellationToken() const {
    return _gameCancellationTokenSource ? _gameCancellationTokenSource->Token() : engine::CancellationToken{};
}

MatchClock::TimePoint ZuvivaGameController::GetUtcTime() const {
    return _clock.Now(engine::Time::Utc());
}

void ZuvivaGameController::SyncGameUTCTime() {
    _clock.Sync(Game().ServerTimeUTC.utc, engine::Time::Utc());
}

void ZuvivaGameController::CreateNewCancellationSource() {
    // The old source is dropped, not cancelled: waits still bound to it carry on.
    _gameCancellationTokenSource.emplace();
}

void ZuvivaGameController::HandleSpecificDisconnectCases() {
    // Cancelling comes first, so that waits bound to the match are told to end before the lobby or
    // the popup comes up. The source stays in place, and tokens taken from it remain cancelled
    // until CreateNewCancellationSource replaces it.
    if (_gameCancellationTokenSource)
        _gameCancellationTokenSource->Cancel();
    const auto& waiting = Commander().CommandQueue();
    // An end-game message still in the queue means that the match is over but its command has not
    // run, so the player is sent to the lobby as one returning from a game.
    if (std::ranges::any_of(waiting, [](const MMessage& message) { return message.Code() == EndGameCommand::CODE; })) {
        AppLog::ReportError("[ZuvivaGameController.HandleSpecificDisconnectCases] [G5 has been RCVD but not EXEC]");
        static_cast<void>(Shell().ShowLobby(true));
    }
    // A feature's screen over the match closes with the connection, and the player goes back to the lobby.
    for (const auto& addOn : AddOns().ScreenAddOns())
        if (addOn->LeaveOnLostConnection()) {
            static_cast<void>(Shell().ShowLobby(false));
            break;
        }
    Shell().ShowDisconnectPopup();
}

engine::Task<bool> ZuvivaGameController::TryShowFindGamePopup(GameTableData table, bool showCloseButton,
                                                              OpenTableRequestOrigin origin) {
    // The check comes before anything is written, so a second request cannot change the selected
    // table or origin while a popup is up or queued.
    if (_isFindGamePopupOn || Shell().IsFindGamePopupActive())
        co_return false;
    // A balance equal to the bet is enough: with a bet of 500, a balance of 500 goes on and 499 is
    // turned away. The lobby is awaited first, so the offer follows it.
    if (Models().player->balance() < table.Bet) {
        co_await Shell().ShowLobby(false);
        _isFindGamePopupOn = false;
        Shell().HandleInsufficientBalance(table.Bet, true);
        co_return false;
    }
    // Set before the wait, so that a call made while the popup is opening is refused by the check
    // at the top. The removal callback clears it.
    _isFindGamePopupOn = true;
    Shell().PlayLightHaptic();
    Models().lobby->SelectedTableId = table.Id;
    Models().collection->gameOrigin = origin;
    AppLog::Report("ShowFindGamePopup");
    auto self = engine::Ref<ZuvivaGameController>::From(*this);
    co_return co_await Shell().ShowFindGamePopup(table, showCloseButton, [self] {
        if (self)
            self->_isFindGamePopupOn = false;
    });
}

engine::Task<bool> ZuvivaGameController::SendFindGameCommand() {
    if (!Models().player->CheckUserIsLoggedIn("SendFindGameCommand"))
        co_return false;
    // The source exists before the command is sent, so that an answer finds a request waiting
    // however soon it comes.
    _findGameCompletionSource.emplace();
    // The task is kept in a local because the response handler empties the member before it
    // settles the request.
    auto found = _findGameCompletionSource->GetTask();
    Send(BgMessages::Create<FindGameCommand>(Models().lobby->SelectedTableId));
    co_return co_await found;
}

engine::Task<> ZuvivaGameController::OnFindGameResponseAsync(bool canEnterGame) {
    // One answer settles the request: a second one, such as an acceptance after a refusal, finds none waiting.
    auto pending = std::exchange(_findGameCompletionSource, std::nullopt);
    if (canEnterGame) {
        if (pending)
            pending->SetResult(true);
        else
            AppLog::Report("Find game answered with no request waiting");
        co_return;
    }
    // A refusal that answers nothing, such as one arriving during a match, has no search to call off.
    if (!pending) {
        AppLog::Report("Find game refused with no request waiting");
        co_return;
    }
    Shell().DestroyFindGamePopup();
    _isFindGamePopupOn = false;
    // The message is up before the request is answered, so that whatever its caller shows next comes after it.
    auto message =
        Shell().ShowGenericMessage("Uh-oh", "Oops, we're sorry but something went wrong.\nPlease try again soon", "OK");
    pending->SetResult(false);
    // Awaited last, so the search's caller has its answer without waiting for the player to close
    // the message.
    co_await message;
}

void ZuvivaGameController::FillPossibleMatchesForTile(const ZuvivaTile& tile) {
    _matchesForCurrentTile.Fill(Game().ZuvivaTree.get(), tile);
}

void ZuvivaGameController::SetScoreByMatches(const ZuvivaTile& tile) {
    _matchesForCurrentTile.FillAndScore(Game().ZuvivaTree.get(), tile);
}

void ZuvivaGameController::ValidateAndAddScore(int score) {
    // A score that the rule rejects leaves the current player's score as it was.
    if (Helper::IsAllFivesScoreValid(score, Game().VariantScoreDivider))
        Game().CurrentPlayerScore += score;
}

engine::Task<> ZuvivaGameController::QuitGameplay() {
    View()->SetQuitButtonInteractable(false);
    // Copied before the wait, so that the amount request names the game being quit even if the
    // game model is replaced while the popup is opening.
    const auto gameId = Game().GameId;
    auto self = engine::Ref<ZuvivaGameController>::From(*this);
    co_await Shell().ShowQuitPopup([self] {
        // The handle is tested before it is used, since the popup may outlive the controller. Once
        // the game has ended the quit button stays disabled.
        if (!self || self->Game().IsGameEnded)
            return;
        if (auto screen = self->_services.screen ? self->_services.screen() : nullptr)
            screen->SetQuitButtonInteractable(true);
    });
    Send(BgMessages::Create<QuitGameAmountCommand>(gameId));
}

void ZuvivaGameController::OnQuitGameplayResponse(int status, std::int64_t loseAmount) {
    // The player may close the popup before the amount arrives; the late answer is then ignored.
    if (!Shell().HasQuitPopup())
        return;
    if (status == static_cast<int>(QuitGameAmountCommand::Status::Applicable)) {
        Shell().SetQuitAmount(loseAmount);
        return;
    }
    AppLog::ReportError("QuitGameAmountCommand status not applicable, closing quit popup");
    Shell().CloseQuitPopup();
}

void ZuvivaGameController::ExitGame() {
    // Marked before the quit is sent, so that a quit popup removed from here on does not enable
    // the quit button again.
    Game().IsGameEnded = true;
    if (auto screen = _services.screen ? _services.screen() : nullptr)
        screen->SetHandInputLock(true);
    Send(BgMessages::Create<QuitGameCommand>(Game().GameId));
}

} // namespace zuviva
