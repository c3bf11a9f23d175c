/*
 * Plays a joker from the hand: it is laid provisionally, the player picks its pips, and the move
 * is sent only on approval. On a board with tiles one end is fixed by the match and one pip is
 * picked; as the first tile it needs two picks, and the first swaps in the actions for the second.
 * `_currentJokerData` holds the provisional placement and decides which callbacks still count:
 * picks change it, approval clears it, and cancelling takes the joker off the board and back to
 * the hand.
 */
#include "zuviva/match/controller/Bound.h"
#include "zuviva/match/input/PlayTileController.h"

#include "core/log/AppLog.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/match/model/rules/Rules.h"

#include <vector>

#include "engine/async/WhenAll.h"

namespace zuviva {

namespace {

/// The end a pip-change shows: both of a double, and the other end of a tile that lies turned.
TileSide PipChangeSide(bool isDouble, TileSide matchType, bool isReversed) {
    if (isDouble)
        return TileSide::NONE;
    // A joker matched at its `HEAD` but lying turned shows the change at `TAIL`; unturned, it
    // shows it at `HEAD`.
    if (isReversed)
        return matchType == TileSide::HEAD ? TileSide::TAIL : TileSide::HEAD;
    return matchType;
}

} // namespace

// The candidates are filled before the selection starts, because the highlights and the board's
// tappable tiles are taken from them.
void PlaySuperTileController::OnTileClicked(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    if (!game->Game().ZuvivaTree) {
        static_cast<void>(PlaySuperTileAsFirstTile(std::move(view)));
        return;
    }
    game->FillPossibleMatchesForTile(view->Tile());
    static_cast<void>(PlayTileSelectedFlow(std::move(view)));
}

// Waits for a tap on the board. When none fits, the joker's return to the hand is started by
// OnTileSelectedFromPlayerHand, so there is nothing to undo here.
engine::Task<> PlaySuperTileController::PlayTileSelectedFlow(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    // Stops further taps on the joker while it is raised.
    view->SetColliderEnabled(false);
    view->PlayRaiseTileTween();
    Highlights().EnablePrimaryHighlightsForCurrentTile(HighlightType::Yellow);
    const auto boardTile = co_await game->OnTileSelectedFromPlayerHand(view->Tile());
    if (!boardTile)
        co_return;
    // Just the match is used: the node that comes with it was built from the joker before it had a
    // pip, and a new one is made below.
    if (const auto details = game->GetMatchWithTileFromBoard(*boardTile))
        co_await MatchToBoardTileAndOpenPipSelectionView(view, details->Match);
}

void PlaySuperTileController::OnTileDragBegin(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    game->FillPossibleMatchesForTile(view->Tile());
    Highlights().EnablePrimaryHighlightsForCurrentTile(HighlightType::Yellow);
}

// A joker dropped back at the hand plays nothing. Otherwise it goes to the closest candidate found
// when the drag began, or starts the board if there is none.
engine::Task<> PlaySuperTileController::OnTileDragEnd(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    Highlights().DisableHighlightsAndScoreIndicators();
    const bool returned = co_await game->View()->TryReturnTileToHand(view->WorldPosition());
    if (!returned) {
        if (!game->Game().ZuvivaTree)
            co_await PlaySuperTileAsFirstTile(view);
        else if (const auto match = game->GetClosestMatch(view->Tile()))
            co_await MatchToBoardTileAndOpenPipSelectionView(view, *match);
    }
    game->View()->CheckTilesOnEffectsLayerAndSetEffectsCameraState();
}

// Lays the joker with its matching pip filled in, then opens the choice of the other pip.
engine::Task<> PlaySuperTileController::MatchToBoardTileAndOpenPipSelectionView(std::shared_ptr<IHandTileView> view,
                                                                                ZuvivaMatch match) {
    auto game = Game();
    _currentlySelectedHandIndex = game->View()->GetTileHandIndex(view->Tile());
    // A copy from before the joker is attached, since the scores of the possible pips are
    // calculated against the board without it.
    auto treeBefore = std::make_shared<ZuvivaTree>(game->Game().ZuvivaTree->GetCopyOfCurrentTree());
    const auto jokerId = view->Tile().JokerID();
    const auto tile = Rules::GetFirstPipForSuperByMatch(match, jokerId);
    view->ShowTile(tile);
    auto node = game->GetNewNodeForMatch(tile, match);
    game->ActivateMatch(node, match);
    co_await ActivateMatchAndMoveToBoard(view, node);
    // Set after the joker has reached the board; until then IsPlacing is false for this node and a
    // cancel has nothing to take back.
    _currentJokerData = Placement{view, node};
    PlayPipsSelectionFlow(TileMatchDetails{match, node}, view, treeBefore);
}

// The node must already be in the tree, as the layout reads it from there. Nothing is sent to the
// server yet.
engine::Task<> PlaySuperTileController::ActivateMatchAndMoveToBoard(std::shared_ptr<IHandTileView> view,
                                                                    ZuvivaNodePtr node) {
    auto game = Game();
    auto screen = game->View();
    game->LayOutBoard(*screen);
    // The joker keeps its input while its pips are chosen; the approval takes it.
    screen->PrepareTileForPlacement(node, false);
    game->InvokeOnPlayerPlayedEvent();
    if (auto& tiles = game->Game().PlayerTiles) {
        // The place is noted before the erase so that a cancel can put the joker back where it was
        // in the hand.
        _jokerDealtPlace = tiles->index_of(node->Tile().JokerID());
        tiles->erase(node->Tile().JokerID());
    }
    co_await Bound(screen->AddMainPlayerTileToBoard(node), game->GameCancellationToken());
}

// Opens the choice with the matched end fixed as `firstPip`; what the player picks is the other
// end.
void PlaySuperTileController::PlayPipsSelectionFlow(TileMatchDetails details, std::shared_ptr<IHandTileView> view,
                                                    std::shared_ptr<ZuvivaTree> treeBeforeTile) {
    if (!view->Tile().IsJoker()) {
        AppLog::ReportError("Called PlayPipsSelectionFlow method for non super tile.");
        return;
    }
    auto game = Game();
    const auto node = details.NewNode;
    view->SetPulsingHighlight(node->GetAvailableSide());
    game->View()->DisableAllHandTiles();
    const int firstPip = node->GetSelectedPip();
    // The node for approval is built when the callback runs, so it gets the tile as last picked
    // and not the one shown on opening.
    auto pipView = game->View()->OpenPipSelectionView(
        JokerPipSelection(details, view, firstPip, [match = details.Match, node](ZuvivaGameController& played) {
            return played.GetNewNodeForMatch(node->Tile(), match);
        }));
    SetScores(*pipView, details, treeBeforeTile.get(), firstPip, view->Tile().JokerID());
}

// Builds the callbacks shared by a joker on the board and a first joker at its second pip; they
// differ in how the approved node is made.
PipSelectionViewData
PlaySuperTileController::JokerPipSelection(TileMatchDetails details, std::shared_ptr<IHandTileView> view, int firstPip,
                                           std::function<ZuvivaNodePtr(ZuvivaGameController&)> nodeOnApproval) {
    auto self = engine::Ref<PlaySuperTileController>::From(*this);
    PipSelectionViewData data;
    data.OnPipSelected = [self, node = details.NewNode, view, firstPip](int pip) {
        if (self)
            self->OnNewPipSelected(node, view, pip, firstPip);
    };
    data.OnPipSelectionApproved = [self, details, view,
                                   nodeOnApproval = std::move(nodeOnApproval)](int score, glm::vec3 scorePosition) {
        // A joker is laid once: an approval after it was laid or taken back would send a second move.
        if (!self || !self->IsPlacing(details.NewNode))
            return;
        auto gameRef = engine::Ref<ZuvivaGameController>(self->Game());
        static_cast<void>(self->OnSelectedPipApproved(details, {score, scorePosition}, view,
                                                      [gameRef, nodeOnApproval] { return nodeOnApproval(*gameRef); }));
    };
    data.OnPipSelectionCancel = [self]() { return self.Get()->OnPipSelectionCancelled(); };
    data.PlayOutAnimationOnCancel = true;
    data.PlayOutAnimationOnApprove = true;
    return data;
}

// Shows what each pip would score, for All Fives alone; other variants hide the indicators.
void PlaySuperTileController::SetScores(IPipSelectionView& pipView, const TileMatchDetails& details,
                                        const ZuvivaTree* treeBeforeTile, int firstPip,
                                        const std::string& jokerId) const {
    const auto& game = Game()->Game();
    if (game.Variant != ZuvivaGameVariant::AllFives) {
        pipView.SetScoreIndicatorViews(false);
        return;
    }
    for (int pip = 0; pip <= HIGHEST_PIP; ++pip) {
        // Without a tile to match, the score is the sum of both ends: a first pip of 4 with a 6
        // gives 10.
        int score = firstPip + pip;
        if (details.Match.MatchingNode && treeBeforeTile) {
            // The tile is built as it would lie with this pip, then scored against the board from
            // before the joker was laid.
            const auto candidate = Rules::GetNewTileDetails(firstPip, pip, details.NewNode->MatchType(), jokerId);
            score = Rules::CalculateScore(candidate.tile, details.Match, *treeBeforeTile);
        }
        pipView.SetScoreForPip(pip, score, Helper::ShouldGiveAll5sScore(score, game.Variant, game.VariantScoreDivider));
    }
}

// Compares the node itself, not its tile, so callbacks left over from an earlier placement no
// longer count.
bool PlaySuperTileController::IsPlacing(const ZuvivaNodePtr& node) const {
    return _currentJokerData && _currentJokerData->node == node;
}

// Changes the provisional node in place: it keeps its spot in the tree while its tile and
// direction follow the pick.
void PlaySuperTileController::OnNewPipSelected(ZuvivaNodePtr node, std::shared_ptr<IHandTileView> view, int newPip,
                                               int firstPip) {
    // Once the move has gone to the server, the laid joker keeps the pips it was sent with.
    if (!IsPlacing(node))
        return;
    auto game = Game();
    const auto turned = Rules::GetNewTileDetails(firstPip, newPip, node->MatchType(), node->Tile().JokerID());
    view->ShowTile(turned.tile);
    node->SetTile(turned.tile, turned.isReversed);
    view->SetPulsingHighlight(node->GetAvailableSideForOccupiedPip(firstPip));
    // Picking the pip that is already matched makes a double: 3 against 3 passes true here, which
    // selects `NONE`.
    view->PlayPipChangeAnimation(PipChangeSide(newPip == firstPip, node->MatchType(), turned.isReversed));
    auto screen = game->View();
    screen->UpdateSuperTileDetailsOnBoard(view);
    game->LayOutBoard(*screen);
    // Not awaited, so another pip can be picked while the tiles are still moving.
    static_cast<void>(screen->MoveBoardTilesToNewPositions(true, _settings.MoveJokerOnBoardDuration));
}

// Turns the provisional joker into the final move. Everything up to the send runs without a wait,
// so no other approval or cancel can come in between.
engine::Task<> PlaySuperTileController::OnSelectedPipApproved(TileMatchDetails details, ApprovedPip pip,
                                                              std::shared_ptr<IHandTileView> view,
                                                              std::function<ZuvivaNodePtr()> getNewNode) {
    auto game = Game();
    const int score = pip.score;
    game->ValidateAndAddScore(score);
    auto newNode = getNewNode();
    auto screen = game->View();
    // The animations are collected and awaited together after the command has gone out, so they do
    // not delay it.
    std::vector<engine::Task<>> presentations;
    if (newNode->IsSpinner() && !newNode->IsRoot()) {
        // A double joker becomes a spinner: the provisional node gives way to one of the right kind.
        const auto& tree = game->Game().ZuvivaTree;
        static_cast<void>(tree->RemoveNodeFromTree(*details.NewNode));
        // The parent is looked up again by its index, in the tree from which the provisional node
        // was removed.
        const ZuvivaMatch match{tree->FindNode(details.Match.MatchingNode->Tile().UniqueIndex()), details.Match.Type};
        game->ActivateMatch(newNode, match);
        game->LayOutBoard(*screen);
        presentations.push_back(screen->MoveBoardTilesToNewPositions(true, 0.12F));
        presentations.push_back(screen->ZoomOutAndCenterBoardCamera(true));
    } else if (!newNode->IsRoot()) {
        // An ordinary joker keeps the node that is already on the board, and the freshly built one
        // is dropped. A root needs neither branch, since building it has already replaced the
        // tree.
        newNode = details.NewNode;
    }
    // The points start from the score that the pip choice showed.
    presentations.push_back(screen->HandleMidGameScore(score, true, pip.scorePosition));
    presentations.push_back(TryPlayAnimationForMainPlayerSuperTile(view, newNode->IsSpinner()));
    view->SetPulsingHighlight(TileSide::NONE);
    // The joker is laid: there is nothing left for a cancel to take back, in this match or the next.
    _currentJokerData.reset();

    // This lock is no queued command's, so no time-out would free it: it goes on every way out.
    auto hold = game->Commander().Hold();
    // For a first joker the match is empty, which makes this go out as a first move.
    game->SendPlayCommand(*newNode, details.Match, _currentlySelectedHandIndex);
    co_await game->View()->OnTileLaid(newNode);
    co_await engine::WhenAll(std::move(presentations));
    screen = game->View();
    screen->DisablePlayerHandAndTurnTimer();
    view->RemoveTilePlayInput();
}

// Picks at most one animation. The joker has already left `PlayerTiles`, so an empty hand means it
// was the last tile, and the win animation then takes precedence even for a spinner.
engine::Task<> PlaySuperTileController::TryPlayAnimationForMainPlayerSuperTile(std::shared_ptr<IHandTileView> view,
                                                                               bool isSpinner) {
    if (!view->Tile().IsJoker()) {
        AppLog::ReportError("Error in function: TryPlayAnimationForSuperTile -> tile isn't JokerZuvivaTile");
        co_return;
    }
    auto game = Game();
    const auto& tiles = game->Game().PlayerTiles;
    if (!tiles || tiles->empty()) {
        co_await view->PlayDominoWinAnimation();
    } else if (isSpinner) {
        game->View()->ShowSuperSpinnerTitle();
        co_await view->PlayPipsChangeToSpinnerAnimation();
    }
}

// Undoes a provisional joker in the tree, on its face, in the hand model and on the screen.
engine::Task<> PlaySuperTileController::OnPipSelectionCancelled() {
    // Taken out before any wait, so a second cancel finds nothing and returns.
    auto placement = std::exchange(_currentJokerData, std::nullopt);
    if (!placement)
        co_return;
    auto [view, node] = *placement;
    auto game = Game();
    // If the tree does not give the node up, the whole board is dropped, and the next joker tapped
    // is treated as the first tile.
    auto& tree = game->Game().ZuvivaTree;
    if (tree && !tree->RemoveNodeFromTree(*node))
        tree.reset();
    const auto jokerId = node->Tile().JokerID();
    view->SetPulsingHighlight(TileSide::NONE);
    view->ShowTile(ZuvivaTileFactory::CreateBlankJoker(jokerId));
    view->PlayIdleAnimation();
    // Put back at its noted place, so the order of the hand is the same as before.
    if (auto& tiles = game->Game().PlayerTiles)
        tiles->insert(jokerId, _jokerDealtPlace);
    co_await game->View()->ReturnTileToHand(node->Tile());
    // With no board left there is nothing to lay out or centre.
    if (game->Game().ZuvivaTree) {
        auto screen = game->View();
        game->LayOutBoard(*screen);
        static_cast<void>(screen->MoveBoardTilesToNewPositions(true, 1));
        screen->ZoomInAndCenterBoardCamera();
    }
}

// Lays the joker as the root at once and asks for its `HEAD` pip first. The callbacks here serve
// the first pick alone.
engine::Task<> PlaySuperTileController::PlaySuperTileAsFirstTile(std::shared_ptr<IHandTileView> view) {
    auto game = Game();
    _currentlySelectedHandIndex = game->View()->GetTileHandIndex(view->Tile());
    auto root = game->PlayFirstMove(view->Tile());
    if (!view->Tile().IsJoker())
        co_return;
    co_await ActivateMatchAndMoveToBoard(view, root);
    view->SetPulsingHighlight(TileSide::HEAD);
    game->View()->DisableAllHandTiles();
    _currentJokerData = Placement{view, root};
    auto self = engine::Ref<PlaySuperTileController>::From(*this);
    PipSelectionViewData data;
    data.OnPipSelected = [self, view, root](int pip) {
        // After the first pick the placement holds a newer root, so this callback stops answering.
        if (!self || !self->IsPlacing(root))
            return;
        // Picking 4 shows a tile of 4 and `WILDCARD_PIP`; the next step makes its root from that
        // face.
        view->ShowTile(ZuvivaTile(pip, WILDCARD_PIP, view->Tile().JokerID()));
        view->PlayPipChangeAnimation(TileSide::HEAD);
        self->SelectSecondPipForSuperRootTile(view, pip);
    };
    // Half of the joker is still open at this stage, so an approval has nothing to play.
    data.OnPipSelectionApproved = [](int, glm::vec3) {};
    data.OnPipSelectionCancel = [self]() { return self.Get()->OnPipSelectionCancelled(); };
    data.PlayOutAnimationOnCancel = true;
    // Leaves the approve button unusable after the first pip.
    data.DisableApproveButtonOnNewPipSelected = false;
    data.ScoreIndicators = PipSelectionViewData::ScoreIndicatorsState::Off;
    static_cast<void>(game->View()->OpenPipSelectionView(data));
}

// Makes a new root from the half-filled joker, then replaces the open view's actions with those
// for the second pip.
void PlaySuperTileController::SelectSecondPipForSuperRootTile(std::shared_ptr<IHandTileView> view, int firstPip) {
    auto game = Game();
    auto root = game->PlayFirstMove(view->Tile());
    view->SetPulsingHighlight(TileSide::TAIL);
    const TileMatchDetails details{ZuvivaMatch{}, root};
    // Must name the new root: both the second pick and a cancel work on the node stored here.
    _currentJokerData = Placement{view, root};
    // On approval the root is made once more, from the face that shows both chosen pips.
    auto pipView = game->View()->SetPipSelectionViewActions(JokerPipSelection(
        details, view, firstPip, [view](ZuvivaGameController& played) { return played.PlayFirstMove(view->Tile()); }));
    // No match and no earlier tree are given, so each pip is scored as the plain sum of the two
    // ends.
    SetScores(*pipView, details, nullptr, firstPip, view->Tile().JokerID());
}

} // namespace zuviva
