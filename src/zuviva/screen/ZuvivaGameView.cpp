/*
 * Directs the match screen: it decides what happens in which order and leaves the drawing to
 * _parts, which owns the panels, hand, board and boneyard. A match runs through StartGame, then
 * StartRound, then StartTurn for each turn, while ReconnectToGame rebuilds all of that without
 * animation. Steps that are awaited hold up the next one; tasks cast to void run alongside. The
 * hand's lock is shared state: most steps close it, and a normal turn of the main player opens it
 * again. Pip selection and mid-game scores are separate flows.
 */
#include "zuviva/screen/ZuvivaGameView.h"

#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "zuviva/match/controller/MatchAddOns.h"
#include "zuviva/match/model/rules/Helper.h"

#include <algorithm>
#include <vector>

namespace zuviva {

using engine::Task;

// ReconnectToGame also runs this, with shouldAnimate false. The boneyard is made first, so it
// already exists when the add-ons are told that the match is shown.
Task<> ZuvivaGameView::StartGame(bool shouldAnimate) {
    const auto& boneyard = _models->game->BoneyardSettings;
    if (boneyard.HasBoneyard)
        _parts->MakeBoneyard(boneyard.InitialTilesCount);
    if (_addOns)
        for (const auto& addOn : _addOns->ScreenAddOns())
            addOn->OnMatchShown(_parts, shouldAnimate);
    if (shouldAnimate) {
        _parts->MainPlayerPanel().PlayStartGame();
        _parts->OpponentPanel().PlayStartGame();
        co_await _parts->ShowHandOnGameStart();
    }
    // Reached after the hand's entrance has finished, or at once when nothing is animated.
    _parts->UnlockSettings();
}

// Prepares an empty board and a locked hand, deals both hands side by side, and names the starting
// player once both are dealt. The hand stays locked at the end; StartTurn decides whether it
// opens.
Task<> ZuvivaGameView::StartRound() {
    const auto game = _models->game;
    _parts->SetTurnTimeUp(false);
    _parts->UpdateRoundIndex(true);
    _parts->LockHand(true);
    _parts->InitializeBoard(true);
    if (_parts->HasBoneyard())
        _parts->SetBoneyardCount(game->BoneyardSettings.InitialTilesCount);
    const bool mainPlayerStarts = game->StartingPlayerId == _models->player->user_id();
    co_await engine::WhenAll(_parts->OpponentPanel().ShowTilesOnStartRound(true),
                             _parts->MainPlayerPanel().ShowTilesOnStartRound(true));
    co_await _parts->ShowTitle(mainPlayerStarts ? "YourTurn" : "OpponentTurn");
}

Task<> ZuvivaGameView::ReconnectToGame(std::shared_ptr<ReconnectGameData> data) {
    co_await StartGame(false);
    const auto game = _models->game;
    // Each true flag counts as one tile still lying there: {true, false, true} sets the count to
    // 2.
    if (_parts->HasBoneyard() && data->BoneyardTiles)
        _parts->SetBoneyardCount(static_cast<int>(std::ranges::count(*data->BoneyardTiles, true)));
    _parts->InitializeBoard(false);
    _parts->UpdateRoundIndex(false);
    if (game->StarsSettings)
        _parts->UpdateStarsMultiplier();

    // What follows only starts: the screen is whole again at once, and each piece settles on its own.
    static_cast<void>(_parts->OpponentPanel().ShowTilesOnStartRound(false));
    static_cast<void>(_parts->MainPlayerPanel().ShowTilesOnStartRound(false));
    _parts->RelayoutHand();
    // Needs InitializeBoard to have run first, as it lays the tiles of the saved tree onto the
    // prepared board.
    static_cast<void>(_parts->CreateBoardFromTree(data->VisualTreeRoot));
    const bool isMainPlayerTurn = data->ActivePlayerId == _models->player->user_id();
    static_cast<void>(StartTurn(isMainPlayerTurn, data->TurnType, false, data->TurnTime));
    // A draw that was under way is reopened through the match's own callback, if one is set.
    // Missing slots become an empty list and a missing given tile becomes NO_TILE, so the command
    // never carries an unset value for them.
    if (data->TurnType == ZuvivaTurnType::Boneyard && openBoneyardThroughMatch) {
        auto open = std::make_shared<OpenBoneyardCommandData>();
        open->PlayerId = data->ActivePlayerId;
        open->BoneyardTiles = data->BoneyardTiles.value_or(std::vector<bool>{});
        open->GivenTileIndex = data->GivenBoneyardTile.value_or(std::string{OpenBoneyardCommandData::NO_TILE});
        open->GivenTileMarks = data->GivenBoneyardTileMarks;
        open->Animate = false;
        static_cast<void>(openBoneyardThroughMatch(std::move(open)));
    }
    // Add-ons hear of the rebuild last. They have already had OnMatchShown through StartGame, so
    // on a reconnect both calls arrive, in that order.
    if (_addOns)
        for (const auto& addOn : _addOns->ScreenAddOns())
            addOn->OnMatchRebuilt(_parts);
}

// The time is used for Put and Boneyard turns; a Pass turn ignores it. Clearing the time-up state
// first undoes what TimeUpSequence set.
Task<> ZuvivaGameView::StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool shouldAnimate, TurnTime time) {
    _parts->SetTurnTimeUp(false);
    switch (turnType) {
    case ZuvivaTurnType::Put:
        co_await StartNormalTurn(isMainPlayerTurn, shouldAnimate, time);
        break;
    case ZuvivaTurnType::Pass:
        co_await StartBlockedTurn(isMainPlayerTurn, shouldAnimate);
        break;
    case ZuvivaTurnType::Boneyard:
        co_await StartBoneyardTurn(isMainPlayerTurn, shouldAnimate, time);
        break;
    }
}

Task<> ZuvivaGameView::SwitchTurnTimer(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time) {
    auto& active = isMainPlayerTurn ? _parts->MainPlayerPanel() : _parts->OpponentPanel();
    auto& waiting = isMainPlayerTurn ? _parts->OpponentPanel() : _parts->MainPlayerPanel();
    // The active clock starts before the animations are awaited, so their length does not delay
    // it.
    active.EnableTurnTimer(time);
    co_await engine::WhenAll(waiting.DisableTurnTimer(shouldAnimate), active.PlayOwnTurnAnimation(shouldAnimate),
                             waiting.PlayOtherTurnAnimation(shouldAnimate));
}

// The two sides lock at different moments. On the opponent's turn the hand closes before the
// switch is played; on the player's turn it opens after it, with the playable tiles worked out
// first, so no tile can be picked by outdated marks.
Task<> ZuvivaGameView::StartNormalTurn(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time) {
    if (!isMainPlayerTurn) {
        _parts->DisableAllHandTiles();
        _parts->LockHand(true);
    }
    co_await SwitchTurnTimer(isMainPlayerTurn, shouldAnimate, time);
    if (isMainPlayerTurn) {
        _parts->UpdateTilesAvailability();
        _parts->LockHand(false);
    }
}

Task<> ZuvivaGameView::StartBlockedTurn(bool isMainPlayerTurn, bool shouldAnimate) {
    // The timers close beside the rest; a pass runs no clock.
    static_cast<void>(DisableBothTimers(shouldAnimate));
    if (_parts->HasBoneyard())
        co_await _parts->CloseBoneyard();
    if (isMainPlayerTurn) {
        _parts->DisableAllHandTiles();
        _parts->LockHand(true);
    }
    auto& active = isMainPlayerTurn ? _parts->MainPlayerPanel() : _parts->OpponentPanel();
    auto& waiting = isMainPlayerTurn ? _parts->OpponentPanel() : _parts->MainPlayerPanel();
    co_await engine::WhenAll(active.PlayOwnTurnAnimation(shouldAnimate), waiting.PlayOtherTurnAnimation(shouldAnimate));
    // The blocked animation follows once both panels have settled into their turn poses.
    co_await (isMainPlayerTurn ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).PlayBlockedAnimation();
}

// The hand closes whoever is drawing and is not reopened here; a later Put turn of the main player
// does that.
Task<> ZuvivaGameView::StartBoneyardTurn(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time) {
    _parts->DisableAllHandTiles();
    _parts->LockHand(true);
    co_await SwitchTurnTimer(isMainPlayerTurn, shouldAnimate, time);
}

Task<> ZuvivaGameView::OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                         bool shouldAnimate) {
    _parts->DisableAllHandTiles();
    _parts->LockHand(true);
    co_await _parts->OpenBoneyard(std::move(slots), std::move(openPips), isMainPlayer, shouldAnimate);
}

Task<> ZuvivaGameView::TimeUpSequence() {
    // Nothing may be played or sent any more until the server says what follows: the hand locks and greys, a tile
    // raised to be placed goes back down and stays grey, and an open pip choice closes, its joker back in the hand.
    _parts->SetTurnTimeUp(true);
    _parts->DisableHighlightsAndScoreIndicators();
    _parts->DropRaisedTile();
    // The pip choice and the boneyard close at the same time, and both must be done before the
    // timers are stopped. The boneyard joins in only when the match has one.
    std::vector<Task<>> closing;
    closing.push_back(TryClosePipSelectionViewOnGameEnd());
    if (_parts->HasBoneyard())
        closing.push_back(_parts->CloseBoneyard());
    co_await engine::WhenAll(std::move(closing));
    static_cast<void>(DisableBothTimers(true));
}

Task<> ZuvivaGameView::DisableBothTimers(bool shouldAnimate) {
    co_await engine::WhenAll(_parts->MainPlayerPanel().DisableTurnTimer(shouldAnimate),
                             _parts->OpponentPanel().DisableTurnTimer(shouldAnimate));
}

// An index outside the row does not stop the move: index 9 with 4 tiles falls back to slot 3, the
// last one. With no tiles the slot is empty, and TakeOpponentHandTile then returns the position of
// the row.
Task<> ZuvivaGameView::AddOpponentTileToBoard(int handIndex, ZuvivaNodePtr node) {
    const int count = _parts->OpponentHandCount();
    std::optional<int> slot = handIndex;
    if (handIndex < 0 || handIndex >= count) {
        // The move is the server's and stands; only where the tile rises from is wrong.
        engine::LogError("[OpponentMove] Hand index {} lies outside the opponent's {} tiles", handIndex, count);
        slot = count > 0 ? std::optional<int>{count - 1} : std::nullopt;
    }
    // The tile is taken from the row before the flight starts, because the flight needs the spot
    // it leaves.
    const auto from = _parts->TakeOpponentHandTile(slot);
    static_cast<void>(_parts->OpponentPanel().DisableTurnTimer(true));
    co_await _parts->PlayOpponentTileOntoBoard(std::move(node), from);
}

void ZuvivaGameView::DisablePlayerHandAndTurnTimer() {
    static_cast<void>(_parts->MainPlayerPanel().DisableTurnTimer(true));
    _parts->DisableAllHandTiles();
    _parts->LockHand(true);
}

// Add-ons are awaited one after another, so a slow one delays those behind it as well as the
// caller.
Task<> ZuvivaGameView::OnTileLaid(ZuvivaNodePtr node) {
    if (!node || !_addOns)
        co_return;
    const auto index = node->Tile().UniqueIndex();
    for (const auto& addOn : _addOns->ScreenAddOns())
        co_await addOn->OnTileLaid(_parts, index);
}

// The tile reaches the opponent's hand before the boneyard closes.
Task<> ZuvivaGameView::GiveBoneyardTileToOpponent(int slot, bool isTilePlayable) {
    co_await _parts->GiveBoneyardTileToOpponentHand(slot);
    // An unplayable tile leaves the boneyard open for the next draw.
    if (isTilePlayable)
        co_await _parts->CloseBoneyard();
}

// The callbacks are set before the picker appears. The settings menu is locked while it is open,
// and both the approve and the cancel callback unlock it. SetPipSelectionViewActions on its own
// neither opens the picker nor locks the menu.
std::shared_ptr<IPipSelectionView> ZuvivaGameView::OpenPipSelectionView(PipSelectionViewData data) {
    auto picker = SetPipSelectionViewActions(std::move(data));
    _pipSelectionView->PlayInAnimationAndEnableView();
    _parts->LockSettingsInput();
    return picker;
}

std::shared_ptr<IPipSelectionView> ZuvivaGameView::SetPipSelectionViewActions(PipSelectionViewData data) {
    using State = PipSelectionViewData::ScoreIndicatorsState;
    // On shows the indicators in every variant; ByGameVariant shows them for AllFives alone; any
    // other state hides them.
    const bool showIndicators =
        data.ScoreIndicators == State::On ||
        (data.ScoreIndicators == State::ByGameVariant && _models->game->Variant == ZuvivaGameVariant::AllFives);
    // The picker's callbacks hold the screen weakly: the picker may outlive it by a frame.
    auto self = engine::Ref<ZuvivaGameView>(std::static_pointer_cast<ZuvivaGameView>(shared_from_this()));
    // The settings are unlocked before the caller's handler runs, so a lock set by that handler
    // stays. If the view is gone, the handler is not called at all.
    auto approve = [self, playOut = data.PlayOutAnimationOnApprove,
                    approved = std::move(data.OnPipSelectionApproved)](int score, glm::vec3 scorePosition) {
        if (!self)
            return;
        if (playOut)
            self->_pipSelectionView->PlayOutAnimationAndDisableView();
        self->_parts->UnlockSettings();
        if (approved)
            approved(score, scorePosition);
    };
    // Works like approve, except that the handler's result is dropped: the picker does not wait
    // for the cancellation to finish.
    auto cancel = [self, playOut = data.PlayOutAnimationOnCancel, cancelled = std::move(data.OnPipSelectionCancel)] {
        if (!self)
            return;
        if (playOut)
            self->_pipSelectionView->PlayOutAnimationAndDisableView();
        self->_parts->UnlockSettings();
        if (cancelled)
            static_cast<void>(cancelled());
    };
    _pipSelectionView->Initialize(std::move(data.OnPipSelected), std::move(approve), std::move(cancel), showIndicators,
                                  data.DisableApproveButtonOnNewPipSelected);
    _pipSelectionView->TryEnableScoreIndicatorView();
    return _pipSelectionView.Get();
}

Task<> ZuvivaGameView::HandleMidGameScore(int score, bool shouldMoveToMainPlayer, ZuvivaNodePtr node) {
    const auto& game = *_models->game;
    // Whether the score counts is decided before the tile is looked up, so a move that earns
    // nothing ends without a warning.
    if (!node || !Helper::ShouldGiveAll5sScore(score, game.Variant, game.VariantScoreDivider))
        co_return;
    const auto position = _parts->BoardTileUiPosition(node->Tile().UniqueIndex());
    if (!position) {
        engine::LogWarning("[MidGameScore] Tile {} is not on the board; its score shows nothing",
                           node->Tile().UniqueIndex());
        co_return;
    }
    co_await InitializeMidGameScore(*position, score);
    // Passing nullptr means the object that InitializeMidGameScore has just stored in
    // _midGameScore.
    co_await MoveScoreObjectAndUpdatePlayerScore(shouldMoveToMainPlayer, nullptr);
}

// For callers that already know the point on screen, so no laid tile has to be found. The rule for
// which scores count is the same.
Task<> ZuvivaGameView::HandleMidGameScore(int score, bool shouldMoveToMainPlayer, glm::vec3 position) {
    const auto& game = *_models->game;
    if (!Helper::ShouldGiveAll5sScore(score, game.Variant, game.VariantScoreDivider))
        co_return;
    co_await InitializeMidGameScore(position, score);
    co_await MoveScoreObjectAndUpdatePlayerScore(shouldMoveToMainPlayer, nullptr);
}

Task<> ZuvivaGameView::InitializeMidGameScore(glm::vec3 position, int score) {
    _parts->PlaySound("Mid_Game_Score");
    // Each flight destroys its object, so the next score is a fresh one.
    _midGameScore = co_await _parts->InstantiateScore(_midGameScoreSettings.ScoreTemplate, position, score);
}

// Flies the given score object, or the stored mid-game one when null is passed, to the scoring
// player's panel. An object that is missing or no longer alive ends the task without updating the
// score.
Task<> ZuvivaGameView::MoveScoreObjectAndUpdatePlayerScore(bool shouldMoveToMainPlayer,
                                                           std::shared_ptr<IScoreText> scoreObject) {
    if (!scoreObject)
        scoreObject = _midGameScore;
    if (!scoreObject || !scoreObject->IsAlive())
        co_return;
    const auto target = (shouldMoveToMainPlayer ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).ScorePosition();
    co_await scoreObject->AnimateIndicatorScore(target, shouldMoveToMainPlayer);
    // The panel's score changes after the object has landed, and the object is destroyed once that
    // update is done.
    co_await (shouldMoveToMainPlayer ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).UpdateScore(true);
    scoreObject->Destroy();
}

} // namespace zuviva
