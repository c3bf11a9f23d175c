/*
 * Carries out what a match asks of the rest of the app: scenes and lobby through the view root,
 * popups, music, the store and event reports through the controller root. The match controller is
 * held weakly, so calls made after the match has gone do without it. The find-game and quit popups
 * each come with a callback that is stored beside a handle on the popup and is run once, when the
 * shell lets go of that popup. A search runs from ShowFindGamePopup through OnGameFound, which
 * ends its music, to ShowGame, which drops the popup's handle.
 */
#include "core/app/MatchShell.h"
#include "economy/store/StoreController.h"

#include "common/format/AmountForms.h"
#include "common/format/DecimalNumber.h"
#include "comms/codec/BgMessages.h"
#include "comms/models/lobby/TableModel.h"
#include "core/app/AppPopups.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace zuviva {

namespace {

/// Music is a nicety: a playlist that the content lacks is reported and the match goes on.
template <typename F>
void PlayMusic(std::string_view what, F&& play) {
    // Music is skipped without a word when the controller root or its audio does not exist; only a
    // failure inside the audio controller is logged.
    if (!Bg::HasC() || !Bg::C().audio)
        return;
    try {
        play(*Bg::C().audio);
    } catch (const std::exception& error) {
        engine::LogWarning("No {} music: {}", what, error.what());
    }
}

} // namespace

GameTableData MatchShell::TableDataOf(const TableModel& table) {
    return {.Id = table.id,
            .Bet = static_cast<int>(table.bet),
            .TargetPoints = table.targetPoints,
            .Variant = table.variant};
}

bool MatchShell::HasGame() const {
    return Bg::V().HasGame();
}

engine::Task<> MatchShell::UnloadGameplaySceneAsync(engine::CancellationToken token) {
    co_await Bg::V().UnloadGameplaySceneAsync(token);
}

engine::Task<> MatchShell::LoadGameplayScene(engine::CancellationToken token) {
    // The match replaces its game model for every game; the model root hands out the same one.
    if (auto controller = _controller.lock())
        Bg::M().game = controller->Models().game;
    // The model is set before this wait begins, so code that runs while the scene loads already
    // reads the new game from the root. If the match has gone, the root keeps the model it had.
    co_await Bg::V().LoadGameplayScene(token);
}

engine::Task<> MatchShell::ShowGame(engine::CancellationToken token) {
    // Only forgets the popup and runs its callback; it does not destroy the popup, as
    // DestroyFindGamePopup does.
    ForgetFindGamePopup();
    co_await Bg::V().ShowGame(token);
}

engine::Task<> MatchShell::ShowLobby(bool isReturningFromGame) {
    // A failure to stop the music is only logged, so it cannot keep the player from reaching the
    // lobby.
    PlayMusic("gameplay", [](AudioController& audio) { audio.StopGameplayMusic(); });
    co_await Bg::V().ShowLobby(isReturningFromGame);
}

bool MatchShell::IsLobbyShown() const {
    return Bg::V().IsLobbyDisplayed();
}

void MatchShell::StopLobbyTimers() {
    // TODO(features): the lobby's feature timers stop here once the lobby has any.
}

bool MatchShell::IsRematchOn() const {
    return false;
}

bool MatchShell::IsFindGamePopupActive() const {
    // True only for a popup that both still exists and is visible in the scene; a live but hidden
    // one counts as inactive.
    auto popup = _findGamePopup.Lock();
    return popup && popup->ActiveInHierarchy();
}

engine::Task<bool> MatchShell::ShowFindGamePopup(GameTableData table, bool showCloseButton,
                                                 std::function<void()> onRemoved) {
    // This strong reference lives in the coroutine, so the match controller stays alive until the
    // search command has answered.
    auto controller = _controller.lock();
    if (!controller) {
        // Without a match no popup is made, yet the callback still runs, so the caller's clean-up
        // happens on this path too.
        if (onRemoved)
            onRemoved();
        co_return false;
    }
    // Runs the callback of an earlier search before the next line overwrites it; otherwise that
    // callback would be lost.
    ForgetFindGamePopup();
    _onFindGameRemoved = std::move(onRemoved);
    MessageSettings settings{.title = "Finding Opponent",
                             .description =
                                 fmt::format("Looking for a player at the {} table, first to {} points",
                                             amount_forms::GroupedNumber(DecimalNumber::FromInteger(table.Bet), 0),
                                             table.TargetPoints),
                             .closeButton = showCloseButton};
    // Without the close button the box gets no Cancel button either, so the player has to wait the
    // search out. The handler holds the match weakly, so an open popup does not keep a finished
    // match alive. Cancel only sends the command; the removal callback is left to the paths that
    // forget the popup.
    if (showCloseButton)
        settings.buttons.push_back({"Cancel", [controller = std::weak_ptr(controller)] {
                                        if (auto game = controller.lock())
                                            game->Send(BgMessages::Create<CancelFindGameCommand>());
                                    }});
    _findGamePopup = Bg::C().popups->ShowMessage(std::move(settings));
    PlayMusic("find-opponent", [](AudioController& audio) { audio.StartFindOpponentMusic(); });
    // The popup and its music are up before the command goes out. When a game is found the popup
    // stays until ShowGame forgets it; when none is found it is destroyed here and its callback
    // runs.
    const bool found = co_await controller->SendFindGameCommand();
    if (!found)
        DestroyFindGamePopup();
    co_return found;
}

engine::Task<> MatchShell::OnGameFound(engine::CancellationToken) {
    auto audio = Bg::C().audio;
    if (!audio)
        co_return;
    // Has its own try block because PlayMusic takes a plain callable and cannot wait for the music
    // to end. A failure is logged and the found game goes on.
    try {
        co_await audio->StopFindOpponentMusic(true);
    } catch (const std::exception& error) {
        engine::LogWarning("No find-opponent music: {}", error.what());
    }
}

void MatchShell::DestroyFindGamePopup() {
    if (auto popup = _findGamePopup.Lock())
        popup->Destroy();
    ForgetFindGamePopup();
}

void MatchShell::ForgetFindGamePopup() {
    _findGamePopup = {};
    // The member is emptied before the callback runs, so the callback runs once even if it leads
    // back here. For example, DestroyFindGamePopup followed by ShowGame calls it the first time
    // and finds nothing the second.
    if (auto onRemoved = std::exchange(_onFindGameRemoved, nullptr))
        onRemoved();
}

engine::Task<> MatchShell::ShowGenericMessage(std::string title, std::string description, std::string button) {
    engine::TaskCompletionSource<> closed;
    auto popup = Bg::C().popups->ShowMessage(
        {.title = std::move(title), .description = std::move(description), .buttons = {{std::move(button), [] {}}}});
    if (!popup)
        co_return;
    // The handle stops locking once the popup is gone, however it was closed, so the wait does not
    // depend on the button being pressed.
    co_await engine::Until([popup] { return !popup.Lock(); });
}

void MatchShell::ClearAllPopups() {
    Bg::C().popups->ClearAllPopups();
    // The popups are cleared first, then both handles are dropped and both callbacks run, so a
    // callback that opens a popup does not have it cleared by this call.
    ForgetFindGamePopup();
    _quitPopup = {};
    if (auto onRemoved = std::exchange(_onQuitRemoved, nullptr))
        onRemoved();
}

void MatchShell::CloseActivePopup() {
    // The search popup takes its own path so that its callback runs. Otherwise the popup
    // controller clears everything, not just the popup on top.
    if (IsFindGamePopupActive())
        DestroyFindGamePopup();
    else
        Bg::C().popups->ClearAllPopups();
}

void MatchShell::ShowDisconnectPopup() {
    Bg::C().popups->ShowDisconnect();
}

engine::Task<> MatchShell::ShowQuitPopup(std::function<void()> onRemoved) {
    _onQuitRemoved = std::move(onRemoved);
    // The button captures this weak copy rather than the shell, so pressing Leave after the match
    // has gone does nothing.
    auto controller = _controller;
    _quitPopup = Bg::C().popups->ShowMessage({.title = "Leave Game?",
                                              .description = "You will lose this game.",
                                              .buttons = {{"Leave",
                                                           [controller] {
                                                               if (auto game = controller.lock())
                                                                   game->ExitGame();
                                                           }},
                                                          {"Stay", [] {}}},
                                              .closeButton = true});
    // The task ends as soon as the popup is up; it does not wait for the player's answer.
    co_return;
}

bool MatchShell::HasQuitPopup() const {
    // Asks only whether the popup still exists, not whether it is visible, unlike
    // IsFindGamePopupActive.
    return static_cast<bool>(_quitPopup.Lock());
}

void MatchShell::SetQuitAmount(std::int64_t amount) {
    Bg::Report(fmt::format("Quitting loses {}", amount));
}

void MatchShell::CloseQuitPopup() {
    if (auto popup = _quitPopup.Lock())
        popup->Destroy();
    _quitPopup = {};
    // Runs even when the popup had already gone by itself, so the callback does not depend on who
    // closed it.
    if (auto onRemoved = std::exchange(_onQuitRemoved, nullptr))
        onRemoved();
}

void MatchShell::HandleInsufficientBalance(int bet, bool fromTable) {
    Bg::Report(fmt::format("Insufficient balance for bet {} (from table: {})", bet, fromTable));
    // Only the bet reaches the store, as a float; fromTable goes no further than the report above.
    Bg::C().store->OpenInsufficiantFundsPopup(static_cast<float>(bet), true, false, 0);
}

void MatchShell::StartGameplayMusic() {
    PlayMusic("gameplay", [](AudioController& audio) { audio.StartGameplayMusic(); });
}

void MatchShell::PlayLightHaptic() {
    if (auto haptics = Platform().haptics)
        haptics->Play(HapticPreset::LightImpact);
}

engine::Task<> MatchShell::RequestEndGameEvent(int, int) {
    // The in-app message service has no end-game offer to ask for yet.
    co_return;
}

void MatchShell::ReportEndGame(ZuvivaGameVariant variant, int target, bool won, int bet, int rounds) {
    // The variant is reported as its number, so reordering the enum would change the meaning of
    // the reported values.
    Bg::C().ReportEvent(fmt::format("End Game variant:{} target:{} won:{} bet:{} rounds:{}", static_cast<int>(variant),
                                    target, won, bet, rounds));
}

} // namespace zuviva
