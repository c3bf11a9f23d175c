/*
 * Listens to the game's events and turns the start of a suitable turn into a tooltip. Loading
 * takes time, so each closing event raises a counter, and a tooltip whose load began under an
 * older count is closed instead of kept. Initialize has to run before events arrive, and Dispose
 * drops the subscriptions and closes what is showing.
 */
#include "zuviva/match/services/TutorialController.h"

namespace zuviva {

std::optional<int> TutorialController::TooltipForBoard(int tilesOnBoard) {
    if (tilesOnBoard == 0)
        return Tutorial_1;
    if (tilesOnBoard == 1)
        return Tutorial_2;
    if (tilesOnBoard == 2 || tilesOnBoard == 3)
        return Tutorial_3;
    return std::nullopt;
}

void TutorialController::Initialize() {
    auto game = _game.Get();
    // Dispose relies on the order of these subscriptions: the turn's start is at 0, the three
    // closing events follow at 1 to 3 as listed.
    _subscriptions.push_back(game->TurnStarted.Subscribe(
        *this, [this](const StartTurnData& turn) { static_cast<void>(OnTurnStart(turn)); }));
    for (auto* closing : {&game->MainPlayerMoved, &game->OnEndRoundFlowStarted, &game->GameEnded})
        _subscriptions.push_back(closing->Subscribe(*this, [this] { TryCloseTutorialPopup(); }));
}

void TutorialController::Dispose() {
    // A restart disposes the controller, and its root's teardown then disposes it again.
    if (auto game = _game.Lock(); game && !_subscriptions.empty()) {
        game->TurnStarted.Unsubscribe(_subscriptions.at(0));
        game->MainPlayerMoved.Unsubscribe(_subscriptions.at(1));
        game->OnEndRoundFlowStarted.Unsubscribe(_subscriptions.at(2));
        game->GameEnded.Unsubscribe(_subscriptions.at(3));
    }
    _subscriptions.clear();
    TryCloseTutorialPopup();
}

void TutorialController::TryCloseTutorialPopup() {
    // Raised even when no tooltip is showing, since one may still be loading.
    ++_closings;
    // The member is emptied before the call, so a second closing event finds nothing to close.
    if (auto tooltip = std::exchange(_tutorialTooltip, nullptr))
        tooltip->Close();
}

engine::Task<> TutorialController::OnTurnStart(StartTurnData turn) {
    auto game = _game.Get();
    const auto& models = game->Models();
    if (turn.StartingPlayerId != models.player->user_id() || models.game->RoundIndex != 1 ||
        models.player->level() > PLAYER_MAX_LEVEL_FOR_TUTORIAL || turn.TurnType != ZuvivaTurnType::Put)
        co_return;
    const auto type = TooltipForBoard(game->View()->BoardTileCount());
    if (!type)
        co_return;
    // If the count is 3 here and the player moves during the load, it is 4 afterwards and the late
    // tooltip is closed.
    const int closings = _closings;
    auto tooltip = co_await _loader(*type);
    if (!tooltip)
        co_return;
    if (closings != _closings) {
        tooltip->Close();
        co_return;
    }
    // Two loads can finish with no closing event between them; the later tooltip then replaces the
    // earlier one.
    if (_tutorialTooltip)
        _tutorialTooltip->Close();
    _tutorialTooltip = std::move(tooltip);
}

} // namespace zuviva
