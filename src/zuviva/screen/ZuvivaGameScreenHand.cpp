// The match screen's hands: the player's tiles on the stand and the opponent's face-down row.
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "comms/models/game/GameModel.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <glm/geometric.hpp>

namespace zuviva {

// Gathers the screen's tuning fields into a new settings object on each call. Of the hand-to-board
// group just ScaleOrigin is set here; ScaleDuration and ScaleEasing, which
// PlayOpponentTileOntoBoard also reads, keep the defaults of their type.
std::shared_ptr<TileViewSettings> ZuvivaGameScreen::MakeTileViewSettings() const {
    auto settings = std::make_shared<TileViewSettings>();
    settings->HeightToRaiseWhenPressed = _heightToRaiseWhenPressed;
    settings->RaiseTweenDuration = _raiseTweenDuration;
    settings->BackToHandTweenDuration = _backToHandTweenDuration;
    settings->PlayerNormalMoveSettings = _playerNormalMove;
    settings->OpponentNormalMoveSettings = _opponentNormalMove;
    settings->WinningTileMoveSettingsPartA = _winningTileRise;
    settings->WinningTileMoveSettingsPartB = _winningTileDrop;
    settings->WinningTileOnHoldDelayInMilliseconds = _winningTileHoldInMilliseconds;
    settings->SpinnerTileMoveSettingsPartA = _spinnerTileRise;
    settings->SpinnerTileMoveSettingsPartB = _spinnerTileDrop;
    settings->SpinnerTileOnHoldDelayInMilliseconds = _spinnerTileHoldInMilliseconds;
    settings->OpponentTileHandToBoardSettings.ScaleOrigin = _opponentTileScaleOrigin;
    return settings;
}

// A tile is playable when the tree offers at least one match for it. Without a game or a tree the
// answer is false, so callers need no null check of their own.
bool ZuvivaGameScreen::FitsTheBoard(const ZuvivaTile& tile) const {
    const auto game = Game();
    return game && game->ZuvivaTree && !game->ZuvivaTree->GetAllPossibleMatches(tile).empty();
}

void ZuvivaGameScreen::WireHand() {
    // The callbacks below share this reference and test it before use, so a call that comes after
    // the screen has gone yields null, false or nothing.
    auto self = engine::Ref<ZuvivaGameScreen>::From(*this);
    _hand->SetFactory(_factory);
    _hand->SetGame([self] { return self ? self->Game() : nullptr; });
    _hand->SetPlayableCheck([self](const ZuvivaTile& tile) { return self && self->FitsTheBoard(tile); });
    _hand->onTileReturned = [self] {
        if (auto controller = self ? self->Controller() : nullptr)
            controller->ClearScoreByMatchDictionary();
    };
    // A tap beside the tiles counts as a tap on the table just while a raised tile waits for its
    // place; at other times it is dropped.
    _hand->onTapBesideTiles = [self](glm::vec2 point) {
        if (self && self->IsWaitingForBoardPick())
            self->OnTableTap(point);
    };
}

int ZuvivaGameScreen::GetTileHandIndex(const ZuvivaTile& tile) {
    return _hand->GetTileHandIndex(tile);
}

// First of two steps: the view leaves the hand, is re-hung under the board at the same visible
// spot and is parked in _placing under its unique index. AddMainPlayerTileToBoard then takes it
// from there and plays the flight. Throws if the hand does not hold the tile.
void ZuvivaGameScreen::PrepareTileForPlacement(ZuvivaNodePtr node, bool shouldRemoveTilePlayComponent) {
    // A joker may come back from its pip choice: into the place it leaves.
    if (const auto slot = _hand->SlotOf(node->Tile()); slot && node->Tile().IsJoker())
        _jokerSlots.insert_or_assign(node->Tile().JokerID(), *slot);
    // The joker's slot is looked up before this call, while the tile still has a place in the
    // hand.
    auto view = _hand->TakeTile(node->Tile());
    if (!view)
        throw std::runtime_error("Tile " + node->Tile().UniqueIndex() + " is not in the player's hand");
    if (shouldRemoveTilePlayComponent)
        if (auto play = view->GetNode()->GetComponent<TilePlay>())
            play->Destroy();
    auto tileNode = view->GetNode();
    // The position is converted to board space before the parent changes and written back after
    // scale and rotation are reset, so the tile does not jump on screen.
    const glm::vec3 from = UiToBoard(tileNode->WorldPosition());
    tileNode->SetParent(_board->GetNode(), false);
    // A tween still running from the hand would go on writing over the pose set below.
    engine::Tweens::Kill(*tileNode);
    if (auto animations = view->Animations())
        animations->ResetPose();
    tileNode->SetLocalScale(glm::vec3(1));
    tileNode->SetLocalRotation(glm::quat(1, 0, 0, 0));
    tileNode->SetWorldPosition(from);
    _factory->SetTileViewDetails(*view, {.Tile = node->Tile()});
    view->Enable(false);
    view->DisableHighlight();
    _placing.insert_or_assign(node->Tile().UniqueIndex(), view);
}

void ZuvivaGameScreen::DisablePlayerHandAndTurnTimer() {
    _view->DisablePlayerHandAndTurnTimer();
}

// Second step after PrepareTileForPlacement. The entry is used up here, so a second call for the
// same tile throws unless it was prepared again.
engine::Task<> ZuvivaGameScreen::AddMainPlayerTileToBoard(ZuvivaNodePtr node) {
    const auto found = _placing.find(node->Tile().UniqueIndex());
    if (found == _placing.end())
        throw std::logic_error("Tile " + node->Tile().UniqueIndex() + " was not made ready for the board");
    // The view is copied out first, because erasing the entry invalidates the iterator.
    auto view = found->second;
    _placing.erase(found);
    // The layout task is not awaited, so the hand closes its gap while the tile is already on its
    // way.
    static_cast<void>(_hand->UpdateLayout());
    co_await MoveTileToBoardFlow(true, view, node->IsSpinner());
}

// The order matters: disabling everything after enabling the chosen tile would switch that one off
// too.
void ZuvivaGameScreen::ShowOnlySelectedTileEnabled(const ZuvivaTile& tile) {
    _hand->DisableAllTiles();
    _hand->EnableTileByIndex(tile.UniqueIndex(), false);
}

// Handles two cases: a tile still in the hand is just lowered, while one already laid is lifted
// off the board and slid back. The tile is taken by value, so it stays valid while the coroutine
// is suspended.
engine::Task<> ZuvivaGameScreen::ReturnTileToHand(ZuvivaTile tile) {
    if (auto view = _hand->FindTile(tile)) {
        co_await view->PlayReturnTileToHandTween();
        co_return;
    }
    // A joker laid for its pip choice leaves the board from where it shows and slides back into its place.
    auto view = _board->TakeTileOffBoard(tile);
    // A tile found in neither place is logged and the task ends normally, so an awaiting caller
    // carries on.
    if (!view) {
        engine::LogWarning("Tile {} is neither in the hand nor on the board", tile.ToString());
        co_return;
    }
    auto tileNode = view->GetNode();
    engine::Tweens::Kill(*tileNode);
    const glm::vec3 at = BoardToUi(tileNode->WorldPosition());
    tileNode->SetParent(_hand->TilesParent(), false);
    tileNode->SetLocalScale(glm::vec3(1));
    tileNode->SetWorldPosition(at);
    // PrepareTileForPlacement may have destroyed the TilePlay component; it is put back only where
    // it is missing, so a tile never gets a second one here.
    if (!tileNode->GetComponent<TilePlay>())
        _factory->TryAddPlayCapabilities(*view, true);
    std::optional<std::size_t> slot;
    // A remembered slot serves one return. A joker taken from slot 2 goes back to slot 2 and the
    // entry is erased; with no entry, slot stays empty and AddTileToHand is given no place.
    if (const auto found = _jokerSlots.find(tile.JokerID()); tile.IsJoker() && found != _jokerSlots.end()) {
        slot = found->second;
        _jokerSlots.erase(found);
    }
    co_await _hand->AddTileToHand(view, slot);
    // Runs after the tile is back, so the returned tile is judged along with the others.
    _hand->UpdateTilesAvailability();
}

void ZuvivaGameScreen::UpdateTilesAvailability() {
    _hand->UpdateTilesAvailability();
}

void ZuvivaGameScreen::SetHandInputLock(bool locked) {
    _hand->SetInputLock(locked);
}

engine::Task<bool> ZuvivaGameScreen::TryReturnTileToHand(glm::vec3 position) {
    return _hand->TryReturnTileToHand(position);
}

void ZuvivaGameScreen::CheckTilesOnEffectsLayerAndSetEffectsCameraState() {
    // A dragged tile is drawn by the hand's drag layer, over the HUD, until its drop is played out: no camera of its
    // own to switch, only the tile to settle.
    _hand->SettleLiftedTile();
}

void ZuvivaGameScreen::DisableAllHandTiles() {
    _hand->DisableAllTiles();
}

// The mark is set to whatever the predicate answers, so tiles that no longer qualify lose theirs.
// Views that have since been destroyed are skipped.
void ZuvivaGameScreen::SwitchHandTileMarks(const std::function<bool(std::string_view uniqueIndex)>& isMarked) {
    for (const auto& [key, view] : _hand->Tiles())
        if (auto tile = view.Lock())
            tile->SwitchMark(isMarked(tile->Tile().UniqueIndex()));
}

// Sets the same lock on the hand as SetHandInputLock and as SetScreenInput(false).
void ZuvivaGameScreen::LockHand(bool locked) {
    _hand->SetInputLock(locked);
}

void ZuvivaGameScreen::EnableAllHandTiles() {
    _hand->EnableAllTiles();
}

void ZuvivaGameScreen::DropRaisedTile() {
    // Answered with nothing, the pick gives the raised tile back to the hand.
    if (!_boardPick)
        return;
    // The pick is copied and cleared before it is answered. Code resumed by the result then sees
    // no pending pick, and a new pick it might open is not wiped.
    auto waiting = *_boardPick;
    _boardPick.reset();
    waiting.SetResult(BoardPick{});
}

void ZuvivaGameScreen::SetTurnTimeUp(bool timeUp) {
    _hand->SetTimeUp(timeUp);
}

// The pending pick is answered first, so nobody is left waiting on a raised tile when the hand
// ends its round.
void ZuvivaGameScreen::OnHandRoundEnd() {
    DropRaisedTile();
    _hand->OnEndRound();
}

engine::Task<> ZuvivaGameScreen::ShowHandOnGameStart() {
    return _hand->ShowOnGameStart();
}

engine::Task<> ZuvivaGameScreen::PlayHandEndGame() {
    return _hand->PlayEndGame();
}

void ZuvivaGameScreen::RelayoutHand() {
    static_cast<void>(_hand->UpdateLayout());
}

int ZuvivaGameScreen::OpponentHandCount() const {
    return _opponentPanel->TilesCount();
}

// Removes the face-down tile and returns the world position it had, as the start point for
// PlayOpponentTileOntoBoard. Index 7 in a row of 5 removes nothing and gives the position of the
// row instead.
glm::vec3 ZuvivaGameScreen::TakeOpponentHandTile(std::optional<int> index) {
    const auto& tiles = _opponentPanel->Tiles();
    if (!index || *index < 0 || *index >= static_cast<int>(tiles.size()) || !tiles[*index]) {
        // No such face-down tile: the tile rises from the middle of the row.
        auto row = _opponentPanel->GetNode()->Parent()->FindDescendant("OpponentHand");
        return (row ? row : _opponentPanel->GetNode())->WorldPosition();
    }
    // The handle is copied and the position read before the removal, since the tile is destroyed
    // by it.
    auto tile = tiles[*index];
    const glm::vec3 at = tile->WorldPosition();
    _opponentPanel->RemoveAndDestroyTile(tile);
    return at;
}

// The start point is in UI space, as TakeOpponentHandTile returns it, and is converted to board
// space here.
engine::Task<> ZuvivaGameScreen::PlayOpponentTileOntoBoard(ZuvivaNodePtr node, glm::vec3 from) {
    auto view = _factory->GetGameplayTileView({.Tile = node->Tile()}, false, _board->GetNode());
    auto tileNode = view->GetNode();
    tileNode->SetWorldPosition(UiToBoard(from));
    // Out of the small face-down tile of the row it grows and turns face up on its way; a flight's own turn takes
    // the turn over from there.
    const OpponentTileHandToBoardSettings& grow = _factory->Settings()->OpponentTileHandToBoardSettings;
    tileNode->SetLocalScale(grow.ScaleOrigin);
    engine::Tweens::Scale(tileNode, glm::vec3(1), engine::Seconds(grow.ScaleDuration)).SetEase(grow.ScaleEasing);
    tileNode->SetLocalEulerAngles({0, 180, 0});
    engine::Tweens::Rotate(tileNode, glm::vec3(0), engine::Seconds(_opponentPanel->RotationDuration))
        .SetEase(_opponentPanel->RotationEasing);
    // The row closes up behind the tile as it leaves.
    _opponentPanel->RecalculatePositionsAndMoveTiles(_opponentPanel->TilesCount(), true);
    co_await MoveTileToBoardFlow(false, view, node->IsSpinner());
}

// The first column of the world matrix is the parent's X axis, and its length is the horizontal
// scale, whatever the rotation. A tile 100 wide under a scale of 0.5 gives 50.
float ZuvivaGameScreen::RowTileWidth() const {
    return GameplayTileView::Size.x * glm::length(glm::vec3(_hand->TilesParent()->WorldMatrix()[0]));
}

// The tile hangs under the hand's own parent but is not handed to the hand, so it belongs to the
// caller.
engine::Ref<GameplayTileView> ZuvivaGameScreen::MakeRowTile(const ZuvivaTile& tile, glm::vec3 position) {
    auto view = _factory->GetGameplayTileView({.Tile = tile}, false, _hand->TilesParent());
    view->GetNode()->SetWorldPosition(position);
    return view;
}

} // namespace zuviva
